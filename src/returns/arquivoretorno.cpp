#include "returns/arquivoretorno.h"
#include "platform/exceptions.h"
#include <QFile>

QString DecodificaWin1252(const char *dados, qsizetype tamanho)
{
    static const char16_t faixa80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString s(tamanho, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    for (qsizetype i = 0; i < tamanho; ++i) {
        const unsigned char b = static_cast<unsigned char>(dados[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? faixa80[b - 0x80] : char16_t(b);
    }
    return s;
}

TArquivoRetorno TArquivoRetorno::Abrir(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                              .arg(caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Erro ao ler o arquivo \"%1\": %2")
                              .arg(caminho, f.errorString()));
    return DeBytes(bytes);
}

TArquivoRetorno TArquivoRetorno::DeBytes(const QByteArray &bytes)
{
    TArquivoRetorno a;
    qsizetype fim = bytes.indexOf('\x1A');
    if (fim < 0)
        fim = bytes.size();
    a.texto_ = DecodificaWin1252(bytes.constData(), fim);
    const QStringView t(a.texto_);
    a.linhas_.reserve(size_t(fim / 242 + 1));
    qsizetype inicio = 0;
    while (inicio < t.size()) {
        qsizetype lf = t.indexOf(u'\n', inicio);
        const qsizetype proximo = lf < 0 ? t.size() : lf + 1;
        qsizetype final = lf < 0 ? t.size() : lf;
        if (final > inicio && t.at(final - 1) == u'\r')
            --final;
        a.linhas_.push_back(t.mid(inicio, final - inicio));
        inicio = proximo;
    }
    return a;
}
