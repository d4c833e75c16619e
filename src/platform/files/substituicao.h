#pragma once
// A file that replaces only what its user agreed to replace. The name is looked at when the
// user chooses it; when the new file is ready, the name must still hold that same file (or
// still nothing), else another run wrote there meanwhile and its file stays as it is.
#include <QByteArray>
#include <QString>

// What a name holds: nothing, or one file as the system knows it.
struct TArquivoNoNome {
    bool Existe = false;
    bool Regular = false; // a device or a pipe is written to, never replaced
    quint64 Dispositivo = 0;
    quint64 Inode = 0;
    qint64 Tamanho = 0;
    qint64 Modificado = 0; // nanoseconds
    bool operator==(const TArquivoNoNome &) const = default;
};

TArquivoNoNome ArquivoNoNome(const QString &Caminho);

// Puts the bytes under Caminho whole, in one step, only over Aceito: the folder is locked
// against the other runs of this program, the name looked at again and, when it holds what
// was accepted, the new file takes its place (over nothing it never replaces a file that
// came meanwhile). Aceito then becomes the file now there, which the next write may replace.
// False with the cause; Outro says the name held another file, which was left as it is.
// A name that is not a regular file (a device) is written to as it is.
bool SubstituiAceito(const QString &Caminho, const QByteArray &Bytes, TArquivoNoNome &Aceito, QString *Causa,
                     bool *Outro = nullptr);
