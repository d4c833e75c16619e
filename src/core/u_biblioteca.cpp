// The library's load routine, session hand-over and shutdown, and the exports that
// belong to the core.
#include "core/u_biblioteca.h"

#include "core/u_datamodule_library.h"
#include "core/u_erro.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global2.h"
#include "forms/c_pesquisa_global5.h"
#include "forms/c_pesquisa_global5_report.h"
#include "korvafin/exports.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tdatabase.h"
#include "platform/data/tquery.h"
#if __has_include("services/registra_contratos_servico.h")
#include "services/registra_contratos_servico.h"
#define KORVA_TEM_CONTRATOS_SERVICO 1
#endif

#include <QApplication>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

bool g_inicializada = false;

bool JanelasPossiveis()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void AoCriarAplicacao()
{
    InicializaBiblioteca();
}

// The library is loaded either into a running host (dlopen after the application
// object exists) or together with a program that makes its application object later
// (the test programs): then the load routine runs as that object is made.
__attribute__((constructor)) void AoCarregarBiblioteca()
{
    if (QCoreApplication::instance())
        InicializaBiblioteca();
    else
        qAddPreRoutine(AoCriarAplicacao);
}

template <class T>
void Libera(T *&Global)
{
    T *obj = Global;
    Global = nullptr;
    if (obj)
        obj->Free();
}

} // namespace

bool BibliotecaInicializada()
{
    return g_inicializada;
}

void InicializaBiblioteca()
{
    if (g_inicializada)
        return;
    g_inicializada = true;
#ifdef KORVA_TEM_CONTRATOS_SERVICO
    RegistraContratosServico();
#endif
    // The grids and editors are our own widgets: nothing to start up for them.
    // Windows need a widget application; a console-only host gets the data module alone.
    if (JanelasPossiveis()) {
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        F_PesquisaGlobal5Report = CreateForm<TF_PesquisaGlobal5Report>(Application);
        F_Erro = CreateForm<TF_Erro>(Application);
    }
    DataModule_Library = new TDataModule_Library(Application);
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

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

void FinalizaBiblioteca()
{
    Application->OnException = nullptr;
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
    Libera(F_PesquisaGlobal5Report);
    Libera(F_Erro);
    Libera(DataModule_Library);
#ifdef KORVA_TEM_CONTRATOS_SERVICO
    FinalizaContratosServico();
#endif
    g_inicializada = false;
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

KORVAFIN_EXPORT void DBSync(std::int32_t, SqlConnection *Handle, std::int32_t)
{
    // The library stays mapped for the whole process (Qt keeps registrations that point
    // into it), so a host that loads it again after LibExit finds it ended: start it again.
    if (!g_inicializada)
        InicializaBiblioteca();
    SincronizaSessao(Handle);
}

KORVAFIN_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}
