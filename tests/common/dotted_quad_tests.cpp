// Reading an address text as inet_addr reads it: every form it takes, its refusals told apart
// from 255.255.255.255, texts it cannot be given as they are (NUL, outside Latin-1), and the
// byte orders the callers use.
#include "common/dotted_quad.h"
#include "common/inet_functions.h"

#include <QtTest>

namespace {
constexpr qint64 Refused = -1;
}

class DottedQuadTests : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");  // host order, or Refused
        // No NUL, only Latin-1: inet_addr can read it as it is, and reads it alike on every system.
        QTest::addColumn<bool>("plainBytes");
        // Plain addresses.
        QTest::newRow("address") << "192.168.1.10" << qint64(0xC0A8010A) << true;
        QTest::newRow("class A host") << "10.0.0.1" << qint64(0x0A000001) << true;
        QTest::newRow("0.0.0.0") << "0.0.0.0" << qint64(0) << true;
        QTest::newRow("one zero") << "0" << qint64(0) << true;
        // All ones is an address; inet_addr gives the same value for a refusal.
        QTest::newRow("255.255.255.255") << "255.255.255.255" << qint64(0xFFFFFFFF) << true;
        QTest::newRow("all ones in hex") << "0xFFFFFFFF" << qint64(0xFFFFFFFF) << true;
        QTest::newRow("all ones as one number") << "4294967295" << qint64(0xFFFFFFFF) << true;
        QTest::newRow("octet above 255") << "255.255.255.256" << Refused << true;
        QTest::newRow("one number above 32 bits") << "4294967296" << Refused << true;
        QTest::newRow("short form part above 24 bits") << "10.16777216" << Refused << true;
        // inet_addr's own forms.
        QTest::newRow("octal 010 is 8") << "010.0.0.1" << qint64(0x08000001) << true;
        QTest::newRow("octal 0377 is 255") << "192.168.1.0377" << qint64(0xC0A801FF) << true;
        QTest::newRow("8 is no octal digit") << "192.168.1.08" << Refused << true;
        QTest::newRow("hex parts") << "0x0A.0XFF.0x1.1" << qint64(0x0AFF0101) << true;
        QTest::newRow("hex without digits") << "1.2.3.0x" << Refused << true;
        QTest::newRow("two parts") << "10.1" << qint64(0x0A000001) << true;
        QTest::newRow("three parts") << "10.1.2" << qint64(0x0A010002) << true;
        QTest::newRow("two parts, the last above 255") << "10.65536" << qint64(0x0A010000) << true;
        QTest::newRow("one number") << "167772161" << qint64(0x0A000001) << true;
        // Texts that are no address.
        QTest::newRow("empty") << "" << Refused << true;
        QTest::newRow("letters") << "a.b.c.d" << Refused << true;
        QTest::newRow("empty part") << "192.168..1" << Refused << true;
        QTest::newRow("five parts") << "1.2.3.4.5" << Refused << true;
        QTest::newRow("trailing dot") << "1.2.3.4." << Refused << true;
        QTest::newRow("trailing letter") << "1.2.3.4x" << Refused << true;
        QTest::newRow("leading space") << " 1.2.3.4" << Refused << true;
        QTest::newRow("sign") << "-1" << Refused << true;
        // Windows' own inet_addr reads a lone space as 0.0.0.0; it is no address here either.
        QTest::newRow("lone space") << " " << Refused << false;
        QTest::newRow("Latin-1 letter after the address") << QString::fromUtf8("1.2.3.4\u00E9") << Refused << true;
        QTest::newRow("no-break space after the address") << QString::fromUtf8("1.2.3.4\u00A0x") << Refused << true;
        // Whitespace ends the address: inet_addr reads nothing after it.
        QTest::newRow("text after a space") << "1.2.3.4 server" << qint64(0x01020304) << true;
        QTest::newRow("text after a tab") << "1.2.3.4\tx" << qint64(0x01020304) << true;
        QTest::newRow("Latin-1 after a space") << QString::fromUtf8("1.2.3.4 \u00E9") << qint64(0x01020304) << true;
        // A NUL would hide the rest of the text from inet_addr.
        QTest::newRow("NUL inside") << QStringLiteral("1.2.3.4") + QChar(0) + QStringLiteral("5") << Refused << false;
        QTest::newRow("NUL at the end") << QStringLiteral("1.2.3.4") + QChar(0) << Refused << false;
        QTest::newRow("NUL after a space") << QStringLiteral("1.2.3.4 ") + QChar(0) << Refused << false;
        // Outside Latin-1: never part of an address; after a space, ignored like any text there.
        QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("10.0.0.\u0661") << Refused << false;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF11.2.3.4") << Refused << false;
        QTest::newRow("outside Latin-1 after a space")
            << QString::fromUtf8("1.2.3.4 \u20AC") << qint64(0x01020304) << false;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QFETCH(bool, plainBytes);

        const std::optional<std::uint32_t> value = common::parseDottedQuad(text);
        QCOMPARE(value.has_value(), expected != Refused);
        if (value) QCOMPARE(qint64(*value), expected);
        if (plainBytes) {
            // The C library's own reading of the same bytes: the same value, INADDR_NONE for a refusal.
            const in_addr_t inet = inet_addr(text.toLatin1().constData());
            QCOMPARE(common::toNetworkOrder(value.value_or(common::AllOnesAddress)), std::uint32_t(inet));
        }
    }

    void byteOrders() {
        const std::uint32_t host = 0xC0A8010Au;  // 192.168.1.10
        // Network order: what inet_addr returns, what inet_ntoa takes.
        QCOMPARE(common::toNetworkOrder(host), std::uint32_t(inet_addr("192.168.1.10")));
        in_addr address{};
        address.s_addr = common::toNetworkOrder(host);
        QCOMPARE(QString::fromLatin1(inet_ntoa(address)), QStringLiteral("192.168.1.10"));
        // The first octet in the least significant byte, on any machine.
        QCOMPARE(common::firstOctetLowest(host), 0x0A01A8C0u);
        QCOMPARE(common::firstOctetLowest(0x0A000080u), 0x8000000Au);
    }
};

QTEST_GUILESS_MAIN(DottedQuadTests)
#include "dotted_quad_tests.moc"
