#pragma once
// The matrix-printer component: pages of texts placed at a line and a column of a
// pre-printed form (both counted from 1, columns in the form's default pitch), with
// print styles. Texts may be placed in any order; Fechar hands the finished document
// to the output chosen by the settings: the raw print queue (printer escape codes),
// the preview window or a PDF file. Tests install a capture output (rdsaida.h).
#include "platform/exceptions.h"
#include "platform/ui/classes.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QVector>

#include <memory>

struct TReportDocument;
class TRDArquivosPdf;

class EPrinter : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EPrinter"); }
};

// Default pitch of the form, in characters per inch.
enum TFonteTamanho {
    S10cpp,
    S12cpp,
    S17cpp,
    S20cpp
};
// Lines per inch.
enum TTamanhoLPP {
    Seis,
    Oito
};

// Print styles of ImpF; a set of them is or-ed together.
enum TEstiloRD : unsigned {
    negrito = 1u << 0,
    comp12 = 1u << 1,
    comp17 = 1u << 2,
    comp20 = 1u << 3,
};
using TEstilosRD = unsigned;

struct TRDTexto {
    int Linha = 1;
    int Coluna = 1;
    QString Texto;
    TEstilosRD Estilos = 0;
};

struct TRDPagina {
    QVector<TRDTexto> Textos; // in the order they were placed

    // The texts in printing order: by line, then column, then placing order.
    QVector<TRDTexto> Ordenados() const;
    // One line as the form shows it in its default pitch: each text's characters in
    // the cells from its column on (a later text over an earlier one), blanks between,
    // no trailing blanks. Styles are not shown.
    QString Linha(int Numero) const;
    int UltimaLinha() const; // 0 for an empty page
};

struct TRDDocumento {
    TFonteTamanho Fonte = S10cpp;
    int Colunas = 80;
    int Linhas = 66;
    TTamanhoLPP LPP = Seis;
    QVector<TRDPagina> Paginas;

    // The bytes for an Epson ESC/P printer: reset, character table (code page 850, its
    // codes 128-159 printable, international set USA), line spacing, form length, pitch, then every page line by
    // line (CR LF), each page ended by a form feed. Texts are written in code page 850,
    // typographic quotes and dashes as their plain forms; a text with a character the
    // table has not, or a control character, raises EPrinter naming it.
    QByteArray CodigosImpressora() const;
    // The pages as the preview and PDF draw them: a fixed-pitch font in the form's
    // cells, paper the size of the form.
    TReportDocument ModeloPaginas() const;
};

// A text file written in Windows-1252 (the cheque copies, "Dup.txt") as a printer job that
// prints it as it reads, whatever an earlier job left selected: reset and the character
// table of the documents' jobs, then every line in that table, the file's own control
// codes (condensed on and off) and line ends as they are. A character the table has not
// raises EPrinter naming it and its line.
QByteArray CodigosTextoWin1252(const QByteArray &Texto);

// The fixed-pitch type of a line of the form: Cpp characters an inch, its whole glyphs
// (ascent and descent) within a line AlturaLinha report units high.
QFont FonteDoPasso(double Cpp, double AlturaLinha, bool Negrito);

// Numbers as printed forms show them in Brazil ("###,###,##0.00" gives "1.234,56"),
// whatever the workstation's separators.
QString FormatFloatBR(const QString &Formato, double Valor);

// Characters per inch of the form's default pitch and of a text's style.
double CaracteresPorPolegada(TFonteTamanho Fonte);
double CaracteresPorPolegada(TFonteTamanho Fonte, TEstilosRD Estilos);

class TRDprint : public TComponent {
public:
    explicit TRDprint(TComponent *AOwner = nullptr);
    ~TRDprint() override;

    TFonteTamanho FonteTamanhoPadrao = S10cpp;
    int TamanhoQteColunas = 80;
    int TamanhoQteLinhas = 66;
    TTamanhoLPP TamanhoQteLPP = Seis;
    // Where the document goes: the printer (print queue) of the raw output, or the PDF
    // file chosen instead of a printer (empty: the printer). Preset from the settings at
    // creation, chosen in Setup.
    QString Impressora;
    QString Arquivo;

    // Starts a document with one empty page.
    void Abrir();
    bool Aberto() const { return FAberto; }
    // The print set-up (through the dialogs service), offering Impressora and Arquivo, the
    // file selected when one is set, else the printer:
    // true when the user confirmed, the printer or the PDF file chosen there then being
    // where Fechar sends the document. A cancelled set-up abandons the document: Fechar
    // then sends nothing.
    bool Setup();
    bool Cancelado() const { return FCancelado; }

    void Imp(int Linha, int Coluna, const QString &Texto);
    void ImpF(int Linha, int Coluna, const QString &Texto, TEstilosRD Estilos);
    void Novapagina();
    // Ends the document and sends it to the printer or the PDF file chosen, with the page
    // set-up in effect now: true when the output took it, false when nothing was printed
    // (a cancelled set-up, a preview). A PDF file holds every document this component
    // sent to it. The document is closed even when the output fails (EPrinter then).
    bool Fechar();
    // Documents the output took since this component was made.
    int Impressos() const { return FImpressos; }

    // The document being built (tests and the outputs read it).
    const QVector<TRDPagina> &Paginas() const { return FPaginas; }
    TRDDocumento Documento() const;

private:
    void ExigeAberto() const;
    QVector<TRDPagina> FPaginas;
    bool FAberto = false;
    bool FCancelado = false;
    int FImpressos = 0;
    std::unique_ptr<TRDArquivosPdf> FArquivos;
};
