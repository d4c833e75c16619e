// The issued-cheques list and the cheque receipts from the cheque window, on the host's
// demo cheques (Bradesco account): what each prints, read from the prepared pages.
#include "banking/u_impressao_cheque_drobana.h"
#include "banking/u_rel_cheque_emitido.h"
#include "banking/u_recibo_cheque.h"
#include "banking/u_relatorio_recibo.h"

#include "cheques_fixture.h"
#include "fixture/pagina_visivel.h"
#include "fixture/scripted_dialogs.h"
#include "platform/matrixprint/rdsaida.h"

#include <gtest/gtest.h>

namespace {

class Relatorios : public ChequesFixture {
protected:
    std::function<void(TQuickRep &)> PreviewAnterior = TQuickRep::PreviewHandler;
    // What each preview showed, and the report's class.
    QList<TReportDocument> Previas;
    QStringList Classes;

    void SetUp() override
    {
        ChequesFixture::SetUp();
        TQuickRep::PreviewHandler = [this](TQuickRep &r) {
            Previas << r.Document();
            EXPECT_EQ(TextosSemFolga(r.Document()), QStringList()) << r.metaObject()->className();
            Classes << QString::fromLatin1(r.metaObject()->className());
        };
    }
    void TearDown() override
    {
        TQuickRep::PreviewHandler = PreviewAnterior;
        ChequesFixture::TearDown();
    }
    void AbreBradesco()
    {
        Abre();
        EscolheBradesco();
    }
    void Exec(const QString &Sql) { Session->Execute(Sql); }
    // Texts of one printable on every page of a prepared report, in printing order.
    static QStringList Textos(const TReportDocument &D, const QString &Nome)
    {
        QStringList l;
        for (const TReportPage &p : D.Pages)
            for (const TReportItem *i : p.ItemsNamed(Nome))
                l << i->Text();
        return l;
    }
    // The receipts of the movements, previewed from the receipt dialog.
    void Recibos(const QList<qint64> &Movimentos)
    {
        ScriptedDialogs dialogs;
        Marca(Movimentos);
        dialogs.Answer(mrOk); // the printer dialog
        dialogs.OnModal(QStringLiteral("F_Relatorio_Recibo"), [](TForm *f) {
            auto *r = static_cast<TF_Relatorio_Recibo *>(f);
            EXPECT_EQ(r->Caption(), QStringLiteral("Impressão de Recibos"));
            EXPECT_TRUE(r->B_Visualiza->Enabled());
            EXPECT_TRUE(r->B_Imprime->Enabled());
            r->B_Visualiza->Click();
            r->Close();
        });
        F->SpeedButton2->Click();
    }
};

TEST_F(Relatorios, TheIssuedChequesListGroupsByPartyWithSubtotalsAndATotal)
{
    ScriptedDialogs dialogs;
    AbreBradesco();
    F->b_relacao->Click();
    ASSERT_EQ(Previas.size(), 1);
    EXPECT_EQ(Classes[0], QStringLiteral("TF_Rel_Cheque_Emitido"));
    const TReportDocument &d = Previas[0];
    EXPECT_EQ(d.Paper.id(), QPageSize::Letter);
    ASSERT_EQ(d.PageCount(), 1);
    EXPECT_NE(d.Pages[0].FindText(QStringLiteral("Relação Cheques Emitidos")), nullptr);
    EXPECT_NE(d.Pages[0].FindText(QStringLiteral("Banco: Bradesco")), nullptr);
    for (const char *titulo :
         {"Cta. Contabil", "No. Título", "No. Tit. Banco", "Data", "Cheque", "Favorecido", "Valor"})
        EXPECT_NE(d.Pages[0].FindText(QString::fromUtf8(titulo)), nullptr) << titulo;
    // No page footer on this list.
    EXPECT_EQ(d.Pages[0].FindText(QStringLiteral("KORVA - Sistemas Corporativos")), nullptr);
    // Cheques without titles (party 0), then supplier 1's two titles of one cheque, then supplier 3.
    // Party 0's header names the payee of its first cheque (both still "-", in either order).
    const QStringList grupos = Textos(d, QStringLiteral("QRDBRAZAO_SOCIAL_FORNECEDOR"));
    ASSERT_EQ(grupos.size(), 3);
    EXPECT_EQ(grupos[0], Textos(d, QStringLiteral("QRDBNOMINAL")).value(0));
    EXPECT_EQ(grupos.mid(1),
              (QStringList{QStringLiteral("Papelaria São João Ltda"), QStringLiteral("Gráfica Ômega S/A")}));
    EXPECT_EQ(
        Textos(d, QStringLiteral("QRDBNUMERO_TITULO")),
        (QStringList{QString(), QString(), QStringLiteral("4471"), QStringLiteral("4472"), QStringLiteral("90817")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBCODIGO_CONTA_CONTABIL")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2110101"),
                           QStringLiteral("2110101"), QStringLiteral("2110102")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBVALOR")).size(), 5);
    // Within party 0 the two cheques are in document order; both are still "-".
    QStringList zero = Textos(d, QStringLiteral("QRDBVALOR")).mid(0, 2);
    zero.sort();
    EXPECT_EQ(zero, (QStringList{QStringLiteral("150,00"), QStringLiteral("980,00")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBVALOR")).mid(2),
              (QStringList{QStringLiteral("820,40"), QStringLiteral("413,86"), QStringLiteral("2.350,00")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRExprGrupo")),
              (QStringList{QStringLiteral("1.130,00"), QStringLiteral("1.234,26"), QStringLiteral("2.350,00")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRExprTotal")), QStringList{QStringLiteral("4.714,26")});
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(Relatorios, TheListOfAPrintRunHasExactlyTheChequesJustNumbered)
{
    TRDCaptura captura;
    ScriptedDialogs dialogs;
    AbreBradesco();
    F->AdrockSpinEdit4->SetValue(12); // two cheques: 11 and 12
    dialogs.Answer(IDYES).Answer(mrOk).Answer(IDNO).Answer(IDNO).Answer(IDYES);
    F->B_PrintClick(F->B_Print);
    ASSERT_EQ(Previas.size(), 1);
    const SqlResult numerados = Db.OpenSecond()->Execute(
        QStringLiteral("SELECT DOCUMENTO, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE DOCUMENTO IN ('11', '12') "
                       "ORDER BY DOCUMENTO"));
    ASSERT_EQ(numerados.Rows.size(), 2);
    QStringList cheques = Textos(Previas[0], QStringLiteral("QRDBDOCUMENTO"));
    cheques.removeDuplicates();
    cheques.sort();
    EXPECT_EQ(cheques, (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    const double total = numerados.Rows[0][1].toDouble() + numerados.Rows[1][1].toDouble();
    EXPECT_EQ(Textos(Previas[0], QStringLiteral("QRExprTotal")),
              QStringList{QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2)});
}

TEST_F(Relatorios, AReceiptPerPaidPartyWithItsAmountsWordsAndSignatureBlock)
{
    AbreBradesco();
    Recibos({7011, 7014});
    ASSERT_EQ(Previas.size(), 1);
    EXPECT_EQ(Classes[0], QStringLiteral("TF_Recibo_Cheque"));
    const TReportDocument &d = Previas[0];
    EXPECT_EQ(d.Paper.id(), QPageSize::A4);
    // Two receipts of half a page each: one page.
    ASSERT_EQ(d.PageCount(), 1);
    EXPECT_EQ(Textos(d, QStringLiteral("QRLabel1")), QStringList(2, QStringLiteral("R E C I B O")));
    // 7011 pays two titles of one supplier: one receipt with the sums.
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBRAZAO_SOCIAL")),
              (QStringList{QStringLiteral("Papelaria São João Ltda"), QStringLiteral("Associação dos Produtores")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBVALOR_BRUTO")),
              (QStringList{QStringLiteral("1.234,26"), QStringLiteral("150,00")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBACRESCIMO1")),
              (QStringList{QStringLiteral("12,30"), QStringLiteral("0,00")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBDESCONTO1")),
              (QStringList{QStringLiteral("12,30"), QStringLiteral("0,00")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBVALOR_LIQUIDO")),
              (QStringList{QStringLiteral("1.234,26"), QStringLiteral("150,00")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBNOME_BANCO")), QStringList(2, QStringLiteral("237 - Bradesco")));
    EXPECT_EQ(Textos(d, QStringLiteral("QRLabelEmpresa")),
              QStringList(2, QStringLiteral("COOPERATIVA AGROINDUSTRIAL VALE DO KORVA LTDA")));
    EXPECT_EQ(Textos(d, QStringLiteral("QRLabelExtenso")),
              (QStringList{QStringLiteral("MIL DUZENTOS E TRINTA E QUATRO REAIS E VINTE E SEIS CENTAVOS"),
                           QStringLiteral("CENTO E CINQUENTA REAIS")}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBRELACAO_TITULOS")), (QStringList{QStringLiteral("4471, 4472"), QString()}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRLabelLocalData")),
              QStringList(2, QStringLiteral("CASCAVEL, 15 de DEZEMBRO de 2026")));
    // The supplier's address block; the cheque without titles has none.
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBENDERECO")),
              (QStringList{QStringLiteral("Rua das Flores, 123"), QString()}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRLabelCidade")), (QStringList{QStringLiteral("São Paulo - SP"), QString()}));
    EXPECT_EQ(Textos(d, QStringLiteral("QRDBCGC")), (QStringList{QStringLiteral("11222333000181"), QString()}));
}

TEST_F(Relatorios, TitlesOfDifferentPartiesOnOneChequeGiveAReceiptEach)
{
    Exec(QStringLiteral(
        "INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
        "SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (8101, 6103, 7011, 100, 100)"));
    AbreBradesco();
    Recibos({7011});
    ASSERT_EQ(Previas.size(), 1);
    EXPECT_EQ(Textos(Previas[0], QStringLiteral("QRDBRAZAO_SOCIAL")),
              (QStringList{QStringLiteral("Gráfica Ômega S/A"), QStringLiteral("Papelaria São João Ltda")}));
    EXPECT_EQ(Textos(Previas[0], QStringLiteral("QRDBVALOR_LIQUIDO")),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("1.234,26")}));
}

TEST_F(Relatorios, WithTheBankRequiredTitlesWithoutABankGetNoReceipt)
{
    Exec(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET OBRIGATORIO_BANCO_PAGAR = 1"));
    Exec(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_TITULO_PAGAR = 6103"));
    AbreBradesco();
    Recibos({7011, 7012, 7014});
    ASSERT_EQ(Previas.size(), 1);
    EXPECT_EQ(Textos(Previas[0], QStringLiteral("QRDBRAZAO_SOCIAL")),
              (QStringList{QStringLiteral("Gráfica Ômega S/A"), QStringLiteral("Associação dos Produtores")}));
}

TEST_F(Relatorios, NoReceiptWithoutASelectionOrWhenThePrinterDialogIsCancelled)
{
    ScriptedDialogs dialogs;
    AbreBradesco();
    EXPECT_THROW(F->SpeedButton2Click(F->SpeedButton2), EAbort);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !")});
    EXPECT_TRUE(dialogs.ModalForms.isEmpty());

    Marca({7011});
    dialogs.Answer(mrCancel);
    dialogs.OnModal(QStringLiteral("F_Relatorio_Recibo"), [](TForm *f) {
        auto *r = static_cast<TF_Relatorio_Recibo *>(f);
        r->B_Imprime->Click();
        r->Close();
    });
    F->SpeedButton2->Click();
    EXPECT_TRUE(Previas.isEmpty());
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->Kind, TDialogKind::PrinterSetup);
}

TEST(LocalDataRecibo, CityInUpperCaseAndTheDateWithTheMonthInWords)
{
    EXPECT_EQ(LocalDataRecibo(QStringLiteral("São José dos Pinhais"), QDate(2027, 3, 5)),
              QStringLiteral("SÃO JOSÉ DOS PINHAIS, 05 de MARÇO de 2027"));
    EXPECT_EQ(LocalDataRecibo(QStringLiteral("Cascavel"), QDate(2026, 1, 31)),
              QStringLiteral("CASCAVEL, 31 de JANEIRO de 2026"));
}

} // namespace
