// The library's session hand-over and the show routine of the window exports (its start-up
// and shutdown are startup/u_inicio_biblioteca.cpp's).
#include "core/u_biblioteca.h"

#include "core/u_datamodule_library.h"
#include "core/u_erro.h"
#include "core/u_funcoes_bd.h"
#include "platform/data/tdatabase.h"
#include "platform/data/tquery.h"

void ParametrosSessaoBDE(QString &Parametros)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("data_base"));
    q.SQL->Add(QStringLiteral("select * from korva.korva_session where name like '*BDE*%' order by n_value"));
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << SubstituiTexto(q.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("*BDE*"),
                                 QString()) +
                QLatin1Char('=') + q.FieldByName(QStringLiteral("c_value"))->AsString();
    Parametros.clear();
    for (const QString &l : linhas)
        Parametros += l + QLatin1Char('\n');
    q.Close();
    q.SQL->Clear();
    q.SQL->Add(QStringLiteral("delete korva.korva_session where name like '*BDE*%'"));
    // Not committed: the host's next commit makes the deletion permanent.
    q.ExecSQL();
}

void SincronizaSessao(SqlConnection *Handle)
{
    if (!Application->HandleAllocated())
        Application->SetHandle(reinterpret_cast<quintptr>(Application));
    Application->OnException = [](TObject *Sender, const Exception &E) {
        if (F_Erro)
            F_Erro->Translate(Sender, E);
    };
    TDatabase *db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    // Adopting the host's connection neither logs in nor runs the connect routine.
    db->SetHandle(Handle);
    QString parametros;
    ParametrosSessaoBDE(parametros);
    // The parameter list may change only while detached.
    db->SetHandle(nullptr);
    db->Params->SetText(parametros);
    db->SetHandle(Handle);
    bool ok = false;
    const int idioma = db->Params->Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(ok ? idioma : 1);
}

std::function<QDateTime()> &RelogioLocal()
{
    static std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    return relogio;
}

void MostraFormulario(TForm *Form, bool Modal, const std::function<void()> &LimpaGlobal)
{
    // The database gives its clock as a wall-clock reading without a zone: compare it with
    // what the workstation's clock reads, not with its instant, or every workstation west of
    // UTC would be hours "apart" from a server in the same room.
    const auto leitura = [](const QDateTime &dt) { return QDateTime(dt.date(), dt.time(), Qt::UTC); };
    const QDateTime servidor = leitura(DataHoraServidor());
    const QDateTime local = leitura(RelogioLocal()());
    if (!Modal) {
        Form->Show();
        return;
    }
    // 0.125 day either way; exactly that far apart is still close enough.
    constexpr qint64 limite = qint64(3) * 3600 * 1000;
    const qint64 adiante = local.msecsTo(servidor);
    if (adiante > limite || adiante < -limite)
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), mtWarning, mbOK);
    else
        Form->ShowModal();
    Form->Free();
    if (LimpaGlobal)
        LimpaGlobal();
}
