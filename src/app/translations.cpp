// Loading the translations of the window at start.
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {
namespace {

// qt_add_translations puts the program's .qm files here in its resources.
const QString ProgramTranslations = QStringLiteral(":/i18n");

}  // namespace

bool translatesInterface(CommandLine::Action action) { return action == CommandLine::Action::Window; }

QStringList qtTranslationFolders(const QString &qtTranslationsPath, const QString &programFolder) {
    // The order is the order of the search: the first folder with a fitting file wins.
    return {qtTranslationsPath, QDir(programFolder).filePath(QStringLiteral("translations"))};
}

QStringList installTranslations(QCoreApplication &app, const QLocale &locale) {
    // installTranslator does not take ownership; as a child of the application, the translator
    // lives as long as it is needed.
    auto *program = new QTranslator(&app);
    // Qt tries the full locale name first and then shorter ones: for de_AT, pcconfig_de_AT before
    // pcconfig_de.
    if (!program->load(locale, QStringLiteral("pcconfig"), QStringLiteral("_"), ProgramTranslations)) {
        delete program;
        return {};
    }
    app.installTranslator(program);
    QStringList loaded{program->filePath()};
    const QStringList folders = qtTranslationFolders(QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                                     QCoreApplication::applicationDirPath());
    auto *qt = new QTranslator(&app);
    // One translator serves for both folders, since a failed load leaves it free for the next try.
    for (const QString &folder : folders) {
        if (!qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) continue;
        app.installTranslator(qt);
        return loaded << qt->filePath();
    }
    // Neither folder had a file: the program's own translation stays installed and is the only one
    // returned.
    delete qt;
    return loaded;
}

}  // namespace app
