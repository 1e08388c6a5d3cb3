// The words of a failed Winsock step: the step, then the system's words for the number.
#include "comm/socket_errors_windows.h"

#include <QtTest>

using namespace comm;

// Checks the text made from a failed step and its Winsock number in two cases: numbers the system
// has words for, run as data rows through one test, and a number without words, which must still
// appear in decimal.
class SocketErrorsTests : public QObject {
    Q_OBJECT
private slots:
    void errorTextNamesStepAndSystemWords_data() {
        QTest::addColumn<int>("err");
        QTest::newRow("in use") << 10048;
        QTest::newRow("network unreachable") << 10051;
        QTest::newRow("host unreachable") << 10065;
        QTest::newRow("message size") << 10040;
        QTest::newRow("access") << 10013;
    }
    void errorTextNamesStepAndSystemWords() {
        QFETCH(int, err);
        const QString step = "bind to UDP port 1001";
        const QString text = socketErrorText(step, err);
        QVERIFY2(text.startsWith(step + ": "), qPrintable(text));
        // The 2 skips the ": " checked above: the step has 21 characters, so the words start at
        // index 23.
        const QString words = text.mid(step.size() + 2);
        QVERIFY2(!words.trimmed().isEmpty() && words == words.trimmed(), qPrintable(text));
        QVERIFY2(!words.endsWith('.'), qPrintable(text));
        QVERIFY(!text.contains("cap_net_bind_service"));  // binding any port needs no right here
    }

    void numberWithoutWordsIsNamed() {
        // 0x7FFF0000 still fits a positive int, so the expected text ends in 2147418112.
        QCOMPARE(socketErrorText("receive", 0x7FFF0000), QString("receive: Windows Sockets error %1").arg(0x7FFF0000));
    }
};

QTEST_GUILESS_MAIN(SocketErrorsTests)
#include "socket_errors_windows_tests.moc"
