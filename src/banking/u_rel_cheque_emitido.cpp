#include "banking/u_rel_cheque_emitido.h"

#include "platform/ui/componentes.h"

namespace {
TQRLabel *Rotulo(TQRBand *Band, const QString &Name, const QString &Caption, double Left, double Top)
{
    TQRLabel *l = NovoRotulo(Band, Name, Caption, Left);
    l->Top = Top;
    return l;
}

TQRDBText *Campo(TQRBand *Band, const QString &Field, double Left, double Width, bool Direita = false)
{
    auto *t = new TQRDBText(Band);
    t->setObjectName(QStringLiteral("QRDB") + Field);
    t->DataField = Field;
    t->AutoSize = false;
    t->SetBounds(Left, 1, Width, 14);
    if (Direita) {
        t->Alignment = Qt::AlignRight;
        t->DisplayFormat = QStringLiteral("#,0.00");
    }
    return t;
}

TQRExpr *Soma(TQRBand *Band, const QString &Name, double Left, double Width)
{
    auto *e = new TQRExpr(Band);
    e->setObjectName(Name);
    e->DataField = QStringLiteral("VALOR");
    e->AutoSize = false;
    e->Alignment = Qt::AlignRight;
    e->SetBounds(Left, 3, Width, 14);
    return e;
}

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

    QRBand1 = new TQRBand(this, rbColumnHeader, QStringLiteral("QRBand1"), 40);
    QRLabelBanco = Rotulo(QRBand1, QStringLiteral("QRLabelBanco"), QStringLiteral("Banco: "), 0, 2);
    const double topo = 20;
    Rotulo(QRBand1, QStringLiteral("QRLabel7"), QStringLiteral("Cta. Contabil"), kConta, topo);
    Rotulo(QRBand1, QStringLiteral("QRLabel8"), QStringLiteral("No. Título"), kTitulo, topo);
    Rotulo(QRBand1, QStringLiteral("QRLabel9"), QStringLiteral("No. Tit. Banco"), kTituloBanco, topo);
    Rotulo(QRBand1, QStringLiteral("QRLabel10"), QStringLiteral("Data"), kData, topo);
    Rotulo(QRBand1, QStringLiteral("QRLabel11"), QStringLiteral("Cheque"), kCheque, topo);
    Rotulo(QRBand1, QStringLiteral("QRLabel12"), QStringLiteral("Favorecido"), kFavorecido, topo);
    TQRLabel *valor = Rotulo(QRBand1, QStringLiteral("QRLabel13"), QStringLiteral("Valor"), kValor, topo);
    valor->AutoSize = false;
    valor->Width = kLarguraValor;
    valor->Alignment = Qt::AlignRight;
    QRBand1->BeforePrint = [this](TQRBand &b, bool &p) { QRBand2BeforePrint(b, p); };

    QRGroup1 = new TQRBand(this, rbGroupHeader, QStringLiteral("QRGroup1"), 20);
    QRGroup1->Expression = QStringLiteral("CODIGO_FORNECEDOR");
    Rotulo(QRGroup1, QStringLiteral("QRLabel14"), QStringLiteral("Fornecedor"), 0, 2);
    Campo(QRGroup1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), 80, 500)->Top = 2;

    QRBand3 = new TQRBand(this, rbDetail, QStringLiteral("QRBand3"), 16);
    Campo(QRBand3, QStringLiteral("CODIGO_CONTA_CONTABIL"), kConta, 75);
    Campo(QRBand3, QStringLiteral("NUMERO_TITULO"), kTitulo, 75);
    Campo(QRBand3, QStringLiteral("NUMERO_TITULO_BANCO"), kTituloBanco, 105);
    Campo(QRBand3, QStringLiteral("DATA"), kData, 65);
    Campo(QRBand3, QStringLiteral("DOCUMENTO"), kCheque, 55);
    Campo(QRBand3, QStringLiteral("NOMINAL"), kFavorecido, 215);
    Campo(QRBand3, QStringLiteral("VALOR"), kValor, kLarguraValor, true);

    QRBand5 = new TQRBand(this, rbGroupFooter, QStringLiteral("QRBand5"), 22);
    QRGroup1->FooterBand = QRBand5;
    QRExprGrupo = Soma(QRBand5, QStringLiteral("QRExprGrupo"), kValor, kLarguraValor);
    QRExprGrupo->ResetAfterPrint = true;

    QRBand6 = new TQRBand(this, rbSummary, QStringLiteral("QRBand6"), 24);
    Rotulo(QRBand6, QStringLiteral("QRLabel15"), QStringLiteral("Total"), kFavorecido, 3);
    QRExprTotal = Soma(QRBand6, QStringLiteral("QRExprTotal"), kValor, kLarguraValor);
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
