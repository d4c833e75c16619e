// The accounting-inconsistency window in place of the error window: opened for the
// on-line accounting marker when rows were recorded, left unshown without rows.
#include "core/session/core_session.h"

#include "core/u_erro.h"
#include "core/u_funcoes_bd.h"
#include "forms/u_processarcontabilizacaoinconsistencia.h"
#include "platform/data/formatsettings.h"
#include "fixture/scripted_dialogs.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Runs the application's exception handler and the inconsistency window against the real pending
// and recorded tables. Pending writes the source rows, and a package procedure turns them into the
// recorded rows that the window lists. The first two tests enter through HandleException with the
// accounting marker in the message, once with rows and once without. The last one calls the
// procedure itself, so that the window can be created and printed without any exception.
class Inconsistencia : public Synced {
protected:
    void Pending(const QString &chave, const QString &descricao)
    {
        // SYSDATE dates the rows on the server's current day, which the period check in the first
        // test relies on.
        Exec(QStringLiteral("INSERT INTO korva_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, "
                            "documento, descricao_erro) VALUES (1, SYSDATE, :c, 'NF', '123', :d)"),
             {{QStringLiteral("c"), ftString, chave}, {QStringLiteral("d"), ftString, descricao}});
    }
};

TEST_F(Inconsistencia, MarkerOpensTheListInsteadOfTheErrorWindow)
{
    // 300 characters are more than the list shows: DESCRICAO is expected back cut to 250.
    Pending(QStringLiteral("K1"), QString(300, QLatin1Char('x')));
    Pending(QStringLiteral("K2"), QStringLiteral("conta inexistente"));
    ScriptedDialogs dialogs;
    // Starts at a value no record count gives, so a script that never ran cannot pass for an empty
    // list.
    int rows = -1;
    QString footer, periodo, descricao;
    dialogs.OnModal(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](TForm *f) {
        auto *w = static_cast<TF_ProcessarContabilizacaoInconsistencia *>(f);
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, w);
        rows = w->Q_Inconsistencia->RecordCount();
        footer = w->cxGrid1DBTableView1->FooterSummaryText(0);
        periodo = w->sPeriodoContabil;
        w->Q_Inconsistencia->First();
        descricao = w->Q_Inconsistencia->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        w->B_Sair->Click();
    });
    Application->HandleException(nullptr, Exception(QStringLiteral("ORA-20100: CTB_ONLINE falhou")));
    EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, QStringLiteral("Total:2"));
    EXPECT_EQ(descricao.size(), 250);
    // Today comes from the server, as the rows' own date does; the period runs from that day to
    // the same day.
    const QString hoje = DateToStr(DataHoraServidor());
    EXPECT_EQ(periodo, hoje + QStringLiteral(" a ") + hoje);
    // Released after the show; the recorded rows are cleared.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM korva_fis.inconsistencia_contabilizacao")), 0);
}

TEST_F(Inconsistencia, NoRowsLeaveTheWindowUnshown)
{
    ScriptedDialogs dialogs;
    Application->HandleException(nullptr, Exception(QStringLiteral("CTB_ONLINE")));
    EXPECT_TRUE(dialogs.ModalForms.isEmpty());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(Inconsistencia, ReportCarriesCompanyAndPeriod)
{
    Pending(QStringLiteral("K1"), QStringLiteral("sem conta"));
    // No exception passes through the handler here, so the test has to record the pending row
    // before the window is created.
    Exec(QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    auto *w = CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("r.pdf")));
    // The handler belongs to the class, not to this window, and captures the local printer by
    // reference. It is therefore cleared right after the click, before the printer goes out of
    // scope.
    TF_ProcessarContabilizacaoInconsistencia::PrinterHandler() = [&] { return &printer; };
    w->B_Imprime->Click();
    TF_ProcessarContabilizacaoInconsistencia::PrinterHandler() = nullptr;
    EXPECT_EQ(w->pplbEmpresa->Caption, w->sEmpresaContabil);
    EXPECT_EQ(w->pplbPeriodo->Caption, w->sPeriodoContabil);
    EXPECT_TRUE(w->sPeriodoContabil.contains(QStringLiteral(" a ")));
    EXPECT_EQ(w->Relatorio->PageCount(), 1);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("r.pdf"))).size() > 0);
    w->Free();
}

} // namespace
