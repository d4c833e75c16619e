/*
 * Keeps the captions and messages of a group of components in step with one chosen language. The
 * dispatcher holds plain pointers to the translators attached to it and passes each language it is
 * given on to them; a translator then writes its stored property texts to its owner's components,
 * while message texts are looked up only when asked for. Both destructors undo the link, so
 * neither side keeps a pointer to a destroyed one.
 */
#include "platform/i18n/silang.h"
#include "platform/i18n/qttranslations.h"

TsiLangDispatcher::TsiLangDispatcher(TComponent *AOwner) : TComponent(AOwner)
{
    LoadQtTranslations(FActiveLanguage);
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    // The translators are not owned and may live on. Without this their destructors would try to
    // erase themselves from a list that no longer exists.
    for (TsiLang *l : FLangs)
        l->FDispatcher = nullptr;
}

void TsiLangDispatcher::SetActiveLanguage(int Value)
{
    // Qt's own dialogs speak the session's language too.
    if (Value != FActiveLanguage)
        LoadQtTranslations(Value);
    FActiveLanguage = Value;
    // Runs even when the number is unchanged, so setting the same language again puts the texts
    // back on the components.
    for (TsiLang *l : FLangs)
        l->SetActiveLanguage(Value);
}

QStringList TsiLangDispatcher::LangNames() const
{
    return {QStringLiteral("Português"), QStringLiteral("Español"), QStringLiteral("English")};
}

TsiLang::TsiLang(TComponent *AOwner) : TComponent(AOwner) {}

TsiLang::~TsiLang()
{
    SetLangDispatcher(nullptr);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher *Value)
{
    if (FDispatcher == Value)
        return;
    if (FDispatcher)
        std::erase(FDispatcher->FLangs, this);
    FDispatcher = Value;
    if (Value) {
        Value->FLangs.push_back(this);
        SetActiveLanguage(Value->ActiveLanguage());
    }
}

void TsiLang::SetActiveLanguage(int Value)
{
    FActiveLanguage = Value;
    Translate();
}

int TsiLang::Column(int Language)
{
    // Language 2 gives column 1; 0 or 4 gives column 0. A text list may still be shorter than the
    // column, so callers check its size.
    return Language >= 1 && Language <= LanguageCount ? Language - 1 : 0;
}

void TsiLang::AddProperty(const QString &ComponentName, const QString &Property, const QStringList &Texts)
{
    // Registering the same component and property again, in whatever case, replaces the texts, so
    // one property never has two competing entries.
    for (Entry &e : FProperties)
        if (e.Component.compare(ComponentName, Qt::CaseInsensitive) == 0 &&
            e.Property.compare(Property, Qt::CaseInsensitive) == 0) {
            e.Texts = Texts;
            return;
        }
    FProperties.push_back({ComponentName, Property, Texts});
}

void TsiLang::AddMessage(const QString &Key, const QStringList &Texts)
{
    FMessages.insert(Key.toUpper(), Texts);
}

QString TsiLang::GetText(const QString &Key) const
{
    const auto it = FMessages.constFind(Key.toUpper());
    if (it == FMessages.constEnd())
        return QString();
    const int col = Column(FActiveLanguage);
    return col < it->size() ? it->at(col) : QString();
}

QString TsiLang::GetTextOrDefault(const QString &Key) const
{
    QString t = GetText(Key);
    if (!t.isEmpty())
        return t;
    const auto it = FMessages.constFind(Key.toUpper());
    return it != FMessages.constEnd() && !it->isEmpty() ? it->first() : QString();
}

void TsiLang::Translate()
{
    TComponent *owner = Owner();
    if (!owner)
        return;
    const int col = Column(FActiveLanguage);
    for (const Entry &e : FProperties) {
        TComponent *c =
            owner->Name().compare(e.Component, Qt::CaseInsensitive) == 0 ? owner : owner->FindComponent(e.Component);
        // A component not found now is only skipped; its entry stays for the next call.
        if (!c || e.Texts.isEmpty())
            continue;
        // With two texts and language 3, column 2 is past the end, so the first text is used; an
        // empty translation falls back the same way.
        const QString text = col < e.Texts.size() && !e.Texts[col].isEmpty() ? e.Texts[col] : e.Texts.first();
        c->SetTextProperty(e.Property, text);
    }
}
