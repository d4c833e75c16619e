#pragma once
// Windows-1252, the character set of bank files and of the host's database texts.
#include <QByteArray>
#include <QString>

namespace Win1252 {

// Raises EConvertError naming the first character that Windows-1252 cannot hold
// (and its position), so that no file is written with a character silently replaced.
QByteArray Encode(const QString &text);
// True when every character of text can be encoded.
bool CanEncode(const QString &text);
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character; they decode to the C1
// control of the same number, as Windows itself does, so nothing read is lost.
QString Decode(const QByteArray &bytes);

} // namespace Win1252
