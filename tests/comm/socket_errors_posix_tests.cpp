// errno values as Windows Sockets numbers, and the words of a failed step with the hint for
// the privileged port.
#include "comm/socket_errors_posix.h"

#include <QtTest>
#include <cerrno>

using namespace comm;

// Checks how errno values become Windows Sockets numbers, forwards from a fixed table and
// backwards over a range of errno values, and how the text for a failed step is put together. The
// errno side uses the platform's own macros, since their numbers differ between systems.
class SocketErrorsTests : public QObject {
    Q_OBJECT
private slots:
    void errorNumbers_data() {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("wsa");
        QTest::newRow("in use") << EADDRINUSE << 10048;
        QTest::newRow("network unreachable") << ENETUNREACH << 10051;
        QTest::newRow("host unreachable") << EHOSTUNREACH << 10065;
        QTest::newRow("message size") << EMSGSIZE << 10040;
        QTest::newRow("bind refused") << EACCES << 10013;
        QTest::newRow("not available") << EADDRNOTAVAIL << 10049;
    }
    void errorNumbers() {
        QFETCH(int, err);
        QFETCH(int, wsa);
        QCOMPARE(wsaErrorFromErrno(err), wsa);
    }

    // Tests the reverse direction: an errno without a counterpart must not come out as one of
    // these four numbers, or it would be reported as a different failure.
    void unknownErrnoNeverPosesAsASingledOutNumber() {
        for (int err = 0; err < 200; ++err) {
            const int wsa = wsaErrorFromErrno(err);
            if (wsa == 10048) QCOMPARE(err, EADDRINUSE);
            if (wsa == 10051) QCOMPARE(err, ENETUNREACH);
            if (wsa == 10065) QCOMPARE(err, EHOSTUNREACH);
            if (wsa == 10040) QCOMPARE(err, EMSGSIZE);
        }
    }

    void errorTextNamesStepAndPrivilegedPort() {
        const QString text = socketErrorText("bind to UDP port 1001", EACCES, 1001);
        QVERIFY(text.startsWith("bind to UDP port 1001: "));
        QVERIFY(text.contains("cap_net_bind_service"));
        // Port 1153 lies above the privileged range, which ends at 1023, and the address is merely
        // in use, so the hint would mislead.
        QVERIFY(!socketErrorText("bind to UDP port 1153", EADDRINUSE, 1153).contains("cap_net_bind_service"));
    }
};

QTEST_GUILESS_MAIN(SocketErrorsTests)
#include "socket_errors_posix_tests.moc"
