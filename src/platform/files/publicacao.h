#pragma once
// A file that other programs take from a folder as soon as it has its name there (a bank's
// transfer program): written hidden beside that name, it gets the name in one step, once
// whatever records it has been committed. A writer that dies on the way leaves the hidden
// file, which the next look at the folder settles: given its name when its record was
// committed, removed when it was not.
#include <QString>
#include <QStringList>
#include <functional>

// The hidden file of the name a file is to have, for the record key that owns it:
// "." + file name + "." + key + ".parcial", in the same folder.
QString NomeOculto(const QString &destino, qint64 chave);

// A file without a name in the folder, gone with its descriptor whatever ends the process;
// -1 with errno where the file system has none (CriaOculto serves then).
int CriaSemNome(const QString &pasta);
// The file without a name, locked, under the hidden name (never over an existing file), and
// that name made durable. false with the cause.
bool NomeiaOculto(int fd, const QString &oculto, QString *causa);

// Creates the hidden file (never over an existing one) and locks it for as long as the
// returned descriptor stays open: a locked hidden file is one whose writer is at work.
// -1 with errno set when it cannot.
int CriaOculto(const QString &oculto);

// The hidden file under its name, in one step and never over another file, and that name
// made durable. false with the cause.
bool PublicaOculto(const QString &oculto, const QString &destino, QString *causa);

// The folder's entries made durable (a file created, renamed or removed there).
void SincronizaPasta(const QString &pasta);
// What fd holds made durable (a file's data, a folder's entries): 0, or -1 with errno. Every
// sync of a file that is to be published goes here, so a test can cut the power at any one.
int SincronizaDescritor(int fd);
// The test's own sync (null: fsync).
void DefineSincronizacao(std::function<int(int fd)> sincroniza);

// The hidden files of the folder whose writers are gone: registrado(key, name) says whether
// the record of that key was committed with that file; such a file gets its name, any other
// is removed. What was done, one line each ("PG171200.REM publicado", ...), a file that
// could not be settled with its cause.
QStringList AcertaOcultos(const QString &pasta,
                          const std::function<bool(qint64 chave, const QString &destino)> &registrado);
