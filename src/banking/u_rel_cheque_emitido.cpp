#include "banking/u_rel_cheque_emitido.h"

#include "platform/reports/reportprintables.h"
#include "platform/ui/componentes.h"

namespace {
// Columns of the list: account, title, bank number, date, cheque, payee, value.
constexpr double kConta = 0, kTitulo = 80, kTituloBanco = 160, kData = 270, kCheque = 340, kFavorecido = 400,
                 kValor = 620, kLarguraValor = 90;
} // namespace

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(QObject *Owner) : TF_Relatorio_Default(Owner), Fonte(nullptr)
{
    setObjectName(QStringLiteral("F_Rel_Cheque_Emitido"));
    Page.PaperSize = psLetter;
    ReportTitle = QStringLiteral("Relação Cheques Emitidos");
    QRLabel1->Caption = ReportTitle;
    Q_Relatorio = Consulta(this, "Q_Relatorio", QString());
    Fonte = TDataSetReportSource(Q_Relatorio);
    DataSet = &Fonte;
    QRBand4->Enabled = false;

    // The captions take their own width on their line; the values keep their column.
    const TQRFormaTexto livre{.AutoSize = true};
    const TQRFormaTexto valor{.Alignment = Qt::AlignRight, .DisplayFormat = QStringLiteral("#,0.00")};
    const auto rotulo = [&](TQRBand *Band, const char *Nome, const QString &Caption, double Left, double Top) {
        return NovoRotulo(Band, QLatin1String(Nome), Caption, {Left, Top, 50}, livre);
    };
    const auto campo = [](TQRBand *Band, const char *Campo, double Left, double Width,
                          const TQRFormaTexto &Forma = {}) {
        return NovoCampo(Band, QStringLiteral("QRDB") + QLatin1String(Campo), QLatin1String(Campo),
                         {Left, 1, Width, 14}, Forma);
    };
    QRBand1 = new TQRBand(this, rbColumnHeader, QStringLiteral("QRBand1"), 40);
    QRLabelBanco = rotulo(QRBand1, "QRLabelBanco", QStringLiteral("Banco: "), 0, 2);
    const double topo = 20;
    rotulo(QRBand1, "QRLabel7", QStringLiteral("Cta. Contabil"), kConta, topo);
    rotulo(QRBand1, "QRLabel8", QStringLiteral("No. Título"), kTitulo, topo);
    rotulo(QRBand1, "QRLabel9", QStringLiteral("No. Tit. Banco"), kTituloBanco, topo);
    rotulo(QRBand1, "QRLabel10", QStringLiteral("Data"), kData, topo);
    rotulo(QRBand1, "QRLabel11", QStringLiteral("Cheque"), kCheque, topo);
    rotulo(QRBand1, "QRLabel12", QStringLiteral("Favorecido"), kFavorecido, topo);
    NovoRotulo(QRBand1, QStringLiteral("QRLabel13"), QStringLiteral("Valor"), {kValor, topo, kLarguraValor},
               {.Alignment = Qt::AlignRight});
    QRBand1->BeforePrint = [this](TQRBand &b, bool &p) { QRBand2BeforePrint(b, p); };

    QRGroup1 = new TQRBand(this, rbGroupHeader, QStringLiteral("QRGroup1"), 20);
    QRGroup1->Expression = QStringLiteral("CODIGO_FORNECEDOR");
    rotulo(QRGroup1, "QRLabel14", QStringLiteral("Fornecedor"), 0, 2);
    campo(QRGroup1, "RAZAO_SOCIAL_FORNECEDOR", 80, 500)->Top = 2;

    QRBand3 = new TQRBand(this, rbDetail, QStringLiteral("QRBand3"), 16);
    campo(QRBand3, "CODIGO_CONTA_CONTABIL", kConta, 75);
    campo(QRBand3, "NUMERO_TITULO", kTitulo, 75);
    campo(QRBand3, "NUMERO_TITULO_BANCO", kTituloBanco, 105);
    campo(QRBand3, "DATA", kData, 65);
    campo(QRBand3, "DOCUMENTO", kCheque, 55);
    campo(QRBand3, "NOMINAL", kFavorecido, 215);
    campo(QRBand3, "VALOR", kValor, kLarguraValor, valor);

    QRBand5 = new TQRBand(this, rbGroupFooter, QStringLiteral("QRBand5"), 22);
    QRGroup1->FooterBand = QRBand5;
    const TQRLugar soma{kValor, 3, kLarguraValor, 14};
    QRExprGrupo =
        NovaSoma(QRBand5, QStringLiteral("QRExprGrupo"), QStringLiteral("VALOR"), soma, {.Alignment = Qt::AlignRight});
    QRExprGrupo->ResetAfterPrint = true;

    QRBand6 = new TQRBand(this, rbSummary, QStringLiteral("QRBand6"), 24);
    rotulo(QRBand6, "QRLabel15", QStringLiteral("Total"), kFavorecido, 3);
    QRExprTotal =
        NovaSoma(QRBand6, QStringLiteral("QRExprTotal"), QStringLiteral("VALOR"), soma, {.Alignment = Qt::AlignRight});
}

void TF_Rel_Cheque_Emitido::QRBand2BeforePrint(TQRBand &, bool &)
{
    QRLabelBanco->Caption = QStringLiteral("Banco: ") + NomeBanco;
}

QString TF_Rel_Cheque_Emitido::Sql(const QString &ClausulaInMovimento)
{
    const QString in = ClausulaInMovimento.isEmpty() ? QStringLiteral("NULL") : ClausulaInMovimento;
    return QStringLiteral(
               "SELECT M.DOCUMENTO,\n"
               "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_CONTA_CONTABIL\n"
               "            ELSE C.CODIGO_CONTA_CONTABIL END CODIGO_CONTA_CONTABIL,\n"
               "       CASE WHEN F.CODIGO_FORNECEDOR IS NULL THEN C.RAZAO_SOCIAL\n"
               "            ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,\n"
               "       CASE WHEN F.CODIGO_FORNECEDOR IS NULL THEN T.CODIGO_CLIENTE\n"
               "            ELSE F.CODIGO_FORNECEDOR END CODIGO_FORNECEDOR,\n"
               "       M.NOMINAL, P.VALOR_LIQUIDO VALOR, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,\n"
               "       T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO, M.DATA\n"
               "  FROM KORVA_FIN.MOVIMENTO_BANCARIO M\n"
               "  JOIN KORVA_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
               "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
               " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1)\n"
               "UNION ALL\n"
               "SELECT M.DOCUMENTO, '0', M.NOMINAL, 0, M.NOMINAL, M.VALOR, 0, NULL, NULL, NULL, M.DATA\n"
               "  FROM KORVA_FIN.MOVIMENTO_BANCARIO M\n"
               " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1)\n"
               "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P\n"
               "                    WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "                      AND P.SEQUENCIAL_TITULO_PAGAR > 0)\n"
               " ORDER BY 11, 4, 1")
        .arg(in);
}
