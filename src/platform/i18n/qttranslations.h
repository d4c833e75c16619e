#pragma once
// Qt's own texts (the buttons of message boxes, the printer and file dialogs) in the
// session's language, from the translations Qt ships (installed by ./korva).

// Installs Qt's translation for the language (1 Portuguese, 2 Spanish, 3 English; any
// other shows Portuguese), replacing the one installed before. False when the files
// are missing or there is no application object yet.
bool LoadQtTranslations(int Language);
// The locale name of the translation files a language uses ("pt_BR", "es", "en").
const char *QtTranslationLocale(int Language);
// The language whose translation is installed now; 0 when none is.
int QtTranslationLanguage();
