// The firmware version read from a module's answer to "V": the text between "<" and ">", as it is.
#include "comm/firmware_answer.h"

#include <QtTest>

using namespace comm;

// Table-driven check of firmwareVersionOf: each row pairs a raw reply with the text expected from
// it, and Qt Test runs versionOf once per row of versionOf_data. A reply yields text only when it
// starts with "A<" and its sole ">" is the last byte. An empty expectation covers both a refused
// reply and an empty version, so the result cannot tell them apart.
class FirmwareAnswerTests : public QObject {
    Q_OBJECT
private slots:
    void versionOf_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("version");
        QTest::newRow("the documented form") << QByteArray("A<V3.20 R3 final>") << "V3.20 R3 final";
        QTest::newRow("newer firmware") << QByteArray("A<V3.54 R3 final>") << "V3.54 R3 final";
        QTest::newRow("empty version") << QByteArray("A<>") << "";
        QTest::newRow("no answer") << QByteArray() << "";
        QTest::newRow("plain A") << QByteArray("A") << "";
        QTest::newRow("refused") << QByteArray("C") << "";
        QTest::newRow("refused with text") << QByteArray("C<V3.54>") << "";
        QTest::newRow("no opening bracket") << QByteArray("AV3.54 R3 final>") << "";
        QTest::newRow("no closing bracket") << QByteArray("A<V3.54 R3 final") << "";
        QTest::newRow("something after the bracket") << QByteArray("A<V3.54>|k3") << "";
        // The outer brackets are well placed here; the second "<" alone makes the reply yield
        // nothing.
        QTest::newRow("a bracket inside") << QByteArray("A<V3<54>") << "";
        QTest::newRow("a discovery reply") << QByteArray("A0.36.119.2.5.17/1001/N**M*/**//") << "";
        // Kept as text, never interpreted: what a module sends is shown, not acted on.
        QTest::newRow("control characters kept") << QByteArray("A<V1\r\n\t\x1b[2J>") << "V1\r\n\t\x1b[2J";
        QTest::newRow("Latin-1 kept") << QByteArray("A<V3 \xe9t\xe9>") << QString::fromLatin1("V3 \xe9t\xe9");
        // The literal is split because "\01" would be read as one octal escape. The explicit
        // sizes, 6 bytes in and 3 characters out, keep the text from ending at the NUL.
        QTest::newRow("a NUL byte kept") << QByteArray("A<V\0"
                                                       "1>",
                                                       6)
                                         << QString::fromLatin1("V\0"
                                                                "1",
                                                                3);
        QTest::newRow("64 characters kept whole") << "A<" + QByteArray(64, 'x') + ">" << QString(64, 'x');
        // Overlong text is shortened, not refused: 4000 characters between the brackets give the
        // first 64.
        QTest::newRow("longer is cut to 64") << "A<" + QByteArray(4000, 'y') + ">" << QString(64, 'y');
    }
    void versionOf() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, version);
        QCOMPARE(firmwareVersionOf(reply), version);
    }
};

QTEST_GUILESS_MAIN(FirmwareAnswerTests)
#include "firmware_answer_tests.moc"
