// The read-back's comparison of a setting written with the value the module gives back.
#include "comm/setting_values.h"

#include <QtTest>

using namespace comm;

class SettingValuesTests : public QObject {
    Q_OBJECT
private slots:
    void settingReadBackComparison_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("same");
        QTest::newRow("same number") << QByteArray("1001") << QByteArray("1001") << true;
        QTest::newRow("leading zeros") << QByteArray("4") << QByteArray("004") << true;
        QTest::newRow("zero as zeros") << QByteArray("0") << QByteArray("000") << true;
        QTest::newRow("blanks around") << QByteArray("255") << QByteArray(" 255\r\n") << true;
        QTest::newRow("other number") << QByteArray("0") << QByteArray("1") << false;
        QTest::newRow("empty read of a number") << QByteArray("0") << QByteArray("") << false;
        QTest::newRow("number with text") << QByteArray("1") << QByteArray("1x") << false;
        QTest::newRow("long numbers") << QByteArray("99999999999999999999") << QByteArray("099999999999999999999")
                                      << true;
        QTest::newRow("padded quad") << QByteArray("192.168.1.2") << QByteArray("192.168.001.002") << true;
        // Zeros in front keep a number decimal: "010" is ten, not the C library's octal eight.
        QTest::newRow("padded quad, not octal") << QByteArray("192.168.10.8") << QByteArray("192.168.010.008") << true;
        QTest::newRow("padded quad, other value")
            << QByteArray("192.168.8.8") << QByteArray("192.168.010.008") << false;
        QTest::newRow("other quad") << QByteArray("192.168.1.2") << QByteArray("192.168.1.20") << false;
        QTest::newRow("quad with three parts") << QByteArray("10.0.0.1") << QByteArray("10.0.0") << false;
        QTest::newRow("quad read as text") << QByteArray("10.0.0.1") << QByteArray("10.0.0.x") << false;
        QTest::newRow("empty written, empty read") << QByteArray("") << QByteArray("") << true;
        QTest::newRow("empty written, value read") << QByteArray("") << QByteArray("secret") << false;
        QTest::newRow("text exact") << QByteArray("abc") << QByteArray("abc") << true;
        QTest::newRow("text case") << QByteArray("abc") << QByteArray("ABC") << false;
    }
    void settingReadBackComparison() {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, read);
        QFETCH(bool, same);
        QCOMPARE(sameSettingValue(written, read), same);
    }
};

QTEST_GUILESS_MAIN(SettingValuesTests)
#include "setting_values_tests.moc"
