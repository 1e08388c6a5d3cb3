// The values of a plan's cells: every MAC spelling read to the module's own form, addresses
// in one decimal spelling, and the display modes by the list's names.
#include "common/display_mode.h"
#include "common/mac_address.h"
#include "plan/mac_address.h"
#include "plan/plan_values.h"

#include <QtTest>

using namespace plan;

// Checks three text readers that take a plan's cells: MAC addresses, IPv4 addresses and display
// modes. Each table-driven test pairs with the slot of the same name ending in _data, which Qt
// Test runs first to fill the rows; the test body then runs once per row. An empty expected column
// means the reader must refuse the text by returning no value. One test has no table: it feeds the
// output of common::macSpellings back through moduleFormMac, so that the two cannot drift apart.
class PlanValuesTests : public QObject {
    Q_OBJECT
private slots:
    void macForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("moduleForm");  // empty: refused
        // The module's own form.
        QTest::newRow("module form") << "0.36.119.2.5.21"
                                     << "0.36.119.2.5.21";
        // Leading zeros must not switch the base: read as octal, 036 would give 30 and 021 would
        // give 17.
        QTest::newRow("module form, zero-padded") << "000.036.119.002.005.021"
                                                  << "0.36.119.2.5.21";
        QTest::newRow("module form, extremes") << "255.0.255.0.255.0"
                                               << "255.0.255.0.255.0";
        // The hexadecimal forms, any case.
        QTest::newRow("colons") << "00:24:77:02:05:15"
                                << "0.36.119.2.5.21";
        // Each pair is one hexadecimal byte: 24 is 36, 77 is 119 and 15 is 21, so this and the
        // dotted form name the same MAC.
        QTest::newRow("dashes") << "00-24-77-02-05-15"
                                << "0.36.119.2.5.21";
        QTest::newRow("bare") << "002477020515"
                              << "0.36.119.2.5.21";
        QTest::newRow("lower case") << "00:24:77:0a:fb:ff"
                                    << "0.36.119.10.251.255";
        QTest::newRow("upper and mixed case") << "00-24-77-0A-Fb-FF"
                                              << "0.36.119.10.251.255";
        QTest::newRow("bare, upper case") << "FFFFFFFFFFFF"
                                          << "255.255.255.255.255.255";
        // Refused.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("five numbers") << "0.36.119.2.5"
                                      << "";
        QTest::newRow("seven numbers") << "0.36.119.2.5.21.1"
                                       << "";
        QTest::newRow("number over 255") << "0.36.119.2.5.256"
                                         << "";
        // The number exceeds even an unsigned 64-bit integer, so it must be refused on overflow
        // and not wrap or be cut to something that fits a byte.
        QTest::newRow("long run of digits") << "0.36.119.2.5.99999999999999999999"
                                            << "";
        QTest::newRow("empty number") << "0.36.119..5.21"
                                      << "";
        QTest::newRow("hex in the dotted form") << "0.36.119.2.5.1a"
                                                << "";
        QTest::newRow("sign") << "+0.36.119.2.5.21"
                              << "";
        QTest::newRow("five groups") << "00:24:77:02:05"
                                     << "";
        QTest::newRow("seven groups") << "00:24:77:02:05:15:16"
                                      << "";
        // The hexadecimal groups need both digits, unlike the dotted numbers, where a single 0 or
        // 2 is the normal spelling.
        QTest::newRow("one-digit group") << "0:24:77:2:5:15"
                                         << "";
        QTest::newRow("mixed separators") << "00:24-77:02:05:15"
                                          << "";
        QTest::newRow("not hex") << "00:24:77:02:05:1G"
                                 << "";
        QTest::newRow("spaces between groups") << "00 24 77 02 05 15"
                                               << "";
        // With an odd digit missing there is no telling which byte is short, so the bare form
        // takes exactly twelve digits.
        QTest::newRow("eleven digits") << "00247702051"
                                       << "";
        QTest::newRow("thirteen digits") << "0024770205151"
                                         << "";
        QTest::newRow("three groups of four") << "0024.7702.0515"
                                              << "";
        // The reader does not trim; a blank beside an otherwise good MAC is enough to refuse it.
        QTest::newRow("blank around") << " 00:24:77:02:05:15"
                                      << "";
    }
    void macForms() {
        QFETCH(QString, text);
        QFETCH(QString, moduleForm);
        const std::optional<QString> read = moduleFormMac(text);
        QCOMPARE(read.value_or(QString()), moduleForm);
        // The comparison above turns a refusal into an empty string, so it alone would also pass
        // for a reader that returned an empty string as a value. This one tells the two apart.
        QCOMPARE(read.has_value(), !moduleForm.isEmpty());
    }

    // The list's find field matches the spellings of a MAC that a plan reads: each of them is
    // read back as the MAC itself.
    void theFindFieldsMacSpellingsAreAPlansOnes() {
        for (const QString mac : {"0.36.119.2.5.17", "0.0.0.0.0.0", "255.255.255.255.255.255", "10.171.205.239.1.2"}) {
            const QStringList spellings = common::macSpellings(mac);
            // Fixes the number of spellings; without it an empty list would skip the inner loop
            // and pass. A spelling added to macSpellings needs this count changed too.
            QCOMPARE(spellings.size(), 5);
            for (const QString &spelling : spellings) {
                QCOMPARE(moduleFormMac(spelling).value_or(QString()), mac);
                // Upper case matters for MACs with letter digits: 10.171.205.239.1.2 is 0A AB CD
                // EF 01 02 in hexadecimal. The dotted spelling has no letters and stays the same.
                QCOMPARE(moduleFormMac(spelling.toUpper()).value_or(QString()), mac);
            }
        }
    }

    void addresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");  // empty: refused
        QTest::newRow("plain") << "192.168.1.20"
                               << "192.168.1.20";
        // Here 010 must give 10; under the C convention of a leading zero for octal it would give
        // 8.
        QTest::newRow("zero-padded numbers are decimal") << "192.168.001.010"
                                                         << "192.168.1.10";
        QTest::newRow("zeros") << "0.0.0.0"
                               << "0.0.0.0";
        QTest::newRow("short form") << "10.1"
                                    << "";
        QTest::newRow("one number") << "167772161"
                                    << "";
        QTest::newRow("hexadecimal part") << "0x0A.0.0.1"
                                          << "";
        QTest::newRow("number over 255") << "192.168.1.256"
                                         << "";
        QTest::newRow("empty number") << "192.168.1."
                                      << "";
        QTest::newRow("five numbers") << "192.168.1.2.3"
                                      << "";
        QTest::newRow("trailing text") << "192.168.1.2 x"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void addresses() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(plainAddress(text).value_or(QString()), plain);
    }

    void displayModes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mode");  // as the list names it; empty: refused
        QTest::newRow("three lines") << "3-lines/free"
                                     << "3-lines/free";
        // The short name is accepted on input, but the mode is named back in full.
        QTest::newRow("three lines, short") << "3-lines"
                                            << "3-lines/free";
        QTest::newRow("two lines") << "2-lines"
                                   << "2-lines";
        QTest::newRow("any case") << "2-LINES"
                                  << "2-lines";
        // The whole text has to be a mode's name; one found inside a longer text does not count.
        QTest::newRow("type text") << "VKR (mode: 2-lines)"
                                   << "";
        QTest::newRow("number") << "2"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void displayModes() {
        QFETCH(QString, text);
        QFETCH(QString, mode);
        const std::optional<common::DisplayMode> read = common::displayModeFromText(text);
        // The mode is compared through its name, so a row checks both directions: 2-LINES is read
        // as a mode and must be written back as 2-lines. A refusal gives the empty string, and
        // read is dereferenced only when it holds a mode.
        QCOMPARE(read ? displayModeText(*read) : QString(), mode);
    }
};

// Supplies main(), which runs the private slots. The moc include below it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PlanValuesTests)
#include "plan_values_tests.moc"
