// A simulated shop for the fault scenarios: pcsim with its devices and an impaired path in the
// devices namespace of the test network, what each device received, the devices' link, and
// the figures a scenario reports.
#pragma once

#include "support/simulated_shop.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace faults {

// Scenarios run for many minutes: QtTest's watchdog (5 minutes a test function) would end them.
inline const bool longFunctionsAllowed = qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");

using testsupport::Received;

// The shop with the devices' link, which a scenario may cut; it is restored at the end.
class FaultyShop : public testsupport::SimulatedShop {
public:
    using SimulatedShop::SimulatedShop;
    ~FaultyShop() {
        stop();
        setLinkUp(true);
    }

    // Cuts or restores the devices' link; restoring puts their default route back.
    static void setLinkUp(bool up) {
        QProcess::execute("ip", {"-n", devicesNamespace(), "link", "set", "sim0", up ? "up" : "down"});
        if (up) QProcess::execute("ip", {"-n", devicesNamespace(), "route", "replace", "default", "dev", "sim0"});
    }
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
