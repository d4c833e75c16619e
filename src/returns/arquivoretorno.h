#pragma once
// A bank return file as the readers see it: Windows-1252 text, one record a line.
// A line ends at LF, CR LF or a CR alone; a last line without a line end is still a
// line; a DOS end-of-file mark (Ctrl-Z) ends the file as the platform's text files end
// there. A UTF-8 byte-order mark at the start is dropped before any position is read.
// The count says where a Ctrl-Z stands anywhere but after the last line: there it would
// cut a record and drop the rest without a word.
//
// The file is read as the readers read it: once to count its lines, then again line
// by line. Only the line being read is held as text, so a return of a million lines
// costs no more memory than one of ten.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>

class QIODevice;

// Told every line's bytes (its end left out) while the file is counted, so that what is
// checked of all the lines costs no reading of its own.
class TObservadorLinhas {
public:
    virtual ~TObservadorLinhas() = default;
    virtual void Linha(int indice, QByteArrayView bytes) = 0;
};

// Windows-1252 bytes to text (0x80-0x9F by the code page's table; the five bytes the
// code page leaves unassigned map to the control characters of the same value).
QString DecodificaWin1252(const char *dados, qsizetype tamanho);
// The same into a text that is reused from line to line.
void DecodificaWin1252(const char *dados, qsizetype tamanho, QString &destino);

class TArquivoRetorno {
public:
    // The longest line read: the longest record any reader knows is 500 characters, and a
    // line longer than this is an EInOutError naming it, never a line held in memory.
    static constexpr qsizetype TamanhoMaximoLinha = 4096;

    // Counts the lines of the file; EInOutError when it cannot be opened or read, or has
    // a line longer than TamanhoMaximoLinha.
    static TArquivoRetorno Abrir(const QString &caminho, TObservadorLinhas *observador = nullptr);
    // Lines of a text already in memory (tests, fuzzing).
    static TArquivoRetorno DeBytes(const QByteArray &bytes, TObservadorLinhas *observador = nullptr);

    TArquivoRetorno(TArquivoRetorno &&) noexcept;
    TArquivoRetorno &operator=(TArquivoRetorno &&) noexcept;
    ~TArquivoRetorno();

    int QuantidadeLinhas() const { return linhas_; }
    // What the count saw of the bytes: the first line holding a NUL byte (-1: none), and
    // whether the file is UTF-16 text (its byte-order mark, or a NUL beside every
    // character of the first line), which no bank writes.
    int LinhaComNulo() const { return nulo_; }
    bool Utf16() const { return utf16_; }
    // A Ctrl-Z within a line, or one after which more of the file follows: its line (from
    // 0; -1 when there is none), its position in that line (from 1), and whether nothing
    // but end marks and line ends follow it (then it may stand right after a whole record).
    int LinhaComCtrlZ() const { return ctrlZLinha_; }
    int PosicaoCtrlZ() const { return ctrlZPosicao_; }
    bool CtrlZNoFim() const { return ctrlZFinal_; }
    // Line i (from 0, less than QuantidadeLinhas()). The view holds until the next call.
    // Lines are read in order; asking for an earlier line reads the file again from its
    // start. A file that has become shorter since it was counted gives empty lines;
    // one that can no longer be opened or read raises EInOutError.
    QStringView Linha(int i) const;

private:
    TArquivoRetorno() = default;
    struct Leitura;
    QString caminho_;
    QByteArray bytes_; // DeBytes
    bool memoria_ = false;
    int linhas_ = 0;
    int nulo_ = -1;
    bool utf16_ = false;
    int ctrlZLinha_ = -1;
    int ctrlZPosicao_ = 0;
    bool ctrlZFinal_ = false;
    void Contar(Leitura &contagem, TObservadorLinhas *observador);
    // Where the reading stands; reading a line is no change of the file.
    mutable std::unique_ptr<Leitura> leitura_;
};
