// The messages of a failed socket, by endpoint and error code.
#include "comm/endpoint_error_messages.h"
#include "comm/socket_errors.h"

#include <QtTest>
#include <cerrno>

using namespace comm;

// Checks, word for word, the text shown when a UDP socket fails. One function words it for the
// module endpoint in Polish, the other for the checker endpoint in English, and the error code
// chooses the advice that follows. The flag in each row picks the function.
class EndpointErrorMessagesTests : public QObject {
    Q_OBJECT
private slots:
    void endpointMessages_data() {
        QTest::addColumn<bool>("module");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        const QString d = "DESC";
        // The lines are parted by a bare carriage return, and the two blanks before the
        // description are part of the text. QString reads the literal as UTF-8, so the file has to
        // stay in that encoding.
        QTest::newRow("module 10051")
            << true << 10051
            << "Błąd przy wysyłaniu ramki UDP - program zostanie zakończony.\rNumer błędu: 10051\rOpis błędu:  DESC\r"
               "Sprawdź czy komputer posiada stały adres IP\ri czy lokalna sieć komputerowa jest dostępna\r"
               "(połączenie lokalne jest włączone).";
        QTest::newRow("module 10049")
            << true << 10049
            << "Błąd przy wysyłaniu ramki UDP - program zostanie zakończony.\rNumer błędu: 10049\rOpis błędu:  DESC\r"
               "Sprawdź czy sieć lokalna jest dostępna\ri prawidłowo skonfigurowana.\r";
        // This code gets advice only; the number and the description are left out.
        QTest::newRow("checker 10048") << false << 10048
                                       << "Error sending UDP frame - program will be closed.\r"
                                          "Before configuration switch off Price Checker's server\r(e.g. qelvaro.exe).";
        QTest::newRow("checker 10065") << false << 10065
                                       << "Error sending UDP frame - program will be closed.\rError No: 10065\r"
                                          "Description:  DESC\rCheck if computer has static IP\r"
                                          "and if local network is available.\r(local connection is switched on).";
        // With no advice for this code, the text ends after the description.
        QTest::newRow("checker 10013") << false << 10013
                                       << "Error sending UDP frame - program will be closed.\rError No: 10013\r"
                                          "Description:  DESC\r";
    }
    void endpointMessages() {
        QFETCH(bool, module);
        QFETCH(int, code);
        QFETCH(QString, expected);
        // The caller supplies the description, so a fixed word keeps the result independent of the
        // system's language.
        QCOMPARE(module ? moduleEndpointErrorMessage(code, "DESC") : checkerEndpointErrorMessage(code, "DESC"),
                 expected);
    }
};

QTEST_GUILESS_MAIN(EndpointErrorMessagesTests)
#include "endpoint_error_messages_tests.moc"
