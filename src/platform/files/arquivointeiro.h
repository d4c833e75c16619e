#pragma once
// An output file written whole or not at all.
#include <QByteArray>
#include <QString>

// Writes the bytes to the path: under a temporary name in the same folder, synced, then put
// over the path in one step, so the path holds either what it held before or all of the new
// bytes, never a part (a full disk, a kill). A path that is not a regular file (a terminal,
// a pipe) is written directly. false with the cause when the file could not be written.
bool GravaArquivoInteiro(const QString &Caminho, const QByteArray &Bytes, QString *Causa = nullptr);
