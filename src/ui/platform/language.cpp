/*
 * Picks German or English from the user's language tags and connects the matching translations to
 * Qt and the engine. A Translations object installs its two translators and the engine's callback
 * when built and takes them out again when destroyed, so the texts follow it only while it lives.
 */
#include "ui/platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <string>

#include "engine/text/engine_text.h"

namespace grubix {

namespace {

// The program's translations are compiled in; Qt's come from the system's Qt.
constexpr const char* kProgramTranslations[] = {":/translations/grubix_de.qm",
                                                ":/translations/grubix_en.qm"};
// Qt's own source texts are English, so English needs no file and has a null entry.
constexpr const char* kQtTranslations[] = {"qtbase_de", nullptr};

// Gives the position in both translation tables, whose order must stay German, then English.
int Index(Language language) {
    return language == Language::German ? 0 : 1;
}

// True for the bare code or the code followed by a separator: "de_DE.UTF-8" matches "de" through
// "de_", while "den" does not.
bool Names(const QString& tag, const char* code) {
    const QString lower = tag.toLower();
    const QString prefix = QString::fromLatin1(code);
    return lower == prefix || lower.startsWith(prefix + QLatin1Char('-')) ||
           lower.startsWith(prefix + QLatin1Char('_')) ||
           lower.startsWith(prefix + QLatin1Char('.'));
}

// Matches the engine's callback type; count selects the plural form and replaces "%n".
std::string TranslateEngineText(const char* context, const char* source, const char* one,
                                int count) {
    return QCoreApplication::translate(context, source, one, count).toStdString();
}

} // namespace

Language LanguageOfUser(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        if (Names(tag, "de")) return Language::German;
        if (Names(tag, "en")) return Language::English;
    }
    return Language::German;
}

Translations::Translations(Language language) {
    const int index = Index(language);
    programLoaded_ = program_.load(QString::fromLatin1(kProgramTranslations[index]));
    if (programLoaded_) QCoreApplication::installTranslator(&program_);
    if (const char* qtName = kQtTranslations[index]) {
        qtLoaded_ = qt_.load(QString::fromLatin1(qtName),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (qtLoaded_) QCoreApplication::installTranslator(&qt_);
    }
    // German is the engine's own language, plural forms included; only a loaded translation
    // speaks for it.
    SetTextTranslator(programLoaded_ ? &TranslateEngineText : nullptr);
}

Translations::~Translations() {
    // The engine is detached first, so it no longer asks for translations while the translators
    // go. Removing one that was never installed does no harm.
    SetTextTranslator(nullptr);
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&program_);
}

} // namespace grubix
