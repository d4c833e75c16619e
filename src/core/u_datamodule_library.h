#pragma once
// The shared data module: the one connection "Data_Base" every query of the library
// runs on, the translation dispatcher and the grid localizer.
#include "platform/i18n/silang.h"
#include "platform/ui/classes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class TDatabase;

// The grid and editor texts of "traducaodevexpress.ini": one section per language, in
// file order; the chosen language's name=text pairs replace the built-in texts.
class TcxLocalizer : public TComponent {
public:
    using TComponent::TComponent;
    // Reads the file; raises EInOutError when it cannot be read.
    void LoadFromFile(const QString &FileName);
    QStringList Languages() const { return FLanguages; }
    int Language() const { return FLanguage; }
    // Clipped to the languages the file holds.
    void SetLanguage(int Value);
    bool Active = false;
    // The localized text, or Default when inactive or the name is not in the file.
    QString Text(const QString &Name, const QString &Default) const;

private:
    QStringList FLanguages;
    std::vector<QHash<QString, QString>> FTexts;
    int FLanguage = -1;
};

class TDataModule_Library : public TComponent {
public:
    explicit TDataModule_Library(TComponent *AOwner);
    ~TDataModule_Library() override;

    TsiLangDispatcher *const siLangDispatcher_Main;
    TDatabase *const Database1;
    TcxLocalizer *const cxLocalizer;

    void DataModuleCreate(TObject *Sender);
    // Runs when Database1 (or a connection sharing it) logs in by itself; never when
    // the host's handle is attached.
    void Database1AfterConnect(TDatabase *Sender);
    void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library *DataModule_Library;

// Where the grid localizer's file is looked for: the host executable's folder.
QString ArquivoLocalizador();
// The database role's password: a setting of the installation ("KORVA_ROLE_PASSWORD"
// in the environment, else RolePassword in korvafin.ini beside the host executable).
QString SenhaPapelBanco();
// On a connection that logged in by itself: the application's role with its password and
// the session's NLS settings (the company is the caller's).
void AtivaPapelKorva(TDatabase *Sender);
