// The dotted decimal numbers of a module's MAC and of a plan's address: what each number takes,
// and how many parts a text must have.
#include "common/decimal_octets.h"

#include <QtTest>

using Numbers = QList<int>;
// addColumn and QFETCH carry a column's values through QMetaType, so the optional list has to be
// declared before the table uses it.
Q_DECLARE_METATYPE(std::optional<Numbers>)

class DecimalOctetsTests : public QObject {
    Q_OBJECT
private slots:
    // An empty optional stands for a refusal, so one column holds both the numbers and the
    // failures.
    void octets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<Numbers>>("expected");
        const std::optional<Numbers> refused;
        QTest::newRow("module MAC") << "0.36.119.2.5.17" << 6 << std::optional(Numbers{0, 36, 119, 2, 5, 17});
        QTest::newRow("address") << "192.168.1.20" << 4 << std::optional(Numbers{192, 168, 1, 20});
        QTest::newRow("bounds") << "0.255" << 2 << std::optional(Numbers{0, 255});
        // Decimal, unlike inet_addr, which would read 010 as 8.
        QTest::newRow("leading zeros are decimal") << "010.001.000" << 3 << std::optional(Numbers{10, 1, 0});
        // The value decides, not the number of digits: nineteen digits still make 255.
        QTest::newRow("long run of zeros") << "0000000000000000255" << 1 << std::optional(Numbers{255});
        QTest::newRow("above 255") << "1.256" << 2 << refused;
        // Too large for a 64-bit integer; it must be refused, not wrapped round to some small
        // number.
        QTest::newRow("long run of digits") << "1.99999999999999999999" << 2 << refused;
        QTest::newRow("fewer parts") << "1.2.3" << 4 << refused;
        QTest::newRow("more parts") << "1.2.3.4.5" << 4 << refused;
        QTest::newRow("empty text") << "" << 1 << refused;
        QTest::newRow("empty part") << "1..3" << 3 << refused;
        QTest::newRow("trailing dot") << "1.2." << 3 << refused;
        QTest::newRow("hex") << "0x1.2" << 2 << refused;
        QTest::newRow("sign") << "+1.2" << 2 << refused;
        QTest::newRow("space") << "1.2 " << 2 << refused;
        // With a count of 1 the colon sits inside the one part, so the part itself is refused and
        // not the number of parts.
        QTest::newRow("colon") << "1:2" << 1 << refused;
        // U+0662 is the Arabic-Indic digit two. QChar::isDigit would take it, so this row holds
        // the parser to ASCII digits.
        QTest::newRow("digit of another script") << QString::fromUtf8("1.\u0662") << 2 << refused;
    }
    void octets() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(std::optional<Numbers>, expected);
        QCOMPARE(common::decimalOctets(text, count), expected);
        // One part alone is read as decimalOctet reads it.
        if (count == 1)
            QCOMPARE(common::decimalOctet(text), expected ? std::optional(expected->first()) : std::nullopt);
    }
};

QTEST_APPLESS_MAIN(DecimalOctetsTests)
#include "decimal_octets_tests.moc"
