/*
 * Builds a cheque payment receipt as a single detail band and supplies the SQL that feeds it. The
 * constructor creates Q_Recibo with an empty text, so the text from Sql() and its parameters have
 * to be set before the report runs. At print time the report reopens the query, the bound fields
 * take their values from the current row, and the band handler fills the captions that need
 * computing, with LocalDataRecibo making the place and date line.
 */
#include "banking/u_recibo_cheque.h"

#include "platform/reports/reportprintables.h"
#include "platform/text/extenso.h"
#include "platform/ui/componentes.h"

namespace {
constexpr double kMeio = 360; // the right half of the page starts here

} // namespace

// An invalid date gives the city alone, which also keeps the month lookup from using index -1,
// since QDate then reports month 0. Curitiba with 5 March 2024 gives "CURITIBA, 05 de MARÇO de
// 2024".
QString LocalDataRecibo(const QString &Cidade, const QDate &Data)
{
    static const char *const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    if (!Data.isValid())
        return Cidade.toUpper();
    return Cidade.toUpper() + QStringLiteral(", ") + QStringLiteral("%1").arg(Data.day(), 2, 10, QLatin1Char('0')) +
        QStringLiteral(" de ") + QString::fromUtf8(meses[Data.month() - 1]) + QStringLiteral(" de ") +
        QString::number(Data.year());
}

TF_Recibo_Cheque::TF_Recibo_Cheque(QObject *Owner) : TQuickRep(Owner), Fonte(nullptr)
{
    setObjectName(QStringLiteral("F_Recibo_Cheque"));
    Page.PaperSize = psA4;
    Page.Orientation = poPortrait;
    Font = QFont(QStringLiteral("Courier New"), 10);
    PrintIfEmpty = false;
    Q_Recibo = Consulta(this, "Q_Recibo", QString());
    // Fonte is null in the initialiser list because Q_Recibo is created only in the body. DataSet
    // keeps the address of the member, so the source lives as long as the report.
    Fonte = TDataSetReportSource(Q_Recibo);
    DataSet = &Fonte;

    // About half an A4 page.
    QRBand1 = new TQRBand(this, rbDetail, QStringLiteral("QRBand1"), UsableHeight() / 2);
    // Many widths below are written as largura minus the left edge, so those items end at the
    // right margin whatever the usable width is.
    const double largura = UsableWidth();
    // The captions take their own width on their line.
    const TQRFormaTexto livre{.AutoSize = true}, negrito{.AutoSize = true, .Negrito = true};
    const TQRFormaTexto direita{.Alignment = Qt::AlignRight};
    QFont destaque = Negrito(Font);
    destaque.setItalic(true);
    NovoRotulo(QRBand1, QStringLiteral("QRLabel1"), QStringLiteral("R E C I B O"), {0, 4, 200}, livre)
        ->SetFont(Negrito(Font, 14));
    NovoRotulo(QRBand1, QStringLiteral("QRLabel2"), QStringLiteral("NUMERO DO CHEQUE:"), {kMeio, 8, 200}, negrito);
    NovoCampo(QRBand1, QStringLiteral("QRDBDOCUMENTO"), QStringLiteral("DOCUMENTO"),
              {kMeio + 170, 8, largura - kMeio - 170}, direita)
        ->SetFont(destaque);
    NovoRotulo(QRBand1, QStringLiteral("QRLabel3"), QStringLiteral("Banco: "), {0, 34, 200}, negrito);
    NovoCampo(QRBand1, QStringLiteral("QRDBNOME_BANCO"), QStringLiteral("NOME_BANCO"), {70, 34, largura - 70})
        ->SetFont(destaque);
    NovaLinha(QRBand1, QStringLiteral("QRShape1"), {0, 56, largura, 2});

    struct Valor {
        const char *Rotulo;
        const char *Campo;
    };
    static const Valor valores[] = {
        {"VALOR............... R$", "VALOR_BRUTO"}, {"ACRÉSCIMOS.......... R$", "ACRESCIMO1"},
        {".....................R$", "ACRESCIMO2"},  {"DESCONTOS........... R$", "DESCONTO1"},
        {".....................R$", "DESCONTO2"},   {"LÍQUIDO............. R$", "VALOR_LIQUIDO"}};
    double topo = 64;
    // QRLabel1 to QRLabel3 are taken above; the six rows use 4 to 9, so the fixed names go on at
    // QRLabel10. A row added to the table needs those later names moved up.
    int n = 4;
    for (const Valor &v : valores) {
        NovoRotulo(QRBand1, QStringLiteral("QRLabel%1").arg(n++), QString::fromUtf8(v.Rotulo), {0, topo, 200}, livre);
        NovoCampo(QRBand1, QStringLiteral("QRDB") + QLatin1String(v.Campo), QLatin1String(v.Campo), {240, topo, 120},
                  {.Alignment = Qt::AlignRight, .DisplayFormat = QStringLiteral("#,0.00")});
        topo += 18;
    }
    NovaLinha(QRBand1, QStringLiteral("QRShape2"), {0, topo + 2, largura, 2});
    topo += 10;
    NovoRotulo(QRBand1, QStringLiteral("QRLabel10"), QStringLiteral("Recebemos de "), {0, topo, 200}, livre);
    QRLabelEmpresa = NovoRotulo(QRBand1, QStringLiteral("QRLabelEmpresa"), QString(), {130, topo, largura - 130});
    topo += 22;
    NovoRotulo(QRBand1, QStringLiteral("QRLabel11"), QStringLiteral("A Importância de :"), {0, topo, 200}, livre);
    QRLabelExtenso = NovoRotulo(QRBand1, QStringLiteral("QRLabelExtenso"), QString(), {180, topo, largura - 180, 36},
                                {.WordWrap = true});
    topo += 42;
    NovoRotulo(QRBand1, QStringLiteral("QRLabel12"), QStringLiteral("Referente a:"), {0, topo, 200}, livre);
    NovoCampo(QRBand1, QStringLiteral("QRDBRELACAO_TITULOS"), QStringLiteral("RELACAO_TITULOS"),
              {130, topo, largura - 130, 36}, {.WordWrap = true});
    topo += 48;
    QRLabelLocalData =
        NovoRotulo(QRBand1, QStringLiteral("QRLabelLocalData"), QString(), {kMeio, topo, largura - kMeio});
    // The steps from 64 bring topo to 294 for the place and date and to 344 for the rule above the
    // payee; the last row, CNPJ/CPF, then starts at 402 and has to fit in the band.
    topo += 50;
    NovaLinha(QRBand1, QStringLiteral("QRShape3"), {kMeio, topo, largura - kMeio, 2});
    topo += 4;
    NovoCampo(QRBand1, QStringLiteral("QRDBRAZAO_SOCIAL"), QStringLiteral("RAZAO_SOCIAL"),
              {kMeio, topo, largura - kMeio});
    NovoCampo(QRBand1, QStringLiteral("QRDBENDERECO"), QStringLiteral("ENDERECO"), {kMeio, topo + 18, largura - kMeio});
    QRLabelCidade =
        NovoRotulo(QRBand1, QStringLiteral("QRLabelCidade"), QString(), {kMeio, topo + 36, largura - kMeio});
    NovoRotulo(QRBand1, QStringLiteral("QRLabel13"), QStringLiteral("CNPJ/CPF"), {kMeio, topo + 54, 200}, livre);
    NovoCampo(QRBand1, QStringLiteral("QRDBCGC"), QStringLiteral("CGC"), {kMeio + 90, topo + 54, largura - kMeio - 90});

    BeforePrint = [this](TQuickRep &r, bool &p) { F_Recibo_ChequeBeforePrint(r, p); };
    QRBand1->BeforePrint = [this](TQRBand &b, bool &p) { QRBand1BeforePrint(b, p); };
}

// Reopens at the start of each run, so a second print, or a print after a preview, reads the
// parameters and rows as they are then.
void TF_Recibo_Cheque::F_Recibo_ChequeBeforePrint(TQuickRep &, bool &)
{
    Q_Recibo->Close();
    Q_Recibo->Open();
}

// Works from the row Q_Recibo stands on and has to run for each band, or a second receipt would
// show the first one's company, amount in words and city.
void TF_Recibo_Cheque::QRBand1BeforePrint(TQRBand &, bool &)
{
    QRLabelEmpresa->Caption = Q_Recibo->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString().toUpper();
    TExtenso extenso;
    // The words come from LIQUIDO, the movement's own M.VALOR, while the LÍQUIDO line prints
    // VALOR_LIQUIDO, the sum over the payments.
    QRLabelExtenso->Caption = extenso.GetExtenso(Q_Recibo->FieldByName(QStringLiteral("LIQUIDO"))->AsFloat()).toUpper();
    QRLabelLocalData->Caption = LocalDataRecibo(Q_Recibo->FieldByName(QStringLiteral("CIDADE_EMPRESA"))->AsString(),
                                                Q_Recibo->FieldByName(QStringLiteral("DATA"))->AsDateTime().date());
    const QString cidade = Q_Recibo->FieldByName(QStringLiteral("CIDADE"))->AsString();
    const QString uf = Q_Recibo->FieldByName(QStringLiteral("UF"))->AsString();
    QRLabelCidade->Caption = uf.isEmpty() ? cidade : cidade + QStringLiteral(" - ") + uf;
}

// ClausulaInMovimento is the inside of an IN list, such as 10,11, and goes into both halves of the
// union. SoComBanco narrows only the half built on payables. The parameters empresa and
// sequencial_conta_corrente occur in both halves as well.
QString TF_Recibo_Cheque::Sql(const QString &ClausulaInMovimento, bool SoComBanco)
{
    // IN () is not valid SQL, while IN (NULL) matches no row; with PrintIfEmpty off, an empty list
    // therefore gives no receipt.
    const QString in = ClausulaInMovimento.isEmpty() ? QStringLiteral("NULL") : ClausulaInMovimento;
    // Used as an inner join, so an account without a bank gives no receipt; the text ends in a
    // newline because the next join follows straight after %3.
    const QString banco = QStringLiteral("KORVA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO\n");
    // The first half adds up a movement's payments per payee description: payments of 100 and 50
    // give a VALOR_BRUTO of 150. The second takes movements with no payment tied to a payable,
    // with NOMINAL as payee and M.VALOR as gross and net. Columns pair up by position, so both
    // lists must change together, and ORDER BY 3, 4 means DOCUMENTO and DATA. The NVL calls keep
    // payables without a species, whose nulls would make the NOT condition unknown; a 'REC' one
    // stays only if its species or the payable has origin 'F'.
    return QStringLiteral(
               "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,\n"
               "       SUM(P.VALOR_BRUTO) VALOR_BRUTO, SUM(P.ACRESCIMO1) ACRESCIMO1, SUM(P.ACRESCIMO2) ACRESCIMO2,\n"
               "       SUM(P.DESCONTO1) DESCONTO1, SUM(P.DESCONTO2) DESCONTO2, SUM(P.VALOR_LIQUIDO) VALOR_LIQUIDO,\n"
               "       M.VALOR LIQUIDO, KORVA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL,\n"
               "       TRIM(F.ENDERECO || ' ' || F.NUMERO) ENDERECO, F.UF, F.CIDADE, F.CGC,\n"
               "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
               "       KORVA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,\n"
               "       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO\n"
               "  FROM KORVA_FIN.MOVIMENTO_BANCARIO M\n"
               "  JOIN KORVA_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
               "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
               "  JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
               "  JOIN %3"
               "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO1\n"
               "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO2\n"
               "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO1\n"
               "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO2\n"
               " WHERE T.CODIGO_EMPRESA = :empresa\n"
               "   AND M.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente\n"
               "   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1)\n"
               "   AND (NOT (NVL(ET.CODIGO_ESPECIE, ' ') = 'REC' AND NVL(ET.ORIGEM, ' ') <> 'F')\n"
               "        OR T.ORIGEM = 'F')%2\n"
               " GROUP BY M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA, M.VALOR,\n"
               "          KORVA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), F.ENDERECO, F.NUMERO, F.UF,\n"
               "          F.CIDADE, F.CGC, E.RAZAO_SOCIAL, E.CIDADE, B.CODIGO_BANCO, B.NOME\n"
               "UNION ALL\n"
               "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,\n"
               "       M.VALOR, 0, 0, 0, 0, M.VALOR, M.VALOR, M.NOMINAL, NULL, NULL, NULL, NULL,\n"
               "       E.RAZAO_SOCIAL, E.CIDADE,\n"
               "       KORVA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO),\n"
               "       B.CODIGO_BANCO || ' - ' || B.NOME\n"
               "  FROM KORVA_FIN.MOVIMENTO_BANCARIO M\n"
               "  JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
               "  JOIN %3"
               "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :empresa\n"
               " WHERE M.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente\n"
               "   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (%1)\n"
               "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P\n"
               "                    WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "                      AND P.SEQUENCIAL_TITULO_PAGAR > 0)\n"
               " ORDER BY 3, 4")
        .arg(in, SoComBanco ? QStringLiteral("\n   AND T.CODIGO_BANCO IS NOT NULL") : QString(), banco);
}
