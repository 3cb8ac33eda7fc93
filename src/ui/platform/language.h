#pragma once
// The program's language: German, the language it is written in, or English. Chosen once at
// start-up, before the first window exists, from the command line or the user's languages;
// then the program's texts, the engine's texts and Qt's own texts follow it.

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace grubix {

enum class Language { German, English };

// The first of German or English among the user's languages in their order of preference
// (QLocale::uiLanguages: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG); German when neither is.
Language LanguageOfUser(const QStringList& uiLanguages);

// The translations of one language, installed in the application and the engine for as long
// as the object lives.
class Translations {
  public:
    explicit Translations(Language language);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Whether the program's own translation and Qt's were found (German needs neither of
    // the program's, which is written in German).
    bool ProgramLoaded() const { return programLoaded_; }
    bool QtLoaded() const { return qtLoaded_; }

  private:
    QTranslator program_;
    QTranslator qt_;
    bool programLoaded_ = false;
    bool qtLoaded_ = false;
};

} // namespace grubix
