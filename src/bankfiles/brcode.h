#pragma once
// The payload of a PIX QR code (the BR Code, EMV tags of two digits, a length of two
// digits and the value): what a remittance's PIX fields take from it.
#include <QString>
#include <optional>

struct BRCodePix {
    QString Chave; // the payee's key (a static code)
    QString Url;   // where the payment's data lies (a dynamic code), without its scheme
    QString TxId;  // the transaction's identifier; empty when the code carries "***"
};

// The PIX data of a payload; nothing when it is no BR Code of a PIX payment: tags that do
// not add up, no PIX account template with a key or URL, or a check (CRC16) that fails.
std::optional<BRCodePix> LeBRCodePix(const QString &payload);

// The CRC16 of a BR Code (CCITT, polynomial 1021, start FFFF) over the given text, as
// four capital hexadecimal digits.
QString CrcBRCode(const QString &texto);
