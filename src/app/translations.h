// The interface's language: the window and its dialogs speak the user's language where the
// program has a translation, English otherwise. The command line stays English everywhere:
// scripts and spreadsheets read its words.
#pragma once

#include "app/command_line.h"

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace app {

// True only for the window: --list, --apply, --help and --version print English, also the texts
// they share with the window (the modules' answers, the network's errors).
bool translatesInterface(CommandLine::Action action);

// Where Qt's own translation (qtbase_<language>.qm: OK, Cancel, Yes, No) is looked for: Qt's
// translations folder, then the "translations" folder beside the program (where the Windows
// package carries it).
QStringList qtTranslationFolders(const QString &qtTranslationsPath, const QString &programFolder);

// Installs the program's translation and Qt's for `locale` into `app`. Returns the files
// loaded; none for English or a language the program has no translation for, and then Qt's
// is not loaded either, so that the window never mixes two languages.
QStringList installTranslations(QCoreApplication &app, const QLocale &locale);

}  // namespace app
