/*
 * Composes the texts of a cheque's face, its back and its paper copy. ImprimeFaceCheque places the
 * amount, the words, the payee and the date at the positions of a layout; ImprimeVersoCheque
 * writes on the back a text such as TextoVersoCheque makes. LinhasExtensoCheque spreads the words
 * over two lines with the help of Varre. LinhasCopiaCheque prints nothing and returns its lines.
 * Cheques stand side by side: PreparaFormularioCheque sets the full width, and Posicao shifts each
 * face and back within it.
 */
#include "banking/cheque_impressao.h"

#include "core/u_funcoes.h"
#include "platform/text/extenso.h"

namespace {

// Scans W from position A to B (1-based). An empty position (beyond the words' end)
// met the second time in a row ends the words: "*" for the positions after it up to
// the star limit S, then ")".
void Varre(const QString &W, int A, int B, int S, QString &Saida, bool &Terminou, int &P)
{
    // Ten letters with A = 1 and B = S = 55: position 11 is the first empty one and adds nothing;
    // position 12 adds 55 - 12 = 43 stars and the bracket, and P ends at 57. With the caller's
    // opening bracket the line is 55 wide.
    P = A;
    int vazias = 0;
    while (P <= B && vazias <= 1) {
        if (P <= W.size()) {
            Saida += W[P - 1];
            vazias = 0;
            ++P;
            continue;
        }
        if (vazias == 1) {
            if (P + 1 <= S) {
                Saida += QString(S - P, QLatin1Char('*'));
                P = S + 1;
            }
            Saida += QLatin1Char(')');
            Terminou = true;
        }
        ++vazias;
        ++P;
    }
}

QString Estrelas(int De, int Ate)
{
    return De <= Ate ? QString(Ate - De + 1, QLatin1Char('*')) : QString();
}

QString Brancos(int N)
{
    return QString(N, QLatin1Char(' '));
}

QString ADireita(const QString &Texto, int Largura)
{
    // The false keeps a text longer than Largura whole, which pushes the rest of the line to the
    // right.
    return Texto.rightJustified(Largura, QLatin1Char(' '), false);
}

QString DataCopia(const QDateTime &Data)
{
    return Data.isValid() ? Data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TLinhasExtenso LinhasExtensoCheque(const QString &W, bool ImprimirValor, const QString &V)
{
    TLinhasExtenso l;
    bool terminou = false;
    int p = 0;
    if (!ImprimirValor) {
        l.Linha1 = QStringLiteral("(");
        Varre(W, 1, 55, 55, l.Linha1, terminou, p);
        if (terminou)
            l.Linha2 = QLatin1Char('(') + Estrelas(p, 110) + QLatin1Char(')');
        else
            Varre(W, 56, 110, 110, l.Linha2, terminou, p);
        return l;
    }
    const int n = int(V.size());
    // The amount takes room from the words: with 8 characters, 1 + 8 + 2 = 11 are used and 52 - 8
    // = 44 remain, again 55 in all.
    l.Linha1 = QLatin1Char('(') + V + QStringLiteral(")(");
    Varre(W, 1, 52 - n, 52 - n, l.Linha1, terminou, p);
    if (terminou)
        l.Linha2 = QLatin1Char('(') + Estrelas(p, 110 - n) + QLatin1Char(')');
    else
        Varre(W, 53 - n, 110, 107 - n, l.Linha2, terminou, p);
    return l;
}

QString ExtensoCheque(double Valor)
{
    return TExtenso().GetExtenso(Valor).toUpper();
}

QString NominalCheque(const QString &Nominal)
{
    // Filled up to 55 with asterisks; a longer name is not cut, and max keeps the count from going
    // negative.
    return Nominal + QString(std::max(0, 55 - int(Nominal.size())), QLatin1Char('*'));
}

QString CidadeDataCheque(const QString &Cidade, const QDateTime &Data)
{
    const QDate d = Data.date();
    // The year is left out because ImprimeFaceCheque prints it at a position of its own.
    return Cidade + QStringLiteral(", ") + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + Brancos(4) +
        NomeMes(d.month()).left(9);
}

void PreparaFormularioCheque(TRDprint &Rd, const TLayoutCheque &Layout, bool ComLPP)
{
    if (ComLPP)
        Rd.TamanhoQteLPP = Layout.ImpressaoOitavos ? Oito : Seis;
    Rd.TamanhoQteColunas = Layout.Largura * Layout.QuantidadeCheques;
    Rd.TamanhoQteLinhas = Layout.QuantidadeLinhas;
}

void ImprimeFaceCheque(TRDprint &Rd, const TLayoutCheque &Layout, int Posicao, const TChequeFace &Cheque,
                       const QString &Cidade)
{
    // Posicao counts from 0: with a Largura of 80, the second cheque is shifted by 80 columns.
    const int deslocamento = Layout.Largura * Posicao;
    const QString valor = FormatFloatBR(QStringLiteral("###,###,##0.00"), Cheque.Valor);
    Rd.Imp(Layout.LinhaValor, Layout.ColunaValor + deslocamento, QLatin1Char('(') + valor + QLatin1Char(')'));
    const TLinhasExtenso ext = LinhasExtensoCheque(ExtensoCheque(Cheque.Valor), Cheque.ImprimirValorExtenso, valor);
    Rd.Imp(Layout.LinhaExtenso1, Layout.ColunaExtenso1 + deslocamento, ext.Linha1);
    Rd.Imp(Layout.LinhaExtenso2, Layout.ColunaExtenso2 + deslocamento, ext.Linha2);
    Rd.Imp(Layout.LinhaNominal, Layout.ColunaNominal + deslocamento, NominalCheque(Cheque.Nominal));
    Rd.Imp(Layout.LinhaData, Layout.ColunaData + deslocamento, CidadeDataCheque(Cidade, Cheque.Data));
    Rd.Imp(Layout.LinhaAno, Layout.ColunaAno + deslocamento, Cheque.Data.date().toString(QStringLiteral("yyyy")));
}

QString TextoVersoCheque(const QVector<TTituloVerso> &Titulos)
{
    QStringList partes;
    for (const TTituloVerso &t : Titulos) {
        const QString banco = t.NumeroTituloBanco.trimmed();
        // A lone dot or dash counts as no bank number: DM with "." and title 123 gives DM-123.
        const bool usaBanco = banco != QLatin1String(".") && banco != QLatin1String("-");
        partes << t.CodigoEspecie.trimmed() + QLatin1Char('-') + (usaBanco ? banco : t.NumeroTitulo.trimmed());
    }
    return partes.join(QStringLiteral(", "));
}

void ImprimeVersoCheque(TRDprint &Rd, const TLayoutCheque &Layout, int Posicao, const QString &Texto)
{
    if (Texto.isEmpty())
        return;
    const int c = Layout.Largura * Posicao + 5;
    const int l = Layout.LinhaExtenso1;
    Rd.Imp(l, c, QStringLiteral("Este cheque destina-se ao pagamento de: "));
    // The label is 40 characters long, so one more column stays free before the text. A text of
    // 150 characters is split into 20, 60, 60 and 10.
    Rd.Imp(l, c + 41, Texto.left(20));
    // Five lines of 60 after the first 20 characters; the rest does not fit the back.
    for (int i = 0; i < 5 && 20 + 60 * i < Texto.size(); ++i)
        Rd.Imp(l + 1 + i, c, Texto.mid(20 + 60 * i, 60));
}

QStringList LinhasCopiaCheque(int NumeroCopia, const QString &CodigoAgencia, double ValorCheque,
                              const QVector<TLinhaCopia> &Linhas)
{
    QStringList out;
    // The heading is taken from the first line, so without lines there is no copy.
    if (Linhas.isEmpty())
        return out;
    const TLinhaCopia &cab = Linhas.first();
    const QString valor = FormatFloatBR(QStringLiteral("#,###,##0.00"), ValorCheque);
    const QString extenso = ExtensoCheque(ValorCheque);
    const QString banco = Brancos(12) + cab.NomeBanco.left(40);
    const QString agenciaData = Brancos(12) + CodigoAgencia + Brancos(44) + DataCopia(cab.Data);
    const QString nominal = Brancos(29) + cab.Nominal.left(45);
    const QString traco = Brancos(5) + QString(69, QLatin1Char('='));
    int pagina = 1;
    out << Brancos(46) + QStringLiteral("Copia: ") + QString::number(NumeroCopia) + QLatin1Char('/') +
            QString::number(pagina);
    out << banco << agenciaData << QString() << QString();
    out << Brancos(8) + ADireita(cab.Documento, 10) + Brancos(30) + valor;
    out << QString();
    out << Brancos(7) + extenso.mid(0, 65);
    out << Brancos(7) + extenso.mid(65, 100);
    out << QString() << nominal << traco;
    const int t = int(Linhas.size());
    int naPagina = 0;
    for (const TLinhaCopia &r : Linhas) {
        // Tested before a title is added, not after the fourteenth, so 14 or 28 titles do not end
        // in a page without titles.
        if (t >= 15 && naPagina == 14) {
            ++pagina;
            out << QString() << QString() << QString() << QString();
            out << QStringLiteral("       CONTINUA NA PROXIMA COPIA");
            out << QString() << QString() << QString();
            out << QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: ") +
                    QString::number(NumeroCopia) + QLatin1Char('/') + QString::number(pagina);
            out << banco << agenciaData;
            for (int i = 0; i < 8; ++i)
                out << QString();
            out << nominal << traco;
            naPagina = 0;
        }
        out << Brancos(3) + ADireita(r.CodigoEspecie, 5) + QLatin1Char(' ') + ADireita(r.NumeroTitulo, 8) +
                QLatin1Char(' ') + r.RazaoSocial + QLatin1Char(' ') +
                ADireita(FormatFloatBR(QStringLiteral("#,###,##0.00"), r.ValorLiquido), 12);
        ++naPagina;
    }
    // Fills the last page to 34 lines: 12 of heading, t titles and 22 - t blanks on a single page,
    // or 13, naPagina and 21 - naPagina after a continuation.
    const int vazias = t <= 14 ? 22 - t : 21 - naPagina;
    for (int i = 0; i < vazias; ++i)
        out << QString();
    return out;
}
