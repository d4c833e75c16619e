#include "host_database.h"
#include "host_routines.h"
#include "platform/exceptions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

HostSettings HostSettings::FromEnvironment()
{
    HostSettings s;
    const QByteArray pw = qgetenv("KORVA_DB_PASSWORD");
    if (!pw.isEmpty())
        s.Password = QString::fromUtf8(pw);
    bool ok = false;
    const int company = qEnvironmentVariableIntValue("KORVA_COMPANY", &ok);
    if (ok)
        s.Company = company;
    const int language = qEnvironmentVariableIntValue("KORVA_LANGUAGE", &ok);
    if (ok)
        s.Language = language;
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
        throw EInOutError(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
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

std::unique_ptr<HostDatabase> HostDatabase::OpenFile(const QString &file, const HostSettings &settings, bool create,
                                                     bool demo)
{
    const QFileInfo info(file);
    const bool novo = !info.exists() || (info.isFile() && info.size() == 0);
    if (novo && !create)
        throw EDatabaseError(QStringLiteral("%1: %2; korva-host demo or --create makes one")
                                 .arg(file,
                                      info.exists() ? QStringLiteral("the database file is empty")
                                                    : QStringLiteral("no such database file")));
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
                throw EDatabaseError(QStringLiteral("not a korva host database (no host schema)"));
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
    session_->Execute(QStringLiteral("DELETE korva.korva_session WHERE name LIKE '*BDE*%'"));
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
    session_->Commit();
}
