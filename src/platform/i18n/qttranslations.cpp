#include "platform/i18n/qttranslations.h"
#include "platform/i18n/silang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QTranslator *g_installed = nullptr;
int g_language = 0;

} // namespace

const char *QtTranslationLocale(int Language)
{
    switch (Language) {
    case LangSpanish: return "es";
    case LangEnglish: return "en";
    default: return "pt_BR";
    }
}

bool LoadQtTranslations(int Language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    auto *t = new QTranslator(app);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qt_<locale> brings every module's texts that a window may show.
    const QString locale = QString::fromLatin1(QtTranslationLocale(Language));
    if (!t->load(QStringLiteral("qt_") + locale, dir) && !t->load(QStringLiteral("qtbase_") + locale, dir)) {
        delete t;
        return false;
    }
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
    }
    g_installed = t;
    g_language = Language;
    QCoreApplication::installTranslator(t);
    return true;
}

int QtTranslationLanguage()
{
    return g_language;
}
