/*
 * Holds the library's connection and grid texts, and prepares database sessions. Creating the
 * module sets up Database1 and loads the localizer's file if it exists. When a connection logs in
 * by itself, Database1AfterConnect first activates the role and NLS settings, then selects the
 * company from the connection's parameters. SetEmpresa makes that same company call later on
 * "Data_Base". TcxLocalizer keeps languages and texts in parallel lists, chosen by one index.
 */
#include "core/u_datamodule_library.h"
#include "platform/files/errosistema.h"

#include "platform/data/formatsettings.h"
#include "platform/data/tdatabase.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

// The constructor does not set this pointer; it must be assigned before SincronizaSessao, which
// uses it without a null check.
TDataModule_Library *DataModule_Library = nullptr;

namespace {

QString PastaExecutavel()
{
    return QFileInfo(Application->ExeName()).absolutePath();
}

} // namespace

QString ArquivoLocalizador()
{
    return QDir(PastaExecutavel()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

// A non-empty environment variable wins over the ini file. With neither, the result is empty and
// AtivaPapelKorva sets the role without a password clause.
QString SenhaPapelBanco()
{
    QString env = qEnvironmentVariable("KORVA_ROLE_PASSWORD");
    if (!env.isEmpty())
        return env;
    const QString ini = QDir(PastaExecutavel()).filePath(QStringLiteral("korvafin.ini"));
    if (!QFileInfo::exists(ini))
        return QString();
    return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Database/RolePassword")).toString();
}

// The old texts are cleared only after the file has been read, so a failed open leaves them as
// they were.
void TcxLocalizer::LoadFromFile(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(FileName, TextoErroDispositivo(f)));
    const QByteArray bytes = f.readAll();
    // The file is written by Windows tools: UTF-8 when it says so, else Windows-1252.
    QString text;
    // Accented Windows-1252 text is rarely valid UTF-8, so a decoding error picks the other code
    // page; plain ASCII reads the same in both.
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Latin-1 serves when Qt offers no encoding under the name asked for.
        QStringDecoder cp(QStringConverter::Latin1);
        if (auto enc = QStringConverter::encodingForName("windows-1252"))
            cp = QStringDecoder(*enc);
        text = cp.decode(bytes);
    }
    FLanguages.clear();
    FTexts.clear();
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        line = line.trimmed();
        // trimmed() does not remove a byte order mark, which would hide the bracket of the first
        // section.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Both lists grow together, so an index into FLanguages is valid in FTexts.
            FLanguages << line.mid(1, line.size() - 2);
            FTexts.emplace_back();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without a name, and those before the first section, are dropped.
        if (eq <= 0 || FTexts.empty())
            continue;
        // Only the name is trimmed on both sides: "a = b" stores " b" under "a". A name repeated
        // in a section keeps its last text.
        FTexts.back().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    // No language is chosen after loading, so Text() returns the defaults until SetLanguage is
    // called.
    FLanguage = -1;
}

void TcxLocalizer::SetLanguage(int Value)
{
    if (FLanguages.isEmpty()) {
        FLanguage = -1;
        return;
    }
    // With two languages, 5 selects index 1 and -3 selects index 0.
    FLanguage = qBound(0, Value, int(FLanguages.size()) - 1);
}

QString TcxLocalizer::Text(const QString &Name, const QString &Default) const
{
    if (!Active || FLanguage < 0)
        return Default;
    return FTexts[size_t(FLanguage)].value(Name, Default);
}

TDataModule_Library::TDataModule_Library(TComponent *AOwner)
    : TComponent(AOwner), siLangDispatcher_Main(new TsiLangDispatcher(this)), Database1(new TDatabase()),
      cxLocalizer(new TcxLocalizer(this))
{
    SetName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->SetName(QStringLiteral("siLangDispatcher_Main"));
    cxLocalizer->SetName(QStringLiteral("cxLocalizer"));
    Database1->SetName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->SetDriverName(QStringLiteral("ORACLE"));
    Database1->LoginPrompt = false;
    Database1->AfterConnect = [this](TDatabase *db) { Database1AfterConnect(db); };
    // Runs last because it works on cxLocalizer, which must already exist.
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library()
{
    // Detaching never closes the host's connection.
    Database1->AfterConnect = nullptr;
    // Created without an owner, unlike the two components given this module, so it is deleted
    // here.
    delete Database1;
}

void TDataModule_Library::DataModuleCreate(TObject *)
{
    const QString arquivo = ArquivoLocalizador();
    // Without the file the localizer stays inactive and every text is its default.
    if (!QFileInfo::exists(arquivo))
        return;
    cxLocalizer->LoadFromFile(arquivo);
    // Index 1 is the file's second section; a file with only one is clipped to index 0. It must
    // follow the load, since the clipping uses the languages read.
    cxLocalizer->SetLanguage(1);
    cxLocalizer->Active = true;
}

void AtivaPapelKorva(TDatabase *Sender)
{
    TQuery q;
    // Uses the name of the connection that logged in, which need not be Database1's.
    q.SetDatabaseName(Sender->DatabaseName());
    // SET ROLE takes no bind variables: the password goes in as a quoted identifier,
    // which cannot carry a double quote.
    const QString senha = SenhaPapelBanco();
    if (senha.contains(QLatin1Char('"')))
        throw EDatabaseError(QStringLiteral("A senha do papel da base de dados não pode conter aspas duplas"));
    q.SQL->Add(senha.isEmpty() ? QStringLiteral("SET ROLE KORVA_USER")
                               : QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY \"") + senha + QLatin1Char('"'));
    q.ExecSQL();
    q.SQL->Clear();
    q.SQL->Add(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();
}

void TDataModule_Library::Database1AfterConnect(TDatabase *Sender)
{
    // The role comes first, so that the company call below runs with the role's session already
    // prepared.
    AtivaPapelKorva(Sender);
    TQuery q;
    q.SetDatabaseName(Sender->DatabaseName());
    q.SQL->Add(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    double empresa = 1;
    // A missing or unreadable "DEFAULT COMPANY" falls back to company 1, whatever the failed
    // conversion left in the variable.
    if (!TryStrToFloat(Sender->Params->Values(QStringLiteral("DEFAULT COMPANY")), empresa))
        empresa = 1;
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->Add(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
