// A simulated shop network for end-to-end tests: runs pcsim with the given devices (and,
// when asked, an impaired path) in the devices namespace of the test network
// (scripts/testnet) and reads what each device received. Tests that use it skip when they
// are not inside the test network.
#pragma once

#include "support/write_commands.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace testsupport {

struct Received {
    QString device;  // the device's name in the devices file ("-" when none owns the address)
    int port;
    QString source;
    QByteArray data;
};

class SimulatedShop {
public:
    // True inside the test network; a test calls QSKIP otherwise.
    static bool available() { return !qEnvironmentVariableIsEmpty("PCC_NET_DEVICES_NS"); }
    static QString programIP() { return qEnvironmentVariable("PCC_NET_PROGRAM_IP"); }
    static QString otherIP() { return qEnvironmentVariable("PCC_NET_OTHER_IP"); }
    static QString otherNamespace() { return qEnvironmentVariable("PCC_NET_OTHER_NS"); }
    static QString devicesNamespace() { return qEnvironmentVariable("PCC_NET_DEVICES_NS"); }

    static QString programInterface() { return qEnvironmentVariable("PCC_NET_PROGRAM_IF"); }
    // The laptop's Wi-Fi (scripts/testnet --wifi): its namespace and interface, empty without it.
    static QString wifiNamespace() { return qEnvironmentVariable("PCC_NET_WIFI_NS"); }
    static QString wifiInterface() { return qEnvironmentVariable("PCC_NET_WIFI_IF"); }

    // Where pcsim runs: the price checkers' LAN by default, or another namespace and interface
    // (hosts on the Wi-Fi LAN that answer a discovery).
    struct Place {
        QString netns;
        QString iface;  // empty: pcsim's default (sim0)
    };

    // Starts pcsim with these devices-file lines and, when given, `--impair impairment`;
    // check started() before going on.
    explicit SimulatedShop(const QStringList &deviceLines, const QString &impairment = {})
        : SimulatedShop(deviceLines, impairment, Place{devicesNamespace(), {}}) {}
    SimulatedShop(const QStringList &deviceLines, const QString &impairment, const Place &place) {
        QFile devices(dir_.filePath("devices"));
        devices.open(QIODevice::WriteOnly);
        devices.write(deviceLines.join('\n').toUtf8() + '\n');
        devices.close();
        recordPath_ = dir_.filePath("record");
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{"netns",    "exec",     place.netns, PCSIM_PATH, "--devices", devices.fileName(),
                              "--record", recordPath_};
        if (!impairment.isEmpty()) arguments << "--impair" << impairment;
        if (!place.iface.isEmpty()) arguments << "--iface" << place.iface;
        process_.start("ip", arguments);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000 && process_.state() != QProcess::NotRunning) {
            if (process_.canReadLine() && process_.readLine().trimmed() == "ready") {
                started_ = true;
                break;
            }
            process_.waitForReadyRead(100);
        }
    }
    ~SimulatedShop() { stop(); }

    bool started() const { return started_; }
    bool running() const { return process_.state() == QProcess::Running; }

    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        process_.waitForFinished(10000);
    }
    // Ends the impairment (SIGUSR1), for reading the settings back over a clean path.
    void calm() { ::kill(pid_t(process_.processId()), SIGUSR1); }

    // Everything the devices received so far, in order.
    QList<Received> received() const {
        QList<Received> all;
        QFile record(recordPath_);
        if (!record.open(QIODevice::ReadOnly)) return all;
        for (const QByteArray &line : record.readAll().split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() != 4) continue;
            all << Received{QString::fromUtf8(f[0]), f[1].toInt(), QString::fromUtf8(f[2]), QByteArray::fromHex(f[3])};
        }
        return all;
    }
    // How many datagrams the devices have received once nothing new has arrived for 200 ms:
    // what the program sent without waiting (an acknowledgement) has landed by then.
    qsizetype settledCount() const {
        qsizetype count = -1;
        for (int tries = 0; tries < 50 && count != received().size(); ++tries) {
            count = received().size();
            QTest::qWait(200);
        }
        return count;
    }
    // The datagrams one device received on one port, in order; module commands without the
    // command ID the read-back's gets carry (received() keeps them whole).
    QList<QByteArray> receivedBy(const QString &device, int port = 65535) const {
        QList<QByteArray> data;
        for (const Received &r : received())
            if (r.device == device && r.port == port) data << (port == 65535 ? withoutCommandId(r.data) : r.data);
        return data;
    }

    // The commands of the first write a device received: from the log-in before its first
    // "SRM1" up to the closing "E".
    QList<QByteArray> firstWrite(const QString &device) const {
        const QList<QByteArray> heard = receivedBy(device);
        const qsizetype start = heard.indexOf("SRM1") - 1;
        if (start < 0) return {};
        const qsizetype end = heard.indexOf("E", start);
        return heard.mid(start, end < 0 ? -1 : end - start + 1);
    }

    // Runs a shell command in the third host's namespace (junk or spoofed traffic).
    static int runOnOtherHost(const QString &shellCommand) {
        return QProcess::execute("ip", {"netns", "exec", otherNamespace(), "bash", "-c", shellCommand});
    }

private:
    QTemporaryDir dir_;
    QString recordPath_;
    QProcess process_;
    bool started_ = false;
};

}  // namespace testsupport
