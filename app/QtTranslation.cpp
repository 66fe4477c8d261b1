/*
 * Maps the program's language to a Qt language code and switches Qt's translator and default
 * locale to it. InstallQtTranslation may be called again: a static pointer remembers the
 * translator of the last call, which goes before the next is loaded. The application object must
 * exist, as it becomes the translator's parent.
 */
#include "app/QtTranslation.h"

#include "platform/basekit/CLogger.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <memory>
#include <utility>

QString QtLanguageOf(const CString& language)
{
    // The abbreviations of the languages Qt ships translations for.
    static constexpr std::array<std::pair<const char*, const char*>, 22> kCodes{{
        {"DEU", "de"}, {"DES", "de"}, {"DEA", "de"}, {"ENU", "en"}, {"ENG", "en"}, {"FRA", "fr"},
        {"FRB", "fr"}, {"FRS", "fr"}, {"ITA", "it"}, {"ESP", "es"}, {"ESN", "es"}, {"NLD", "nl"},
        {"PLK", "pl"}, {"CSY", "cs"}, {"HUN", "hu"}, {"RUS", "ru"}, {"SKY", "sk"}, {"DAN", "da"},
        {"FIN", "fi"}, {"PTB", "pt_BR"}, {"JPN", "ja"}, {"UKR", "uk"},
    }};
    const QString wanted = language.ToQString().trimmed().toUpper();
    for (const auto& [abbreviation, code] : kCodes)
        if (wanted == QLatin1String(abbreviation)) return QString::fromLatin1(code);
    return QStringLiteral("en");
}

bool InstallQtTranslation(const CString& language)
{
    // The application owns the translator; it goes with it.
    static QPointer<QTranslator> installed;
    // The QPointer turns null when the application deletes its child, so nothing is deleted twice.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString code = QtLanguageOf(language);
    QLocale::setDefault(QLocale(code));
    // Qt's source texts are English already, so false here is no failure.
    if (code == QLatin1String("en")) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        CLogger::Write("Sprache", CString("Keine Qt-Übersetzung für ") + CString(code));
        // The locale was set before loading and goes back to English, to match the texts Qt will
        // show.
        QLocale::setDefault(QLocale(QLocale::English));
        return false;
    }
    translator->setParent(QCoreApplication::instance());
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}
