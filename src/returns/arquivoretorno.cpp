#include "returns/arquivoretorno.h"
#include "platform/files/errosistema.h"
#include "platform/exceptions.h"
#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
const char16_t faixa80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr qint64 TamanhoBloco = 1 << 16;

// Where the first LF, CR or end-of-file mark stands in the n bytes at p (n when none does):
// one pass over the line, sixteen bytes at a time, where one search per end cost two.
qsizetype FimDeLinha(const char *p, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), cz = _mm_set1_epi8('\x1A');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i achados =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, cz));
        if (const int m = _mm_movemask_epi8(achados))
            return i + __builtin_ctz(unsigned(m));
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\n' || p[i] == '\r' || p[i] == '\x1A')
            return i;
    return n;
}
} // namespace

static_assert(TArquivoRetorno::TamanhoMaximoLinha < TamanhoBloco, "a line is refused within one block");

void DecodificaWin1252(const char *dados, qsizetype tamanho, QString &destino)
{
    // Latin-1 first (Qt's widening, into the text's own buffer when it has room); the bytes
    // 0x80-0x9F, rare in a bank file, are then put right by the code page's table. Eight
    // bytes at a time tell whether a line has any byte from 0x80 at all.
    destino = QLatin1StringView(dados, tamanho);
    quint64 altos = 0;
    qsizetype i = 0;
    for (; i + 8 <= tamanho; i += 8) {
        quint64 w;
        std::memcpy(&w, dados + i, 8);
        altos |= w;
    }
    for (; i < tamanho; ++i)
        altos |= quint64(static_cast<unsigned char>(dados[i]));
    if (!(altos & 0x8080808080808080ull))
        return;
    char16_t *out = reinterpret_cast<char16_t *>(destino.data());
    const auto *in = reinterpret_cast<const unsigned char *>(dados);
    for (qsizetype k = 0; k < tamanho; ++k)
        if (in[k] >= 0x80 && in[k] < 0xA0)
            out[k] = faixa80[in[k] - 0x80];
}

QString DecodificaWin1252(const char *dados, qsizetype tamanho)
{
    QString s;
    DecodificaWin1252(dados, tamanho, s);
    return s;
}

// One reading of the file from its start.
struct TArquivoRetorno::Leitura {
    QString caminho;
    std::unique_ptr<QIODevice> origem;
    QByteArray bloco; // read and not yet cut into lines from pos on
    qsizetype pos = 0;
    bool fim = false; // end of the file or its end-of-file mark
    int atual = -1;   // the line in bytes
    int decodificada = -1;
    QByteArray bytes;
    QString linha;

    // From the file, or from the bytes when there are some.
    Leitura(const QString &c, const QByteArray *dados) : caminho(c)
    {
        if (dados) {
            auto b = std::make_unique<QBuffer>();
            b->setData(*dados);
            b->open(QIODevice::ReadOnly);
            origem = std::move(b);
            return;
        }
        auto f = std::make_unique<QFile>(c);
        if (!f->open(QIODevice::ReadOnly))
            throw EInOutError(
                QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(c, TextoErroDispositivo(*f)));
        origem = std::move(f);
    }

    bool Encher()
    {
        bloco.resize(TamanhoBloco);
        const qint64 lidos = origem->read(bloco.data(), TamanhoBloco);
        if (lidos < 0)
            throw EInOutError(
                QStringLiteral("Erro ao ler o arquivo \"%1\": %2").arg(caminho, TextoErroDispositivo(*origem)));
        bloco.resize(lidos);
        pos = 0;
        fim = lidos == 0;
        return !fim;
    }

    // The next line's bytes, without its end, in dados/tamanho (valid until the next call);
    // false when the file has no more lines. A line ends at LF, CR LF or a CR alone; a
    // UTF-8 byte-order mark before the first line is no part of it.
    bool Proxima()
    {
        bytes.resize(0);
        dados = nullptr;
        tamanho = 0;
        bool consumido = false, partida = false;
        while (!fim) {
            if (pos == bloco.size()) {
                if (dados) {
                    // A line that goes on in the next block is put together in bytes.
                    bytes.append(dados, tamanho);
                    partida = true;
                    dados = nullptr;
                }
                if (!Encher())
                    break;
            }
            if (inicioArquivo) {
                // The mark may only be whole once three bytes are at hand.
                if (bloco.size() - pos < 3 && !origem->atEnd()) {
                    bloco.remove(0, pos);
                    pos = 0;
                    const QByteArray mais = origem->read(3 - bloco.size());
                    if (mais.isEmpty() && !origem->atEnd())
                        throw EInOutError(QStringLiteral("Erro ao ler o arquivo \"%1\": %2")
                                              .arg(caminho, TextoErroDispositivo(*origem)));
                    bloco.append(mais);
                    continue;
                }
                inicioArquivo = false;
                if (QByteArrayView(bloco).sliced(pos).startsWith("\xEF\xBB\xBF"))
                    pos += 3;
                continue;
            }
            if (depoisDeCR) {
                depoisDeCR = false;
                if (bloco.at(pos) == '\n') {
                    ++pos;
                    continue;
                }
            }
            const char *inicio = bloco.constData() + pos;
            const qsizetype resta = bloco.size() - pos;
            const qsizetype limite = FimDeLinha(inicio, resta);
            if (partida) {
                bytes.append(inicio, limite);
            } else {
                dados = inicio;
                tamanho = limite;
            }
            pos += limite;
            // A line longer than any record is no bank file's: refused as soon as it is
            // seen, before a file without line ends is read into memory.
            if ((partida ? bytes.size() : tamanho) > TArquivoRetorno::TamanhoMaximoLinha)
                throw EInOutError(QStringLiteral("A linha %1 do arquivo \"%2\" tem mais de %3 caracteres: "
                                                 "não é um arquivo de retorno.")
                                      .arg(lidas + 1)
                                      .arg(caminho)
                                      .arg(TArquivoRetorno::TamanhoMaximoLinha));
            consumido = consumido || limite > 0;
            if (limite == resta)
                continue;
            const char fimLinha = inicio[limite];
            if (fimLinha == '\x1A') {
                fim = true;
                marca = true;
                antesDaMarca = partida ? bytes.size() : tamanho;
                break;
            }
            ++pos;
            consumido = true;
            depoisDeCR = fimLinha == '\r';
            break;
        }
        if (partida || !dados) {
            dados = bytes.constData();
            tamanho = bytes.size();
        }
        if (consumido)
            ++lidas;
        return consumido;
    }
    // Whether only end marks and line ends follow the Ctrl-Z that ended the reading.
    bool SoMarcasDepois()
    {
        auto soMarcas = [](const char *p, qsizetype n) {
            for (qsizetype i = 0; i < n; ++i)
                if (p[i] != '\x1A' && p[i] != '\r' && p[i] != '\n')
                    return false;
            return true;
        };
        if (!soMarcas(bloco.constData() + pos + 1, bloco.size() - pos - 1))
            return false;
        while (Encher())
            if (!soMarcas(bloco.constData(), bloco.size()))
                return false;
        return true;
    }
    bool marca = false;         // the reading ended at a Ctrl-Z
    qsizetype antesDaMarca = 0; // the bytes of its line before it
    int lidas = 0;              // lines read so far
    const char *dados = nullptr;
    qsizetype tamanho = 0;
    bool inicioArquivo = true;
    bool depoisDeCR = false; // an LF right after is the same line end
};

TArquivoRetorno::TArquivoRetorno(TArquivoRetorno &&) noexcept = default;
TArquivoRetorno &TArquivoRetorno::operator=(TArquivoRetorno &&) noexcept = default;
TArquivoRetorno::~TArquivoRetorno() = default;

namespace {
// Two bytes to a character, the first or the second of each pair a NUL: UTF-16 as the
// platform writes it, with or without its byte-order mark.
bool PareceUtf16(const char *p, qsizetype n)
{
    if (n >= 2 && ((p[0] == '\xFF' && p[1] == '\xFE') || (p[0] == '\xFE' && p[1] == '\xFF')))
        return true;
    if (n < 2)
        return false;
    bool pares = true, impares = true;
    for (qsizetype i = 0; i < n; ++i)
        (i % 2 ? impares : pares) &= p[i] == '\0';
    return pares || impares;
}
} // namespace

void TArquivoRetorno::Contar(Leitura &contagem, TObservadorLinhas *observador)
{
    while (contagem.Proxima()) {
        if (linhas_ == 0)
            utf16_ = PareceUtf16(contagem.dados, contagem.tamanho);
        if (nulo_ < 0 && contagem.tamanho > 0 && std::memchr(contagem.dados, 0, size_t(contagem.tamanho)))
            nulo_ = linhas_;
        if (observador)
            observador->Linha(linhas_, QByteArrayView(contagem.dados, contagem.tamanho));
        ++linhas_;
    }
    // A Ctrl-Z is the file's end only where it ends it: after the last line end, with
    // nothing after it but more of the same.
    if (contagem.marca) {
        const bool final = contagem.SoMarcasDepois();
        if (contagem.antesDaMarca > 0) {
            ctrlZLinha_ = linhas_ - 1;
            ctrlZPosicao_ = int(contagem.antesDaMarca) + 1;
            ctrlZFinal_ = final;
        } else if (!final) {
            ctrlZLinha_ = linhas_;
            ctrlZPosicao_ = 1;
        }
    }
}

TArquivoRetorno TArquivoRetorno::Abrir(const QString &caminho, TObservadorLinhas *observador)
{
    TArquivoRetorno a;
    a.caminho_ = caminho;
    Leitura contagem(caminho, nullptr);
    a.Contar(contagem, observador);
    return a;
}

TArquivoRetorno TArquivoRetorno::DeBytes(const QByteArray &bytes, TObservadorLinhas *observador)
{
    TArquivoRetorno a;
    a.bytes_ = bytes;
    a.memoria_ = true;
    Leitura contagem({}, &bytes);
    a.Contar(contagem, observador);
    return a;
}

QStringView TArquivoRetorno::Linha(int i) const
{
    if (leitura_ && i < leitura_->atual)
        leitura_.reset();
    if (!leitura_)
        leitura_ = std::make_unique<Leitura>(caminho_, memoria_ ? &bytes_ : nullptr);
    Leitura &l = *leitura_;
    while (l.atual < i) {
        if (!l.Proxima())
            l.tamanho = 0;
        ++l.atual;
    }
    if (l.decodificada != l.atual) {
        DecodificaWin1252(l.dados, l.tamanho, l.linha);
        l.decodificada = l.atual;
    }
    return l.linha;
}
