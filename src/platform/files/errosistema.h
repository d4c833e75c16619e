#pragma once
// The operating system's reasons in the session's language. The C library and Qt tell an
// error number in English ("Not a directory"), or in Qt's translation for a few; every
// message the user reads shows the cause through here instead.
#include <QString>

#include <exception>

class QIODevice;

// The error number's text: "permissão negada". A number without a text of its own is
// named by its number, never in English.
QString TextoErroSistema(int Codigo);

// A cause as Qt or the C library worded it (QFile::errorString(), strerror): the system's
// texts in it given in Portuguese, the rest as it was.
QString TextoErroSistema(const QString &Texto);

// Why the device's last operation failed, in Portuguese.
QString TextoErroDispositivo(const QIODevice &Dispositivo);

// What a standard library exception says failed, in Portuguese: memory, a system or file
// call by its error number (with the file), a text that is no number or a number past its
// type's limit. What only a programming mistake raises keeps its own text.
QString TextoExcecaoPadrao(const std::exception &E);
