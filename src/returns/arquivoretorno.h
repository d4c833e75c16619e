#pragma once
// A bank return file as the readers see it: Windows-1252 text, one record a line.
// A line ends at LF or CRLF; a last line without a line end is still a line; a DOS
// end-of-file mark (Ctrl-Z) ends the file as the platform's text files end there.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// Windows-1252 bytes to text (0x80-0x9F by the code page's table; the five bytes the
// code page leaves unassigned map to the control characters of the same value).
QString DecodificaWin1252(const char *dados, qsizetype tamanho);

class TArquivoRetorno {
public:
    // The whole file; EInOutError when it cannot be opened or read.
    static TArquivoRetorno Abrir(const QString &caminho);
    // Lines of a text already in memory (tests, fuzzing).
    static TArquivoRetorno DeBytes(const QByteArray &bytes);

    TArquivoRetorno(TArquivoRetorno &&) = default;
    TArquivoRetorno &operator=(TArquivoRetorno &&) = default;
    TArquivoRetorno(const TArquivoRetorno &) = delete;
    TArquivoRetorno &operator=(const TArquivoRetorno &) = delete;

    int QuantidadeLinhas() const { return int(linhas_.size()); }
    QStringView Linha(int i) const { return linhas_[size_t(i)]; }

private:
    TArquivoRetorno() = default;
    // The lines are views into the text; moving keeps the text's buffer.
    QString texto_;
    std::vector<QStringView> linhas_;
};
