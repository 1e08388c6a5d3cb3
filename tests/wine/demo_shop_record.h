// What the demo shop's devices received, read from the record of the pcsim that
// scripts/wine-testnet started around the test (PCC_PCSIM_RECORD): one line per datagram,
// device name, port, source address and the data in hex, separated by tabs.
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QtTest>

namespace winetests {

class DemoShopRecord {
public:
    // True when a simulator records around this test; a test calls QSKIP otherwise.
    static bool available() { return !qEnvironmentVariableIsEmpty("PCC_PCSIM_RECORD"); }

    // The data one device received on one port, in order.
    static QList<QByteArray> receivedBy(const QString &device, int port = 65535) {
        QList<QByteArray> data;
        QFile record(qEnvironmentVariable("PCC_PCSIM_RECORD"));
        if (!record.open(QIODevice::ReadOnly)) return data;
        for (const QByteArray &line : record.readAll().split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() == 4 && QString::fromUtf8(f[0]) == device && f[1].toInt() == port)
                data << QByteArray::fromHex(f[3]);
        }
        return data;
    }

    // What a device received once nothing new has arrived for 200 ms: what the program sent
    // without waiting for an answer (the "E" at close, the "O" after --list) has landed by then.
    static QList<QByteArray> settledReceivedBy(const QString &device, int port = 65535) {
        QList<QByteArray> heard = receivedBy(device, port);
        for (int tries = 0; tries < 50; ++tries) {
            QTest::qWait(200);
            const QList<QByteArray> now = receivedBy(device, port);
            if (now == heard) break;
            heard = now;
        }
        return heard;
    }
};

}  // namespace winetests
