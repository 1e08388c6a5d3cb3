// The printed message boxes of the program without a window: each line of a box on a line of
// its own, prefixed with the program's name, and a question answered No without waiting.
#include "common/printed_message_boxes.h"

#include <QCoreApplication>
#include <QtTest>

#include <cstdio>

namespace {

// What the boxes print to a temporary stream.
struct Printed {
    // Declared before boxes because members are built in the order of declaration and boxes is
    // given this stream.
    std::FILE *stream = std::tmpfile();
    common::PrintedMessageBoxes boxes{stream};
    ~Printed() { std::fclose(stream); }
    // Writing and reading share one position in the stream, so the output is flushed and the
    // position moved back to the start before reading.
    QString text() {
        std::fflush(stream);
        std::rewind(stream);
        // The bytes are gathered first and decoded once at the end, as a UTF-8 letter may be split
        // between two reads of 256 bytes.
        QByteArray bytes;
        char buffer[256];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream)) bytes.append(buffer, qsizetype(n));
        return QString::fromUtf8(bytes);
    }
};

}  // namespace

class PrintedMessageBoxesTests : public QObject {
    Q_OBJECT
private slots:
    // The expected texts carry this prefix, so the name is set before the first box prints.
    void initTestCase() { QCoreApplication::setApplicationName("pcconfig"); }

    void information_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("one line") << "No answer from price checker"
                                  << "pcconfig: No answer from price checker\n";
        QTest::newRow("lines joined with CR") << "first\rsecond"
                                              << "pcconfig: first\npcconfig: second\n";
        // CR followed by LF counts as one break; taken as two, it would print a blank line between
        // a and b.
        QTest::newRow("CRLF and LF") << "a\r\nb\nc"
                                     << "pcconfig: a\npcconfig: b\npcconfig: c\n";
        QTest::newRow("a blank last line is left out") << "a\rb\r"
                                                       << "pcconfig: a\npcconfig: b\n";
        // The blank line keeps its prefix, with the space after the colon.
        QTest::newRow("a blank line inside stays") << "a\r\rb"
                                                   << "pcconfig: a\npcconfig: \npcconfig: b\n";
        QTest::newRow("non-ASCII as UTF-8") << "Błąd przy wysyłaniu"
                                            << "pcconfig: Błąd przy wysyłaniu\n";
    }
    void information() {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        Printed p;
        p.boxes.information(text);
        QCOMPARE(p.text(), printed);
    }

    // The caption goes before the first line only; the second line gets just the program's name.
    void warningCarriesItsCaption() {
        Printed p;
        p.boxes.warning("UWAGA", "Numer błędu: 10048\rOpis");
        QCOMPARE(p.text(), QString("pcconfig: UWAGA: Numer błędu: 10048\npcconfig: Opis\n"));
    }

    void questionIsAnsweredNo() {
        Printed p;
        QVERIFY(!p.boxes.question("Confirm", "Return to factory settings?"));
        QCOMPARE(p.text(), QString("pcconfig: Confirm: Return to factory settings? (answered No)\n"));
    }
};

QTEST_GUILESS_MAIN(PrintedMessageBoxesTests)
#include "printed_message_boxes_tests.moc"
