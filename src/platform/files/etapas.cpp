#include "platform/files/etapas.h"
#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::function<void(const QString &)> &Definida()
{
    static std::function<void(const QString &)> f;
    return f;
}

// Opens the fifo (waiting for its other end), retried when a signal interrupts the wait.
int AbreFifo(const QByteArray &caminho, int modo)
{
    int fd;
    do
        fd = ::open(caminho.constData(), modo | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}
} // namespace

void DefineEtapas(std::function<void(const QString &)> etapa)
{
    Definida() = std::move(etapa);
}

void Etapa(const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    if (Definida()) {
        Definida()(n);
        return;
    }
    if (qEnvironmentVariable("KORVA_ETAPA") != n)
        return;
    const QString pasta = qEnvironmentVariable("KORVA_ETAPA_FIFO");
    if (pasta.isEmpty())
        return;
    // "segue" opened first: once the test reads "chegou" it may close its end at once.
    const int segue = AbreFifo(QFile::encodeName(pasta + QStringLiteral("/segue")), O_RDONLY);
    if (const int fd = AbreFifo(QFile::encodeName(pasta + QStringLiteral("/chegou")), O_WRONLY); fd >= 0) {
        const QByteArray linha = QByteArray(nome) + '\n';
        [[maybe_unused]] const ssize_t n = ::write(fd, linha.constData(), size_t(linha.size()));
        ::close(fd);
    }
    if (segue >= 0) {
        // Whatever the test writes, the run goes on once the fifo is closed.
        for (char c;;) {
            const ssize_t r = ::read(segue, &c, 1);
            if (r == 0 || (r < 0 && errno != EINTR))
                break;
        }
        ::close(segue);
    }
}
