// Which device names the program writes, and what the user is told of one it refuses.
#include "comm/device_name.h"
#include "comm/setting_values.h"

#include <QtTest>

using namespace comm;

// Checks two rules for a price checker's name, each driven by rows of data: which names may be
// written, with the exact message for a refused one, and how a name read back is compared with the
// one written. The message and the yes-or-no answer are checked together on each row, so that they
// cannot drift apart. The second half shows that names compare as text, unlike the number setting
// PN.
class DeviceNameTests : public QObject {
    Q_OBJECT
private slots:
    void deviceNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");  // empty: accepted
        const QString tooLong = "The name is too long: a price checker keeps up to 8 characters";
        const QString badCharacter = "The name may hold only letters A-Z, digits, spaces, \"-\" and \"_\"";
        QTest::newRow("empty: clears the name") << ""
                                                << "";
        QTest::newRow("letters and digits") << "Till2"
                                            << "";
        QTest::newRow("eight characters") << "Aisle 12"
                                          << "";
        QTest::newRow("dash, underscore, blanks") << " a-b_c "
                                                  << "";
        QTest::newRow("nine characters") << "Aisle 123" << tooLong;
        // Six characters, so within the limit: the refusal comes from the letter alone.
        QTest::newRow("a letter beyond ASCII") << QString::fromUtf8("Kasa ł") << badCharacter;
        QTest::newRow("Latin-1 letter") << QString::fromUtf8("Caf\u00e9") << badCharacter;
        QTest::newRow("slash, the reply's separator") << "a/b" << badCharacter;
        QTest::newRow("dot") << "till.2" << badCharacter;
        QTest::newRow("tab") << "a\tb" << badCharacter;
        QTest::newRow("line end") << "a\r" << badCharacter;
        // Nine characters and four slashes break both rules. Only one message is given, and the
        // length is tested first.
        QTest::newRow("too long and odd: the length first") << "a/b/c/d/e" << tooLong;
    }
    void deviceNames() {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(deviceNameProblem(name), problem);
        QCOMPARE(isDeviceName(name), problem.isEmpty());
    }

    // A name read back compares as text; every other setting as before.
    void readBackOfANameIsExact_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("same");
        QTest::newRow("name") << QByteArray("DN") << QByteArray("Till 2") << QByteArray("Till 2") << true;
        QTest::newRow("name with a line end") << QByteArray("DN") << QByteArray("a") << QByteArray("a\r\n") << true;
        // Equal as numbers, different as names, so a name must not go through the looser
        // comparison that the PN row relies on.
        QTest::newRow("name of digits") << QByteArray("DN") << QByteArray("007") << QByteArray("7") << false;
        // A blank belongs to the name. Only the line end of the row above is dropped, so trimming
        // all white space would break this.
        QTest::newRow("name's blank") << QByteArray("DN") << QByteArray("a ") << QByteArray("a") << false;
        QTest::newRow("name cleared") << QByteArray("DN") << QByteArray("") << QByteArray("") << true;
        QTest::newRow("number setting") << QByteArray("PN") << QByteArray("1001") << QByteArray("01001") << true;
    }
    void readBackOfANameIsExact() {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, read);
        QFETCH(bool, same);
        QCOMPARE(sameSettingValue(code, written, read), same);
    }
};

QTEST_GUILESS_MAIN(DeviceNameTests)
#include "device_name_tests.moc"
