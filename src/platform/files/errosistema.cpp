#include "platform/files/errosistema.h"

#include <QIODevice>
#include <QList>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

// What a file, a folder, a device or a program started for a file can fail with.
struct ErroSistema {
    int Codigo;
    const char *Texto;
};

constexpr ErroSistema Erros[] = {
    {EPERM, "operação não permitida"},
    {ENOENT, "o arquivo ou a pasta não existe"},
    {EINTR, "a operação foi interrompida"},
    {EIO, "erro de entrada e saída no dispositivo"},
    {ENXIO, "o dispositivo ou o endereço não existe"},
    {E2BIG, "a lista de argumentos é longa demais"},
    {ENOEXEC, "o arquivo não é um programa executável"},
    {EBADF, "descritor de arquivo inválido"},
    {EAGAIN, "recurso temporariamente indisponível"},
    {ENOMEM, "memória insuficiente"},
    {EACCES, "permissão negada"},
    {EFAULT, "endereço inválido"},
    {EBUSY, "o dispositivo ou o recurso está ocupado"},
    {EEXIST, "o arquivo já existe"},
    {EXDEV, "o destino está em outro sistema de arquivos"},
    {ENODEV, "o dispositivo não existe"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {EISDIR, "é uma pasta"},
    {EINVAL, "argumento inválido"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {EMFILE, "arquivos abertos demais"},
    {ETXTBSY, "o arquivo está em uso por um programa"},
    {EFBIG, "o arquivo ficou grande demais"},
    {ENOSPC, "não há espaço livre no dispositivo"},
    {ESPIPE, "o arquivo não permite posicionar a leitura"},
    {EROFS, "o sistema de arquivos é somente de leitura"},
    {EMLINK, "ligações demais"},
    {EPIPE, "a outra ponta fechou a comunicação"},
    {ENAMETOOLONG, "o nome do arquivo é longo demais"},
    {ENOLCK, "nenhuma trava de arquivo disponível"},
    {ENOSYS, "função não implementada"},
    {ENOTEMPTY, "a pasta não está vazia"},
    {ELOOP, "ligações simbólicas demais no caminho"},
    {EOVERFLOW, "o valor é grande demais para o tipo de dado"},
    {EOPNOTSUPP, "operação não suportada"},
    {ETIMEDOUT, "o tempo de espera se esgotou"},
    {ESTALE, "a referência ao arquivo não vale mais"},
    {EDQUOT, "a cota de disco foi excedida"},
    {ECANCELED, "a operação foi cancelada"},
};

// Qt's own causes, which come with no error number.
struct ErroQt {
    const char *Original;
    const char *Texto;
};

constexpr ErroQt ErrosQt[] = {
    {"file to open is a directory", "é uma pasta"},
    {"Unknown error", "erro desconhecido"},
};

} // namespace

QString TextoErroSistema(int Codigo)
{
    for (const ErroSistema &e : Erros)
        if (e.Codigo == Codigo)
            return QString::fromUtf8(e.Texto);
    return QStringLiteral("erro %1 do sistema").arg(Codigo);
}

QString TextoErroSistema(const QString &Texto)
{
    // Every wording the text may hold: Qt's (its translation in effect, if any) and the C
    // library's. The longest first: one may hold another ("Too many open files in system").
    QList<std::pair<QString, QString>> trocas;
    for (const ErroSistema &e : Erros) {
        const QString nosso = QString::fromUtf8(e.Texto);
        trocas.append({qt_error_string(e.Codigo), nosso});
        trocas.append({QString::fromLocal8Bit(std::strerror(e.Codigo)), nosso});
    }
    for (const ErroQt &e : ErrosQt) {
        const QString nosso = QString::fromUtf8(e.Texto);
        trocas.append({QString::fromLatin1(e.Original), nosso});
        trocas.append({QIODevice::tr(e.Original), nosso});
    }
    std::stable_sort(trocas.begin(), trocas.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QString t = Texto;
    for (const auto &[original, nosso] : trocas)
        if (!original.isEmpty() && original != nosso)
            t.replace(original, nosso);
    return t;
}

QString TextoErroDispositivo(const QIODevice &Dispositivo)
{
    return TextoErroSistema(Dispositivo.errorString());
}

namespace {

QString CausaCodigo(const std::error_code &Codigo)
{
    if (Codigo.category() == std::generic_category() || Codigo.category() == std::system_category())
        return TextoErroSistema(Codigo.value());
    if (Codigo.category() == std::iostream_category())
        return QStringLiteral("erro de leitura ou gravação de arquivo");
    return QString();
}

// The names the C++ library's text-to-number conversions give their failures.
bool DeConversao(const char *What)
{
    for (const char *nome : {"stoi", "stol", "stoul", "stoll", "stoull", "stof", "stod", "stold"})
        if (std::strcmp(What, nome) == 0)
            return true;
    return false;
}

} // namespace

namespace {

QString CausaExcecao(const std::exception &E)
{
    if (dynamic_cast<const std::bad_alloc *>(&E) || dynamic_cast<const std::length_error *>(&E))
        return TextoErroSistema(ENOMEM);
    if (const auto *f = dynamic_cast<const std::filesystem::filesystem_error *>(&E)) {
        QString causa = CausaCodigo(f->code());
        if (causa.isEmpty() || f->path1().empty())
            return causa;
        return QStringLiteral("%1 (%2)").arg(causa, QFile::decodeName(f->path1().c_str()));
    }
    if (const auto *s = dynamic_cast<const std::system_error *>(&E))
        return CausaCodigo(s->code());
    if (DeConversao(E.what())) {
        if (dynamic_cast<const std::invalid_argument *>(&E))
            return QStringLiteral("o texto não é um número");
        if (dynamic_cast<const std::out_of_range *>(&E))
            return QStringLiteral("o número passa do limite do seu tipo");
    }
    if (dynamic_cast<const std::overflow_error *>(&E) || dynamic_cast<const std::underflow_error *>(&E))
        return QStringLiteral("o valor passa do limite do seu tipo");
    if (dynamic_cast<const std::range_error *>(&E))
        return QStringLiteral("o texto não pôde ser convertido");
    return QString();
}

} // namespace

QString TextoExcecaoPadrao(const std::exception &E)
{
    const QString causa = CausaExcecao(E);
    return causa.isEmpty() ? QString::fromLocal8Bit(E.what()) : causa;
}
