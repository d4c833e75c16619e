#include "bankfiles/brcode.h"
#include <QByteArray>
#include <QList>

namespace {
struct Tag {
    int Id;
    QStringView Valor;
    qsizetype Inicio; // where the tag's id begins in the text
};

// The tags of a text; nothing when its lengths do not add up to it.
std::optional<QList<Tag>> Tags(QStringView texto)
{
    QList<Tag> tags;
    qsizetype i = 0;
    auto doisDigitos = [&](qsizetype p) {
        if (p + 2 > texto.size() || !texto[p].isDigit() || !texto[p + 1].isDigit() || texto[p].unicode() > '9' ||
            texto[p + 1].unicode() > '9')
            return -1;
        return (texto[p].unicode() - '0') * 10 + (texto[p + 1].unicode() - '0');
    };
    while (i < texto.size()) {
        const int id = doisDigitos(i), tamanho = doisDigitos(i + 2);
        if (id < 0 || tamanho < 0 || i + 4 + tamanho > texto.size())
            return std::nullopt;
        tags.append({id, texto.mid(i + 4, tamanho), i});
        i += 4 + tamanho;
    }
    return tags;
}

QStringView Valor(const QList<Tag> &tags, int id)
{
    for (const Tag &t : tags)
        if (t.Id == id)
            return t.Valor;
    return {};
}
} // namespace

QString CrcBRCode(const QString &texto)
{
    quint16 crc = 0xFFFF;
    for (const char c : texto.toUtf8()) {
        crc ^= quint16(quint8(c)) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<BRCodePix> LeBRCodePix(const QString &payload)
{
    const std::optional<QList<Tag>> tags = Tags(payload);
    // The format indicator first, the check last, over everything before its value.
    if (!tags || tags->size() < 2 || tags->first().Id != 0 || tags->first().Valor != u"01")
        return std::nullopt;
    const Tag &crc = tags->last();
    if (crc.Id != 63 || crc.Valor.size() != 4 ||
        CrcBRCode(payload.left(crc.Inicio + 4)).compare(crc.Valor, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (const Tag &conta : *tags) {
        if (conta.Id < 26 || conta.Id > 51)
            continue;
        const std::optional<QList<Tag>> sub = Tags(conta.Valor);
        if (!sub || Valor(*sub, 0).compare(u"br.gov.bcb.pix", Qt::CaseInsensitive) != 0)
            continue;
        BRCodePix pix;
        pix.Chave = Valor(*sub, 1).toString();
        pix.Url = Valor(*sub, 25).toString();
        if (pix.Chave.isEmpty() && pix.Url.isEmpty())
            return std::nullopt;
        if (const std::optional<QList<Tag>> adicionais = Tags(Valor(*tags, 62))) {
            const QStringView txid = Valor(*adicionais, 5);
            if (txid != u"***")
                pix.TxId = txid.toString();
        }
        return pix;
    }
    return std::nullopt;
}
