#include "platform/matrixprint/rdprint.h"

#include "platform/data/formatsettings.h"
#include "platform/matrixprint/rdsaida.h"
#include "platform/reports/reportpage.h"
#include "platform/text/pc850.h"
#include "platform/text/win1252.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;  // condensed on
constexpr char DC2 = 0x12; // condensed off
constexpr char FF = 0x0C;

// Pitch codes: pica (10) or elite (12), with or without condensed (17, 20).
QByteArray CodigoPasso(double Cpp)
{
    QByteArray b;
    const bool elite = Cpp == 12 || Cpp == 20;
    b += ESC;
    b += elite ? 'M' : 'P';
    b += Cpp >= 17 ? SI : DC2;
    return b;
}

// The character table the job selects and its texts are written in: code page 850, which
// holds every letter of Portuguese. Assigned to table 1 (table 0 is the italic one), then
// selected; ESC 6 makes codes 128-159 print as characters, since by default a printer
// takes them for control codes and Ç, ü, é, â, ç, É of code page 850 stand there; the
// international set USA keeps the lower half plain ASCII.
const char kTabelaPc850[] = {ESC, '(', 't', 3, 0, 1, 3, 0, ESC, 't', 1, ESC, '6', ESC, 'R', 0};

// Typographic quotes and dashes print as their plain forms, one cell each as before; the
// table has none of them.
char16_t FormaSimples(char16_t c)
{
    if (c >= u'\u2018' && c <= u'\u201B') // single quotes
        return u'\'';
    if (c >= u'\u201C' && c <= u'\u201F') // double quotes
        return u'"';
    if (c >= u'\u2010' && c <= u'\u2014') // hyphens and dashes
        return u'-';
    return c;
}

bool Controle(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

// A text's bytes in the job's table. A character the table has not, or a control
// character (which the printer would take for a command) unless the text carries its
// own commands, is refused naming it: a form with another glyph in its place must not
// go out.
QByteArray BytesDaTabela(const TRDTexto &t, bool ComControles = false)
{
    QByteArray out;
    out.reserve(t.Texto.size());
    for (qsizetype i = 0; i < t.Texto.size(); ++i) {
        const char16_t c = FormaSimples(t.Texto[i].unicode());
        const int b = Controle(c) ? (ComControles ? int(c) : -1) : Pc850::Byte(QChar(c));
        if (b < 0) {
            const qsizetype n = t.Texto[i].isHighSurrogate() && i + 1 < t.Texto.size() ? 2 : 1;
            const QString caractere = t.Texto.mid(i, n);
            const QString codigo =
                QString::number(caractere.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            throw EPrinter(QStringLiteral("Não é possível imprimir \"%1\" (linha %2, coluna %3): o caractere \"%4\" "
                                          "(U+%5) não existe na tabela de caracteres da impressora (PC850).")
                               .arg(t.Texto)
                               .arg(t.Linha)
                               .arg(t.Coluna)
                               .arg(caractere, codigo));
        }
        out += char(b);
    }
    return out;
}

double PassoEstilo(TEstilosRD Estilos)
{
    if (Estilos & comp20)
        return 20;
    if (Estilos & comp17)
        return 17;
    if (Estilos & comp12)
        return 12;
    return 0;
}

} // namespace

QString FormatFloatBR(const QString &Formato, double Valor)
{
    return FormatFloat(Formato, Valor, TFormatSettings());
}

double CaracteresPorPolegada(TFonteTamanho Fonte)
{
    switch (Fonte) {
    case S10cpp: return 10;
    case S12cpp: return 12;
    case S17cpp: return 17;
    case S20cpp: return 20;
    }
    return 10;
}

double CaracteresPorPolegada(TFonteTamanho Fonte, TEstilosRD Estilos)
{
    const double s = PassoEstilo(Estilos);
    return s > 0 ? s : CaracteresPorPolegada(Fonte);
}

QVector<TRDTexto> TRDPagina::Ordenados() const
{
    QVector<TRDTexto> v = Textos;
    std::stable_sort(v.begin(), v.end(), [](const TRDTexto &a, const TRDTexto &b) {
        return a.Linha != b.Linha ? a.Linha < b.Linha : a.Coluna < b.Coluna;
    });
    return v;
}

QString TRDPagina::Linha(int Numero) const
{
    QString linha;
    for (const TRDTexto &t : Textos) {
        if (t.Linha != Numero)
            continue;
        const int inicio = t.Coluna - 1;
        if (linha.size() < inicio + t.Texto.size())
            linha = linha.leftJustified(inicio + t.Texto.size(), QLatin1Char(' '));
        for (int i = 0; i < t.Texto.size(); ++i)
            linha[inicio + i] = t.Texto[i];
    }
    while (linha.endsWith(QLatin1Char(' ')))
        linha.chop(1);
    return linha;
}

int TRDPagina::UltimaLinha() const
{
    int n = 0;
    for (const TRDTexto &t : Textos)
        n = std::max(n, t.Linha);
    return n;
}

QByteArray CodigosTextoWin1252(const QByteArray &Texto)
{
    QByteArray out;
    out.reserve(Texto.size() + 32);
    out += ESC;
    out += '@';
    out += QByteArray(kTabelaPc850, sizeof kTabelaPc850);
    const QList<QByteArray> linhas = Texto.split('\n');
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QByteArray linha = linhas[i];
        const bool cr = linha.endsWith('\r');
        if (cr)
            linha.chop(1);
        out += BytesDaTabela({int(i) + 1, 1, Win1252::Decode(linha), 0}, true);
        if (cr)
            out += '\r';
        if (i + 1 < linhas.size())
            out += '\n';
    }
    return out;
}

QByteArray TRDDocumento::CodigosImpressora() const
{
    const double passo = CaracteresPorPolegada(Fonte);
    QByteArray out;
    out += ESC;
    out += '@';
    out += QByteArray(kTabelaPc850, sizeof kTabelaPc850);
    out += ESC;
    out += LPP == Oito ? '0' : '2';
    if (Linhas >= 1 && Linhas <= 127) {
        out += ESC;
        out += 'C';
        out += char(Linhas);
    }
    out += CodigoPasso(passo);
    for (const TRDPagina &pagina : Paginas) {
        const QVector<TRDTexto> textos = pagina.Ordenados();
        int linhaAtual = 1;
        int coluna = 1;        // where the head stands, in default-pitch columns
        bool conhecida = true; // false after a text in another pitch
        for (const TRDTexto &t : textos) {
            while (linhaAtual < t.Linha) {
                out += "\r\n";
                ++linhaAtual;
                coluna = 1;
                conhecida = true;
            }
            if (conhecida && t.Coluna >= coluna) {
                out += QByteArray(t.Coluna - coluna, ' ');
            } else {
                // Absolute position in 1/60 inch from the left margin.
                const int unidades = int(std::lround((t.Coluna - 1) * 60.0 / passo));
                out += ESC;
                out += '$';
                out += char(unidades & 0xFF);
                out += char((unidades >> 8) & 0xFF);
            }
            const double passoTexto = PassoEstilo(t.Estilos);
            if (t.Estilos & negrito) {
                out += ESC;
                out += 'E';
            }
            if (passoTexto > 0)
                out += CodigoPasso(passoTexto);
            out += BytesDaTabela(t);
            if (passoTexto > 0) {
                out += CodigoPasso(passo);
                conhecida = false;
            } else {
                coluna = t.Coluna + int(t.Texto.size());
            }
            if (t.Estilos & negrito) {
                out += ESC;
                out += 'F';
            }
        }
        out += '\r';
        out += FF;
    }
    return out;
}

QFont FonteDoPasso(double Cpp, double AlturaLinha, bool Negrito)
{
    const double passo = ReportUnitsPerInch / Cpp;
    QFont f(CompatibleFamily(QStringLiteral("Courier New")));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setBold(Negrito);
    // Courier's advance is 0.6 of its size: the largest size whose characters fit their
    // column and whose ascent and descent fit the line, so that every glyph stays whole
    // in its cell.
    int tamanho = std::max(1, int(std::floor(passo / 0.6)));
    f.setPixelSize(tamanho);
    const auto cabe = [&] {
        const QFontMetricsF fm(f);
        return fm.height() <= AlturaLinha + 0.01 && fm.horizontalAdvance(QLatin1Char('M')) <= passo + 0.01;
    };
    while (tamanho > 1 && !cabe())
        f.setPixelSize(--tamanho);
    return f;
}

TReportDocument TRDDocumento::ModeloPaginas() const
{
    const double passo = CaracteresPorPolegada(Fonte);
    const double lpp = LPP == Oito ? 8 : 6;
    const double larguraColuna = ReportUnitsPerInch / passo;
    const double alturaLinha = ReportUnitsPerInch / lpp;
    int colunas = std::max(Colunas, 1);
    for (const TRDPagina &p : Paginas)
        for (const TRDTexto &t : p.Textos)
            colunas = std::max(colunas,
                               t.Coluna - 1 +
                                   int(std::ceil(t.Texto.size() * passo / CaracteresPorPolegada(Fonte, t.Estilos))));
    const QSizeF papel(colunas * larguraColuna, std::max(Linhas, 1) * alturaLinha);

    TReportDocument doc;
    doc.Paper = QPageSize(QSizeF(UnitsToMm(papel.width()), UnitsToMm(papel.height())), QPageSize::Millimeter);
    doc.PaperSize = papel;
    int numero = 0;
    for (const TRDPagina &p : Paginas) {
        TReportPage page;
        page.Number = ++numero;
        page.Size = papel;
        for (const TRDTexto &t : p.Ordenados()) {
            const double cpp = CaracteresPorPolegada(Fonte, t.Estilos);
            TReportItem item;
            item.Kind = TReportItemKind::Text;
            item.Lines = QStringList{t.Texto};
            item.Font = FonteDoPasso(cpp, alturaLinha, t.Estilos & negrito);
            item.LineHeight = alturaLinha;
            item.Pitch = ReportUnitsPerInch / cpp;
            item.Rect = QRectF((t.Coluna - 1) * larguraColuna, (t.Linha - 1) * alturaLinha,
                               t.Texto.size() * ReportUnitsPerInch / cpp, alturaLinha);
            page.Items << item;
        }
        doc.Pages << page;
    }
    return doc;
}

TRDprint::TRDprint(TComponent *AOwner)
    : TComponent(AOwner), Impressora(FilaImpressoraMatricial()), Arquivo(ArquivoImpressoraMatricial()),
      FArquivos(std::make_unique<TRDArquivosPdf>())
{}

TRDprint::~TRDprint() = default;

void TRDprint::Abrir()
{
    FPaginas = {TRDPagina()};
    FAberto = true;
    FCancelado = false;
}

bool TRDprint::Setup()
{
    TDialogRequest r;
    r.Kind = TDialogKind::PrinterSetup;
    r.Value = Impressora;
    r.File = Arquivo;
    r.Matricial = true;
    // The file this component wrote is added to, not replaced: the set-up asks before it
    // replaces any other.
    r.ConfirmOverwrite = Arquivo.isEmpty() || !FArquivos->Saida(Arquivo).Propria();
    const TDialogAnswer a = Dialogs()->Ask(r);
    if (a.Result != mrOk) {
        FCancelado = true;
        return false;
    }
    // An answer that names neither a printer nor a file confirms what was offered.
    if (!a.Value.isEmpty())
        Impressora = a.Value;
    if (!a.File.isEmpty())
        Arquivo = a.File;
    else if (!a.Value.isEmpty())
        Arquivo.clear(); // a printer, not the file
    // What the name holds now is what the user agreed to replace.
    if (!Arquivo.isEmpty()) {
        TRDSaidaPdf &saida = FArquivos->Saida(Arquivo);
        if (!saida.Propria())
            saida.Aceita(ArquivoNoNome(Arquivo));
    }
    FCancelado = false;
    return true;
}

void TRDprint::ExigeAberto() const
{
    if (!FAberto)
        throw EPrinter(QStringLiteral("O documento da impressora não foi aberto."));
}

void TRDprint::Imp(int Linha, int Coluna, const QString &Texto)
{
    ImpF(Linha, Coluna, Texto, 0);
}

void TRDprint::ImpF(int Linha, int Coluna, const QString &Texto, TEstilosRD Estilos)
{
    ExigeAberto();
    // A text off the form would land on the next one.
    if (Linha < 1 || Coluna < 1 || (TamanhoQteLinhas > 0 && Linha > TamanhoQteLinhas))
        throw EPrinter(QStringLiteral("Posição fora do formulário: linha %1, coluna %2.").arg(Linha).arg(Coluna));
    FPaginas.back().Textos.push_back({Linha, Coluna, Texto, Estilos});
}

void TRDprint::Novapagina()
{
    ExigeAberto();
    FPaginas.push_back(TRDPagina());
}

TRDDocumento TRDprint::Documento() const
{
    TRDDocumento d;
    d.Fonte = FonteTamanhoPadrao;
    d.Colunas = TamanhoQteColunas;
    d.Linhas = TamanhoQteLinhas;
    d.LPP = TamanhoQteLPP;
    d.Paginas = FPaginas;
    return d;
}

bool TRDprint::Fechar()
{
    if (!FAberto)
        return false;
    const TRDDocumento doc = Documento();
    const bool cancelado = FCancelado;
    FAberto = false;
    FPaginas.clear();
    if (cancelado)
        return false;
    const TRDDestino destino(Impressora, Arquivo);
    if (!SaidaMatricial(destino, *FArquivos)->Envia(doc, destino))
        return false;
    ++FImpressos;
    return true;
}
