#pragma once
// One row of the host's return window (Q_Retorno), held by the readers while they fill
// it. The columns keep the kinds and widths that the window's template row gives them:
// a text is cut to its width, a number column takes a text as a number (an empty text
// leaves it empty, anything else that is not a number is a conversion error), a date
// column holds a date or nothing. Only the columns a reader touched are passed on to
// the window; the others keep what the window gives a new row.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <array>
#include <vector>

enum class TTipoColunaRetorno : unsigned char {
    Texto,
    Numero,
    Data
};

enum TColunaRetorno : int {
    crID,
    crSITUACAO,
    crCGC,
    crFORNECEDOR,
    crBANCO,
    crAGENCIA,
    crDIGITO_AGENCIA,
    crCONTA_CORRENTE,
    crDIGITO_CONTA_CORRENTE,
    crCAMPO_TOTAL,
    crNUMERO_PAGAMENTO,
    crVALOR_DOCUMENTO,
    crVALOR_PAGAMENTO,
    crTIPO_DOCUMENTO,
    crFORMA_PAGAMENTO,
    crDATA_VENCIMENTO,
    crDATA_PAGAMENTO,
    crIR1,
    crIR2,
    crIR3,
    crIR4,
    crIR5,
    crNUMERO_TITULO,
    crTIPO,
    crCODIGO_BANCO,
    crID_TITULO_PAGAR_MODALIDADE,
    crPROCESSAR,
    crAGENDAMENTO,
    crQuantidade
};

struct TDefColunaRetorno {
    const char *Nome;
    TTipoColunaRetorno Tipo;
    int Tamanho; // width of a text column; 0 otherwise
};

// The template row: name, kind and width of every column, in the window's order.
inline constexpr std::array<TDefColunaRetorno, crQuantidade> ColunasDoRetorno = {{
    {"ID", TTipoColunaRetorno::Numero, 0},
    {"SITUACAO", TTipoColunaRetorno::Texto, 26},
    {"CGC", TTipoColunaRetorno::Texto, 26},
    {"FORNECEDOR", TTipoColunaRetorno::Texto, 26},
    {"BANCO", TTipoColunaRetorno::Numero, 0},
    {"AGENCIA", TTipoColunaRetorno::Texto, 26},
    {"DIGITO_AGENCIA", TTipoColunaRetorno::Texto, 26},
    {"CONTA_CORRENTE", TTipoColunaRetorno::Numero, 0},
    {"DIGITO_CONTA_CORRENTE", TTipoColunaRetorno::Texto, 26},
    {"CAMPO_TOTAL", TTipoColunaRetorno::Texto, 51},
    {"NUMERO_PAGAMENTO", TTipoColunaRetorno::Texto, 26},
    {"VALOR_DOCUMENTO", TTipoColunaRetorno::Numero, 0},
    {"VALOR_PAGAMENTO", TTipoColunaRetorno::Numero, 0},
    {"TIPO_DOCUMENTO", TTipoColunaRetorno::Numero, 0},
    {"FORMA_PAGAMENTO", TTipoColunaRetorno::Numero, 0},
    {"DATA_VENCIMENTO", TTipoColunaRetorno::Data, 0},
    {"DATA_PAGAMENTO", TTipoColunaRetorno::Data, 0},
    {"IR1", TTipoColunaRetorno::Texto, 26},
    {"IR2", TTipoColunaRetorno::Texto, 26},
    {"IR3", TTipoColunaRetorno::Texto, 26},
    {"IR4", TTipoColunaRetorno::Texto, 26},
    {"IR5", TTipoColunaRetorno::Texto, 26},
    {"NUMERO_TITULO", TTipoColunaRetorno::Texto, 26},
    {"TIPO", TTipoColunaRetorno::Texto, 1},
    {"CODIGO_BANCO", TTipoColunaRetorno::Numero, 0},
    {"ID_TITULO_PAGAR_MODALIDADE", TTipoColunaRetorno::Numero, 0},
    {"PROCESSAR", TTipoColunaRetorno::Numero, 0},
    {"AGENDAMENTO", TTipoColunaRetorno::Numero, 0},
}};
inline const std::array<TDefColunaRetorno, crQuantidade> &ColunasRetorno()
{
    return ColunasDoRetorno;
}

// A text read as a number as the window's number columns read it: optional sign,
// digits, at most one decimal comma. Empty gives a null value; anything else raises
// EConvertError ("'x' não é um número válido").
QVariant TextoComoNumero(QStringView texto);

// What a column of a row holds.
enum class TTipoValor : unsigned char {
    Nulo,
    Inteiro,
    Real,
    Dia, // a date as its day number (days since 1899-12-30)
    Texto
};

// A row held as typed values (the texts one after the other in one buffer of the row),
// so that the window takes it without a QVariant per value. A row object is used again
// from record to record: Limpar leaves every column untouched.
class TLinhaRetorno {
public:
    TLinhaRetorno() : textos_(512) {}
    // A copy holds its texts itself: the views a row was given hold only while it is filled.
    TLinhaRetorno(const TLinhaRetorno &o)
        : celulas_(o.celulas_), tocadas_(o.tocadas_), textos_(o.textos_), usados_(o.usados_)
    {
        guardaVistas();
    }
    TLinhaRetorno &operator=(const TLinhaRetorno &o)
    {
        if (this != &o) {
            celulas_ = o.celulas_;
            tocadas_ = o.tocadas_;
            textos_ = o.textos_;
            usados_ = o.usados_;
            guardaVistas();
        }
        return *this;
    }
    void Limpar()
    {
        tocadas_ = 0;
        usados_ = 0;
    }
    // Text columns: cut to the width. Number columns: the text as a number.
    void SetText(TColunaRetorno c, QStringView texto);
    // The same without a copy for a text column: the text must hold until the row is
    // passed on or changed (a view of the record's line, a literal).
    void SetTextView(TColunaRetorno c, QStringView texto)
    {
        const TDefColunaRetorno &def = ColunasDoRetorno[size_t(c)];
        if (def.Tipo != TTipoColunaRetorno::Texto)
            return SetText(c, texto);
        Celula &v = set(c, TTipoValor::Texto);
        v.tamanho = qint32(std::min(texto.size(), qsizetype(def.Tamanho)));
        // An empty view may have no data at all: it is then held as an empty text of the row.
        v.fora = v.tamanho ? texto.utf16() : nullptr;
        v.inicio = 0;
    }
    // A number column from the text of a field (as SetText does for it).
    void SetNumberText(TColunaRetorno c, QStringView texto);
    void SetNumber(TColunaRetorno c, qint64 v) { set(c, TTipoValor::Inteiro).i = v; }
    // The column as SetText(c, NumeroComoTexto(v)) leaves it, a whole number without a text
    // of its own.
    void SetNumberAsText(TColunaRetorno c, const QVariant &v);
    void SetDouble(TColunaRetorno c, double v) { set(c, TTipoValor::Real).d = v; }
    void SetDate(TColunaRetorno c, const QDate &d);
    // The column written as empty (touched: the window's default is replaced).
    void Clear(TColunaRetorno c) { set(c, TTipoValor::Nulo); }

    // The value as a QVariant: a text QString, numbers qint64 or double, a date a QDateTime
    // (midnight, UTC), empty a null QVariant.
    QVariant Value(TColunaRetorno c) const;
    bool Touched(TColunaRetorno c) const { return (tocadas_ >> unsigned(c)) & 1u; }
    bool IsNull(TColunaRetorno c) const { return Tipo(c) == TTipoValor::Nulo; }
    // The column as it reads back: numbers without leading zeros, dates dd/mm/yyyy.
    QString AsString(TColunaRetorno c) const;
    // The same written at `destino`, at most `espaco` units of it: the units written.
    qsizetype EscreveTexto(TColunaRetorno c, char16_t *destino, qsizetype espaco) const;

    // The typed value; an untouched column is Nulo.
    TTipoValor Tipo(TColunaRetorno c) const { return Touched(c) ? celulas_[size_t(c)].tipo : TTipoValor::Nulo; }
    qint64 Inteiro(TColunaRetorno c) const { return celulas_[size_t(c)].i; }
    double Real(TColunaRetorno c) const { return celulas_[size_t(c)].d; } // Real and Dia
    // Valid until the row changes.
    QStringView Texto(TColunaRetorno c) const
    {
        const Celula &v = celulas_[size_t(c)];
        return QStringView(v.fora ? v.fora : textos_.data() + v.inicio, v.tamanho);
    }

private:
    struct Celula {
        TTipoValor tipo = TTipoValor::Nulo;
        qint32 inicio = 0, tamanho = 0; // Texto: where in textos_
        union {
            qint64 i = 0;
            double d;
            const char16_t *fora; // Texto: the caller's text (SetTextView), else null
        };
    };
    Celula &set(TColunaRetorno c, TTipoValor tipo)
    {
        tocadas_ |= 1u << unsigned(c);
        Celula &v = celulas_[size_t(c)];
        v.tipo = tipo;
        return v;
    }
    std::array<Celula, crQuantidade> celulas_{};
    static_assert(crQuantidade <= 32, "one bit a column");
    quint32 tocadas_ = 0;               // a bit per column touched
    void acrescenta(QStringView texto); // at the end of textos_
    void guardaVistas();                // the texts of SetTextView copied into textos_
    std::vector<char16_t> textos_;      // the row's texts one after the other, usados_ of them in use
    qsizetype usados_ = 0;
};

// The number as a text column shows it: integers without leading zeros.
QString NumeroComoTexto(const QVariant &v);
