// A simulated shop for the fault scenarios: pcsim with its devices and an impaired path in the
// devices namespace of the test network, what each device received, the devices' link, and
// the figures a scenario reports.
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace faults {

// Scenarios run for many minutes: QtTest's watchdog (5 minutes a test function) would end them.
inline const bool longFunctionsAllowed = qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");

struct Received {
    QString device;
    int port;
    QString source;
    QByteArray data;
};

class FaultyShop {
public:
    static bool available() { return !qEnvironmentVariableIsEmpty("PCC_NET_DEVICES_NS"); }
    static QString devicesNamespace() { return qEnvironmentVariable("PCC_NET_DEVICES_NS"); }
    static QString otherNamespace() { return qEnvironmentVariable("PCC_NET_OTHER_NS"); }
    static QString programIP() { return qEnvironmentVariable("PCC_NET_PROGRAM_IP"); }
    static QString otherIP() { return qEnvironmentVariable("PCC_NET_OTHER_IP"); }

    // Starts pcsim with these devices-file lines and, when given, `--impair impairment`.
    explicit FaultyShop(const QStringList &deviceLines, const QString &impairment = {}) {
        QFile devices(dir_.filePath("devices"));
        devices.open(QIODevice::WriteOnly);
        devices.write(deviceLines.join('\n').toUtf8() + '\n');
        devices.close();
        recordPath_ = dir_.filePath("record");
        QStringList arguments{"netns", "exec", devicesNamespace(), PCSIM_PATH, "--devices", devices.fileName(),
                              "--record", recordPath_};
        if (!impairment.isEmpty()) arguments << "--impair" << impairment;
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    ~FaultyShop() {
        stop();
        setLinkUp(true);
    }

    bool started() const { return started_; }
    bool running() const { return process_.state() == QProcess::Running; }
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        process_.waitForFinished(10000);
    }
    // Ends the impairment (SIGUSR1), for reading the settings back over a clean path.
    void calm() { ::kill(pid_t(process_.processId()), SIGUSR1); }

    // Cuts or restores the devices' link; restoring puts their default route back.
    static void setLinkUp(bool up) {
        QProcess::execute("ip", {"-n", devicesNamespace(), "link", "set", "sim0", up ? "up" : "down"});
        if (up) QProcess::execute("ip", {"-n", devicesNamespace(), "route", "replace", "default", "dev", "sim0"});
    }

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
    QList<QByteArray> receivedBy(const QString &device, int port = 65535) const {
        QList<QByteArray> data;
        for (const Received &r : received())
            if (r.device == device && r.port == port) data << r.data;
        return data;
    }

private:
    QTemporaryDir dir_;
    QString recordPath_;
    QProcess process_;
    bool started_ = false;
};

// One measured figure of a scenario, printed as "FIGURE scenario: name = value" so that the
// scenario script can collect them.
inline void figure(const char *scenario, const QString &name, const QVariant &value) {
    qInfo().noquote() << QStringLiteral("FIGURE %1: %2 = %3").arg(scenario, name, value.toString());
}

// This process's resident memory in kB now and at its peak (VmRSS, VmHWM).
inline QPair<qint64, qint64> residentMemoryKb() {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    qint64 now = 0, peak = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) now = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return {now, peak};
}

}  // namespace faults
