// The discovery reply read whole: every flag value of the address source and the connection, the
// names as sent (the device name is all after the fifth "/"), and short or odd replies read as
// unknown, never guessed.
#include "comm/module_status.h"

#include <QtTest>

using comm::AddressSource;
using comm::Connection;

// Feeds hand-written discovery replies to comm::readModuleStatus, one per table row, and compares
// the resulting status with the texts in that row. Qt Test pairs the table with the check by name:
// reads_data fills the rows, then reads runs once for each of them. Fields are told apart by
// counting slashes: the third holds the flags, the fourth the overflow flags, the fifth the owner
// and the rest the device name. Within the flags, the fourth character gives the address source
// and the fifth the connection. Rows share no state, so their order does not matter.
class ModuleStatusTests : public QObject {
    Q_OBJECT
private slots:
    // Each row must stream its values in the order the columns are added here. Four of the five
    // columns are QString, so swapping two values still compiles and shows only as a failed
    // comparison.
    void reads_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("overflow");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("name");
        // The prefix ends in a slash, so whatever a row appends starts at the third field.
        const QByteArray mac = "A0.36.119.2.5.22/1001/";
        QTest::newRow("whole") << mac + "N**MU/**/shop/till-1"
                               << "udp"
                               << "manual"
                               << "**"
                               << "shop"
                               << "till-1";
        // The owner and name fields are present but empty here; the row without an owner field
        // expects the same empty texts from absent ones.
        QTest::newRow("looking for its server") << mac + "N**MA/**//"
                                                << "arp"
                                                << "manual"
                                                << "**"
                                                << ""
                                                << "";
        // An asterisk in the fifth flag position means a closed connection; in the fourth, as in
        // the next row, it means no address source.
        QTest::newRow("dhcp, closed") << mac + "N**I*/**/o/n"
                                      << "closed"
                                      << "dhcp"
                                      << "**"
                                      << "o"
                                      << "n";
        // The overflow flags are expected as the two characters sent, not translated into a word
        // as the other flags are.
        QTest::newRow("no address yet") << mac + "N***O/ES/o/n"
                                        << "opening"
                                        << "none"
                                        << "ES"
                                        << "o"
                                        << "n";
        QTest::newRow("tcp") << mac + "N**MC/**/o/n"
                             << "tcp"
                             << "manual"
                             << "**"
                             << "o"
                             << "n";
        QTest::newRow("reset") << mac + "N**MR/**/o/n"
                               << "reset"
                               << "manual"
                               << "**"
                               << "o"
                               << "n";
        QTest::newRow("link failed") << mac + "N**MF/**/o/n"
                                     << "link-failed"
                                     << "manual"
                                     << "**"
                                     << "o"
                                     << "n";
        QTest::newRow("link log-in") << mac + "N**ML/**/o/n"
                                     << "link-login"
                                     << "manual"
                                     << "**"
                                     << "o"
                                     << "n";
        // Positions count from the start: in "N**MU*" the fourth and fifth characters are still M
        // and U. Counted from the end, U would be taken for the source and the asterisk for a
        // closed connection.
        QTest::newRow("a sixth flag") << mac + "N**MU*/**/o/n"
                                      << "udp"
                                      << "manual"
                                      << "**"
                                      << "o"
                                      << "n";
        // Splitting at every slash would give seven parts and cut the name to "a".
        QTest::newRow("a slash in the device name") << mac + "N**MU/**/o/a/b"
                                                    << "udp"
                                                    << "manual"
                                                    << "**"
                                                    << "o"
                                                    << "a/b";
        // With only four flags the source is unknown too, although its M is there. The fields
        // after the flags are still read.
        QTest::newRow("flags cut short") << mac + "N**M/**/o/n"
                                         << "unknown"
                                         << "unknown"
                                         << "**"
                                         << "o"
                                         << "n";
        QTest::newRow("odd flag letters") << mac + "N**XZ/**/o/n"
                                          << "unknown"
                                          << "unknown"
                                          << "**"
                                          << "o"
                                          << "n";
        // The reply ends right after the flags, with no further slash; the flags still count and
        // the other texts stay empty.
        QTest::newRow("the older three fields") << mac + "N**MU"
                                                << "udp"
                                                << "manual"
                                                << ""
                                                << ""
                                                << "";
        QTest::newRow("no owner field") << mac + "N**MU/**"
                                        << "udp"
                                        << "manual"
                                        << "**"
                                        << ""
                                        << "";
        QTest::newRow("no device name field") << mac + "N**MU/**/shop"
                                              << "udp"
                                              << "manual"
                                              << "**"
                                              << "shop"
                                              << "";
        // Written out instead of using the prefix, whose closing slash would add an empty flags
        // field. The QByteArray is explicit because Qt Test stores a bare literal as QString,
        // which would not match the column.
        QTest::newRow("no flags") << QByteArray("A0.36.119.2.5.22/1001") << "unknown"
                                  << "unknown"
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("not a reply") << QByteArray("X") << "unknown"
                                     << "unknown"
                                     << ""
                                     << ""
                                     << "";
        // The byte 0xe9 alone is not valid UTF-8, so the expected name is built with fromLatin1,
        // one character per byte. The final newline must survive, so nothing may trim the name.
        QTest::newRow("control bytes kept as text")
            << mac + "N**MU/**/\x01\x7f/\xe9t\xe9\n"
            << "udp"
            << "manual"
            << "**" << QString("\x01\x7f") << QString::fromLatin1("\xe9t\xe9\n");
    }
    void reads() {
        QFETCH(QByteArray, reply);
        const comm::ModuleStatus status = comm::readModuleStatus(reply);
        // QTEST fetches the expected value by column name and needs the same type on both sides,
        // hence the key texts instead of the enum values. The first mismatch ends the row, leaving
        // the later comparisons unrun.
        QTEST(comm::connectionKey(status.connection), "connection");
        QTEST(comm::addressSourceKey(status.addressSource), "source");
        QTEST(status.overflowFlags, "overflow");
        QTEST(status.ownerName, "owner");
        QTEST(status.deviceName, "name");
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ModuleStatusTests)
#include "module_status_tests.moc"
