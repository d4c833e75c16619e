#include "host_database.h"
#include "platform/files/errosistema.h"
#include "platform/files/etapas.h"
#include "host_routines.h"
#include "platform/exceptions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace {
// A numeric setting: unset or empty keeps the default; anything but a whole number
// from 1 to Maximo is an error that names the setting.
int NumericSetting(const char *name, int maximum, int fallback)
{
    const QString text = qEnvironmentVariable(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > maximum || text.trimmed().startsWith(u'+'))
        throw EConvertError(
            QStringLiteral("%1: '%2' não é um número inteiro de 1 a %3").arg(QLatin1String(name), text).arg(maximum));
    return value;
}
} // namespace

HostSettings HostSettings::FromEnvironment()
{
    HostSettings s;
    const QByteArray pw = qgetenv("KORVA_DB_PASSWORD");
    if (!pw.isEmpty())
        s.Password = QString::fromUtf8(pw);
    // A company code is a NUMBER(5); the languages are 1 to 3.
    s.Company = NumericSetting("KORVA_COMPANY", 99999, s.Company);
    s.Language = NumericSetting("KORVA_LANGUAGE", 3, s.Language);
    return s;
}

QString HostDatabase::SchemaDir()
{
    return QStringLiteral(KORVA_HOST_DB_DIR);
}

static QStringList sqlFiles(const QString &dir)
{
    QStringList out;
    const QDir d(dir);
    for (const QString &f : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.append(d.filePath(f));
    return out;
}

QStringList HostDatabase::SchemaFiles()
{
    return sqlFiles(SchemaDir());
}
QStringList HostDatabase::DemoFiles()
{
    return sqlFiles(SchemaDir() + QStringLiteral("/demo"));
}

static QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("não foi possível ler %1: %2").arg(path, TextoErroDispositivo(f)));
    return QString::fromUtf8(f.readAll());
}

std::unique_ptr<HostDatabase> HostDatabase::Open(const QString &file, const HostSettings &settings, bool demo)
{
    return OpenFile(file, settings, true, demo);
}

std::unique_ptr<HostDatabase> HostDatabase::OpenExisting(const QString &file, const HostSettings &settings)
{
    return OpenFile(file, settings, false, false);
}

namespace {
OracleSqliteOptions SessionOptions(const HostSettings &settings, std::shared_ptr<OracleRoutines> routines)
{
    OracleSqliteOptions o;
    o.User = settings.User;
    o.Routines = std::move(routines);
    // Another korva-host run on the same file may hold the lock for a whole remittance.
    o.BusyTimeoutMs = 60000;
    return o;
}
} // namespace

namespace {
// Whether an SQLite file holds the host's schema, asked through a read-only connection
// (uri: a file: URI, its options included).
bool HoldsHostSchema(const QByteArray &uri, QString &error)
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool found = false;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 60000);
        sqlite3_stmt *st = nullptr;
        rc = sqlite3_prepare_v2(db,
                                "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'KORVA.KORVA_SESSION' COLLATE NOCASE",
                                -1, &st, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            found = sqlite3_column_int64(st, 0) > 0;
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
    }
    if (rc != SQLITE_OK)
        error = CausaSqlite(db, rc);
    sqlite3_close(db);
    return found;
}
} // namespace

// Why a file that is there and not empty is not the host's database (empty when it
// is), found without writing a byte to it or beside it where it is not.
QString HostDatabase::NotAHostDatabase(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return TextoErroDispositivo(f);
    const QByteArray header = f.read(100);
    f.close();
    if (!header.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return QStringLiteral("não é uma base do host korva (não é um arquivo de base SQLite)");
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    QString error;
    // First as a file that cannot change: no lock, no log, nothing written.
    if (HoldsHostSchema(uri + "?immutable=1", error))
        return {};
    // A file in write-ahead-log mode may hold its schema in the log still: only then is
    // the log read, the way every session of the host reads it.
    const bool wal = header.size() >= 20 && header[18] == 2 && header[19] == 2;
    error.clear();
    // Without a log there is nothing more to read; a read-only reader of one makes the
    // shared-memory index it cannot remove, which goes again when it was not there before.
    const QString log = file + QStringLiteral("-wal"), indice = file + QStringLiteral("-shm");
    if (wal && QFileInfo(log).size() > 0) {
        const bool indiceAntes = QFileInfo::exists(indice);
        const bool temEsquema = HoldsHostSchema(uri + "?mode=ro", error);
        Etapa("base.reconhecida");
        // The host's base keeps its index: the session opens it next, and another run may
        // have opened the base meanwhile and be using it (an index removed under a run
        // splits the log between two indexes).
        if (temEsquema)
            return {};
        if (!indiceAntes)
            QFile::remove(indice);
    }
    if (!error.isEmpty())
        return QStringLiteral("não é uma base do host korva (%1)").arg(error);
    return QStringLiteral("não é uma base do host korva (sem a estrutura do host)");
}

std::unique_ptr<HostDatabase> HostDatabase::OpenFile(const QString &file, const HostSettings &settings, bool create,
                                                     bool demo)
{
    const QFileInfo info(file);
    const bool novo = !info.exists() || (info.isFile() && info.size() == 0);
    if (novo && !create)
        throw EDatabaseError(QStringLiteral("%1: %2; korva-host demo ou --create cria uma")
                                 .arg(file,
                                      info.exists() ? QStringLiteral("o arquivo da base está vazio")
                                                    : QStringLiteral("o arquivo da base não existe")));
    // Recognised before anything is written: another program's file is left as it is.
    if (!novo)
        if (const QString why = NotAHostDatabase(file); !why.isEmpty())
            throw EDatabaseError(QStringLiteral("%1: %2").arg(file, why));
    std::unique_ptr<HostDatabase> h(new HostDatabase);
    h->file_ = file;
    h->settings_ = settings;
    h->routines_ = std::make_shared<OracleRoutines>();
    RegisterHostRoutines(*h->routines_);
    try {
        h->session_ = OpenOracleSqlite(file, SessionOptions(settings, h->routines_));
        const SqlResult known = h->session_->Execute(
            QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'KORVA.KORVA_SESSION' COLLATE NOCASE"));
        if (known.Rows.value(0).value(0).toLongLong() == 0) {
            // Only a file that held nothing gets the schema: anything else may be a
            // damaged host database whose batches must not be made again.
            if (!novo)
                throw EDatabaseError(QStringLiteral("não é uma base do host korva (sem a estrutura do host)"));
            QStringList files = SchemaFiles();
            if (demo)
                files += DemoFiles();
            for (const QString &f : files) {
                try {
                    h->session_->ExecuteScript(readFile(f));
                } catch (const EDatabaseError &e) {
                    throw EDatabaseError(QStringLiteral("%1: %2").arg(QFileInfo(f).fileName(), e.Message));
                }
            }
            h->created_ = true;
        }
        h->SetUpSession(*h->session_);
    } catch (const EDatabaseError &e) {
        if (e.Message.contains(file))
            throw;
        throw EDatabaseError(QStringLiteral("%1: %2").arg(file, e.Message));
    }
    return h;
}

// What the host's own login does: the session's conventions and company.
void HostDatabase::SetUpSession(OracleSqliteConnection &s) const
{
    s.Execute(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    s.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"),
              {{QStringLiteral("empresa"), ftFloat, double(settings_.Company)}});
}

std::shared_ptr<OracleSqliteConnection> HostDatabase::OpenSession() const
{
    auto s = OpenOracleSqlite(file_, SessionOptions(settings_, routines_));
    SetUpSession(*s);
    return s;
}

QList<QPair<QString, QString>> HostDatabase::HandOverParameters() const
{
    QList<QPair<QString, QString>> p;
    p.append({QStringLiteral("SERVER NAME"), settings_.ServerName});
    p.append({QStringLiteral("USER NAME"), settings_.User});
    if (!settings_.Password.isEmpty())
        p.append({QStringLiteral("PASSWORD"), settings_.Password});
    p.append({QStringLiteral("DEFAULT COMPANY"), QString::number(settings_.Company)});
    p.append({QStringLiteral("LANGUAGE"), QString::number(settings_.Language)});
    return p;
}

void HostDatabase::WriteHandOver()
{
    // Rows a run of old left committed go first, in a commit of their own: the hand-over
    // itself is never committed.
    const QString hand = QStringLiteral("korva.korva_session WHERE name LIKE '*BDE*%'");
    if (session_->Execute(QStringLiteral("SELECT COUNT(*) FROM ") + hand).Rows[0][0].toLongLong() > 0) {
        session_->Execute(QStringLiteral("DELETE ") + hand);
        session_->Commit();
    }
    int order = 0;
    for (const auto &p : HandOverParameters()) {
        // The password travels under a parameter name the statement trace keeps secret.
        const QString value = p.first == QLatin1String("PASSWORD") ? QStringLiteral("senha") : QStringLiteral("valor");
        session_->Execute(
            QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES (:name, :%1, :ordem)")
                .arg(value),
            {{QStringLiteral("name"), ftString, QStringLiteral("*BDE*") + p.first},
             {value, ftString, p.second},
             {QStringLiteral("ordem"), ftInteger, ++order}});
    }
}

void HostDatabase::HandOver(const std::function<void()> &dbsync)
{
    WriteHandOver();
    // Whatever the library did with them, the rows go with the transaction they were
    // written in: nothing of them reaches the file, the password least of all.
    try {
        dbsync();
    } catch (...) {
        session_->Rollback();
        throw;
    }
    session_->Rollback();
}
