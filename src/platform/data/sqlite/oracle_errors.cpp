// SQLite's refusals in the words their readers expect: the Oracle error code a caller of
// the host looks for, and the cause in Portuguese, the file named where a file failed.
#include "oracle_functions.h"
#include "oracle_sqlite.h"
#include "../../exceptions.h"
#include "../../files/errosistema.h"
#include <sqlite3.h>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <optional>
#include <sys/statvfs.h>
#include <vector>

namespace {

// SQLite's English causes in Portuguese, by the form each message takes; \1 is what the
// message names (a table, a column, a token). A message of no form here is kept out.
struct FormaCausa {
    const char *forma;
    const char *ora;
    const char *causa;
};
constexpr FormaCausa kFormas[] = {
    {"^no such table: (.+)$", "ORA-00942: a tabela ou visão não existe", "a tabela %1 não existe"},
    {"^unknown database (.+)$", "ORA-00942: a tabela ou visão não existe", "o esquema %1 não existe"},
    {"^no such column: (.+)$", "ORA-00904: identificador inválido", "a coluna %1 não existe"},
    {"^no such function: (.+)$", "ORA-00904: identificador inválido", "a função %1 não existe"},
    {"^wrong number of arguments to function (.+)$", "ORA-00909: número de argumentos inválido",
     "número errado de argumentos na função %1"},
    {"^UNIQUE constraint failed: (.+)$", "ORA-00001: restrição exclusiva violada", "valor repetido em %1"},
    {"PRIMARY KEY(.*)$", "ORA-00001: restrição exclusiva violada", "valor repetido na chave primária%1"},
    {"^NOT NULL constraint failed: (.+)$", "ORA-01400: não é possível inserir NULL", "%1 não pode ficar vazio"},
    {"^FOREIGN KEY constraint failed()$", "ORA-02291: restrição de integridade violada",
     "o registro relacionado não existe ou ainda é usado%1"},
    {"^CHECK constraint failed: (.+)$", "ORA-02290: restrição de verificação violada", "a regra %1 não foi cumprida"},
    {"^(?:table|index|view|trigger) (.+) already exists$", "ORA-00955: o nome já é usado por um objeto existente",
     "%1 já existe"},
    {"^near (.+): syntax error$", "ORA-00900: comando SQL inválido", "erro de sintaxe perto de %1"},
    {"syntax error()", "ORA-00900: comando SQL inválido", "erro de sintaxe%1"},
    {"^incomplete input()$", "ORA-00900: comando SQL inválido", "o comando está incompleto%1"},
    {"^unrecognized token: (.+)$", "ORA-00911: caractere inválido", "símbolo não reconhecido: %1"},
};

// The file of the handle, or empty for a database in memory.
QString ArquivoDe(sqlite3 *Db)
{
    const char *f = Db ? sqlite3_db_filename(Db, "main") : nullptr;
    return f && *f ? QString::fromUtf8(f) : QString();
}

// The file as the user is told it: the sequence store beside a base is a file of its own
// ("BASE-seq").
QString ComoArquivo(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return QStringLiteral("a base em memória");
    if (arquivo.endsWith(QLatin1String("-seq")))
        return QStringLiteral("o arquivo de sequências ") + arquivo;
    return QStringLiteral("a base ") + arquivo;
}

bool EmSistemaSomenteLeitura(const QByteArray &caminho)
{
    struct statvfs s {};
    return ::statvfs(caminho.constData(), &s) == 0 && (s.f_flag & ST_RDONLY) != 0;
}

// Whether the file, one of its side files or its folder is on a read-only file system:
// SQLite then opens the file for reading, and the cause it keeps is that of its last try
// (a side file that is not there). The cause, naming a side file that alone is there.
std::optional<QString> SomenteLeitura(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return std::nullopt;
    const QString sistema = TextoErroSistema(EROFS);
    const QByteArray f = QFile::encodeName(arquivo);
    const qsizetype barra = f.lastIndexOf('/');
    if (EmSistemaSomenteLeitura(f) ||
        EmSistemaSomenteLeitura(barra < 0        ? QByteArray(".")
                                    : barra == 0 ? QByteArray("/")
                                                 : f.left(barra)))
        return sistema;
    for (const QByteArray &lado : {f + "-wal", f + "-shm"})
        if (EmSistemaSomenteLeitura(lado))
            return QStringLiteral("%1 (%2)").arg(sistema, QFile::decodeName(lado));
    return std::nullopt;
}

bool FalhaDeArquivo(int primary)
{
    switch (primary) {
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM: return true;
    default: return false;
    }
}

} // namespace

QString OracleErrorText(int rc, const QString &msg)
{
    if (msg.startsWith(QLatin1String("ORA-")) || msg.startsWith(QLatin1String("PLS-")))
        return msg;
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return QStringLiteral("ORA-00054: recurso ocupado: outra sessão tem a base travada e a espera terminou");
    // Compiled once a thread: a pattern is matched by one thread at a time.
    static thread_local const std::vector<QRegularExpression> formas = [] {
        std::vector<QRegularExpression> v;
        for (const FormaCausa &f : kFormas)
            v.emplace_back(QString::fromUtf8(f.forma));
        return v;
    }();
    for (size_t i = 0; i < std::size(kFormas); ++i) {
        const QRegularExpressionMatch m = formas[i].match(msg);
        if (m.hasMatch())
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kFormas[i].ora),
                                                 QString::fromUtf8(kFormas[i].causa).arg(m.captured(1)));
    }
    // SQLite's generic English for the code says only its kind; any other message is words
    // of the schema's own (a trigger's refusal) and stays as written.
    if (msg.isEmpty() || msg == QLatin1String(sqlite3_errstr(rc)) || msg == QLatin1String(sqlite3_errstr(primary)))
        return QStringLiteral("ORA-00600: erro interno da base de dados: %1").arg(CausaCodigo(rc));
    return QStringLiteral("ORA-00600: %1").arg(msg);
}

QString OracleErrorText(sqlite3 *Db, int rc)
{
    const QString msg = QString::fromUtf8(Db ? sqlite3_errmsg(Db) : "out of memory");
    const int primary = rc & 0xff;
    const QString arquivo = ArquivoDe(Db);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return QStringLiteral("ORA-00054: recurso ocupado: outra sessão trava %1 e a espera terminou")
            .arg(ComoArquivo(arquivo));
    if (FalhaDeArquivo(primary))
        return QStringLiteral("ORA-00600: não foi possível usar %1: %2").arg(ComoArquivo(arquivo), CausaSqlite(Db, rc));
    return OracleErrorText(rc, msg);
}

void OracleExec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        // A message of the statement's own (a name, a token) is in err; a file's failure is
        // told by the handle, which names the file.
        throw EDatabaseError(FalhaDeArquivo(rc & 0xff) || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED
                                 ? OracleErrorText(db, rc)
                                 : OracleErrorText(rc, msg));
    }
}

QString CausaSqlite(sqlite3 *Db, int Codigo, const QString &Arquivo)
{
    if (!Db)
        return TextoErroSistema(ENOMEM);
    const int primary = Codigo & 0xff;
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_IOERR || primary == SQLITE_PERM)
        if (const std::optional<QString> so = SomenteLeitura(Arquivo.isEmpty() ? ArquivoDe(Db) : Arquivo))
            return *so;
    if (const int sistema = sqlite3_system_errno(Db))
        return TextoErroSistema(sistema);
    return CausaCodigo(Codigo);
}

QString CausaCodigo(int Codigo)
{
    switch (Codigo & 0xff) {
    case SQLITE_CANTOPEN: return QStringLiteral("o arquivo não pôde ser aberto");
    case SQLITE_NOTADB: return QStringLiteral("o arquivo não é uma base de dados");
    case SQLITE_CORRUPT: return QStringLiteral("o arquivo da base está danificado");
    case SQLITE_READONLY: return QStringLiteral("a base só pode ser lida");
    case SQLITE_PERM: return TextoErroSistema(EACCES);
    case SQLITE_FULL: return TextoErroSistema(ENOSPC);
    case SQLITE_IOERR: return TextoErroSistema(EIO);
    case SQLITE_NOMEM: return TextoErroSistema(ENOMEM);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("outra sessão tem a base travada");
    case SQLITE_TOOBIG: return QStringLiteral("o valor é grande demais");
    case SQLITE_RANGE: return QStringLiteral("parâmetro fora da faixa do comando");
    case SQLITE_MISMATCH: return QStringLiteral("tipo de dado incompatível");
    case SQLITE_CONSTRAINT: return QStringLiteral("uma restrição da tabela foi violada");
    case SQLITE_INTERRUPT: return QStringLiteral("a operação foi interrompida");
    case SQLITE_MISUSE: return QStringLiteral("a base foi usada fora de ordem");
    case SQLITE_ERROR: return QStringLiteral("o comando falhou");
    default: return QStringLiteral("erro %1 da base de dados").arg(Codigo);
    }
}

QString OraComandoInvalido()
{
    return QStringLiteral("ORA-00900: comando SQL inválido");
}

QString OraNumeroInvalido()
{
    return QStringLiteral("ORA-01722: número inválido");
}

QString OraLiteralForaDoFormato()
{
    return QStringLiteral("ORA-01861: o literal não corresponde à string de formato");
}

QString OraNaoDeclarado(const QString &Nome)
{
    return QStringLiteral("ORA-06550: PLS-00201: o identificador '%1' deve ser declarado").arg(Nome);
}

QString OraArgumentosErrados(const QString &Rotina)
{
    return QStringLiteral("ORA-06550: PLS-00306: número incorreto de tipos de argumentos na chamada para '%1'")
        .arg(Rotina);
}

QString OraRotinaFalhou(const QString &Rotina, const std::exception &Falha)
{
    return QStringLiteral("ORA-06512: %1: %2").arg(Rotina, TextoExcecaoPadrao(Falha));
}
