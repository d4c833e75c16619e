#pragma once
// One row of the host's return window (Q_Retorno), held by the readers while they fill
// it. The columns keep the kinds and widths that the window's template row gives them:
// a text is cut to its width, a number column takes a text as a number (an empty text
// leaves it empty, anything else that is not a number is a conversion error), a date
// column holds a date or nothing. Only the columns a reader touched are passed on to
// the window; the others keep what the window gives a new row.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <bitset>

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
const std::array<TDefColunaRetorno, crQuantidade> &ColunasRetorno();

// A text read as a number as the window's number columns read it: optional sign,
// digits, at most one decimal comma. Empty gives a null value; anything else raises
// EConvertError ("'x' is not a valid floating point value").
QVariant TextoComoNumero(QStringView texto);

// Texts that repeat from row to row of a run (names, agencies, digits, codes): each is
// kept once and every row shares it, instead of a copy per row. Unique texts (item
// numbers) are not given to it.
class TTextosRepetidos {
public:
    QString operator()(const QString &texto);

private:
    QSet<QString> textos_;
};

class TLinhaRetorno {
public:
    // Text columns: cut to the width. Number columns: the text as a number.
    void SetText(TColunaRetorno c, const QString &texto);
    // A text column that shares its value with the rows before it that hold the same.
    void SetText(TColunaRetorno c, const QString &texto, TTextosRepetidos &repetidos);
    // A number column from the text of a field (as SetText does for it).
    void SetNumberText(TColunaRetorno c, QStringView texto) { set(c, TextoComoNumero(texto)); }
    void SetNumber(TColunaRetorno c, qint64 v) { set(c, QVariant(v)); }
    void SetDouble(TColunaRetorno c, double v) { set(c, QVariant(v)); }
    void SetDate(TColunaRetorno c, const QDate &d);
    // The column written as empty (touched: the window's default is replaced).
    void Clear(TColunaRetorno c) { set(c, QVariant()); }

    const QVariant &Value(TColunaRetorno c) const { return valores_[size_t(c)]; }
    bool Touched(TColunaRetorno c) const { return tocadas_.test(size_t(c)); }
    bool IsNull(TColunaRetorno c) const { return valores_[size_t(c)].isNull(); }
    // The column as it reads back: numbers without leading zeros, dates dd/mm/yyyy.
    QString AsString(TColunaRetorno c) const;

private:
    void set(TColunaRetorno c, QVariant v)
    {
        valores_[size_t(c)] = std::move(v);
        tocadas_.set(size_t(c));
    }
    std::array<QVariant, crQuantidade> valores_;
    std::bitset<crQuantidade> tocadas_;
};

// The number as a text column shows it: integers without leading zeros.
QString NumeroComoTexto(const QVariant &v);
