// The interface's language: only the window is translated (the command line stays English in
// every locale), Polish loads the program's translation and Qt's, any other language none.
#include "app/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>

using app::CommandLine;
// QTest's data tables carry values as QVariant, so the enum is made known to Qt's meta-type
// system. The macro specialises a template and has to stand at global scope, ahead of the first
// addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// The lookup happens on each call, so the result follows the translators installed at that moment.
// Context and source text are the catalogue's key; with no match translate() returns the source
// text, which is why English needs no file.
QString refreshCaption() { return QCoreApplication::translate("mainwindow::MainWindow", "&Refresh"); }
QString noAnswerText() { return QCoreApplication::translate("comm", "No answer from price checker"); }

}  // namespace

class TranslationsTests : public QObject {
    Q_OBJECT
private slots:
    void onlyTheWindowIsTranslated_data() {
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<bool>("translated");
        QTest::newRow("window") << CommandLine::Action::Window << true;
        QTest::newRow("--list") << CommandLine::Action::List << false;
        QTest::newRow("--apply") << CommandLine::Action::Apply << false;
        QTest::newRow("--help") << CommandLine::Action::Help << false;
        QTest::newRow("--version") << CommandLine::Action::Version << false;
        QTest::newRow("bad command line") << CommandLine::Action::Error << false;
    }
    void onlyTheWindowIsTranslated() {
        QFETCH(CommandLine::Action, action);
        QFETCH(bool, translated);
        QCOMPARE(app::translatesInterface(action), translated);
    }

    void qtsTranslationIsLookedForInQtThenBesideTheProgram() {
        // Comparing whole lists fixes the order too. Qt's folder is used as given, while
        // "/translations" is appended to the program's folder.
        QCOMPARE(app::qtTranslationFolders("/usr/share/qt6/translations", "/opt/pcconfig"),
                 (QStringList{"/usr/share/qt6/translations", "/opt/pcconfig/translations"}));
    }

    void languages_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QString>("noAnswer");
        // The literals are read as UTF-8 on their way into the QString columns, so this source has
        // to stay UTF-8.
        QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland) << "&Odśwież"
                                << "Brak odpowiedzi sprawdzarki cen";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "&Refresh"
                                 << "No answer from price checker";
        QTest::newRow("German: English") << QLocale(QLocale::German, QLocale::Germany) << "&Refresh"
                                         << "No answer from price checker";
        QTest::newRow("C locale: English") << QLocale::c() << "&Refresh"
                                           << "No answer from price checker";
    }
    void languages() {
        QFETCH(QLocale, locale);
        QFETCH(QString, refresh);
        QFETCH(QString, noAnswer);
        const QStringList loaded = app::installTranslations(*QCoreApplication::instance(), locale);
        QCOMPARE(refreshCaption(), refresh);
        QCOMPARE(noAnswerText(), noAnswer);
        // The expected caption also selects the branch: a row that expects the source text must
        // have loaded no file at all.
        if (refresh == "&Refresh") {
            QVERIFY(loaded.isEmpty());
        } else {
            // value(0) gives an empty string for an empty list, so a catalogue that failed to load
            // shows up as a failed comparison and not as an index out of range.
            QCOMPARE(loaded.value(0), QString(":/i18n/pcconfig_pl.qm"));
            // Qt's own words (OK, Cancel, Yes, No) wherever the platform or the package has them.
            const bool platformHasQts =
                QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pl.qm") ||
                QFile::exists(QCoreApplication::applicationDirPath() + "/translations/qtbase_pl.qm");
            QCOMPARE(loaded.size(), platformHasQts ? 2 : 1);
            if (platformHasQts) QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Anuluj"));
        }
        // Back to English for the next row.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
        // Destroying a QTranslator also removes it from the application. The clean-up finds the
        // translators only as children of the application object, so installTranslations() has to
        // keep parenting them there; otherwise Polish would leak into the next row.
        QCOMPARE(refreshCaption(), QString("&Refresh"));
    }
};

QTEST_GUILESS_MAIN(TranslationsTests)
#include "translations_tests.moc"
