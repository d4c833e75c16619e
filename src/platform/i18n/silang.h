#pragma once
// Translation: one dispatcher holds the interface language (1 Portuguese, 2 Spanish,
// 3 English); the translation component of each window follows it, setting the
// captions it knows and answering its message keys ("IDS_0") in that language.
#include "platform/ui/classes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

constexpr int LangPortuguese = 1, LangSpanish = 2, LangEnglish = 3;
constexpr int LanguageCount = 3;

class TsiLang;

class TsiLangDispatcher : public TComponent {
public:
    explicit TsiLangDispatcher(TComponent *AOwner = nullptr);
    ~TsiLangDispatcher() override;
    int ActiveLanguage() const { return FActiveLanguage; }
    // Any number is kept as given; one outside 1..3 shows the Portuguese texts.
    void SetActiveLanguage(int Value);
    QStringList LangNames() const;

private:
    friend class TsiLang;
    int FActiveLanguage = LangPortuguese;
    std::vector<TsiLang *> FLangs;
};

class TsiLang : public TComponent {
public:
    explicit TsiLang(TComponent *AOwner = nullptr);
    ~TsiLang() override;

    TsiLangDispatcher *LangDispatcher() const { return FDispatcher; }
    // Attaching takes over the dispatcher's active language at once.
    void SetLangDispatcher(TsiLangDispatcher *Value);
    int ActiveLanguage() const { return FActiveLanguage; }
    void SetActiveLanguage(int Value);

    // A property text of a component of the owner, per language (Portuguese first).
    void AddProperty(const QString &ComponentName, const QString &Property, const QStringList &Texts);
    void AddCaption(const QString &ComponentName, const QStringList &Texts)
    {
        AddProperty(ComponentName, QStringLiteral("Caption"), Texts);
    }
    // A message text per language.
    void AddMessage(const QString &Key, const QStringList &Texts);

    // The message in the active language; the Portuguese one where that has none.
    QString GetTextOrDefault(const QString &Key) const;
    // The message in the active language only (empty when it has none).
    QString GetText(const QString &Key) const;

    // Puts the texts of the active language on the owner's components.
    void Translate();

private:
    friend class TsiLangDispatcher;
    static int Column(int Language);
    struct Entry {
        QString Component;
        QString Property;
        QStringList Texts;
    };
    TsiLangDispatcher *FDispatcher = nullptr;
    int FActiveLanguage = LangPortuguese;
    std::vector<Entry> FProperties;
    QHash<QString, QStringList> FMessages;
};

// The run-time variant has the same behaviour.
class TsiLangRT : public TsiLang {
public:
    using TsiLang::TsiLang;
};
