// The flags and names of a discovery reply, field by field.
#include "comm/module_status.h"

#include <QList>

namespace comm {
namespace {

constexpr int FlagsField = 2, OverflowField = 3, OwnerField = 4, NameField = 5;

Connection connectionOf(char c) {
    switch (c) {
    case '*': return Connection::Closed;
    case 'A': return Connection::Arp;
    case 'O': return Connection::Opening;
    case 'C': return Connection::Tcp;
    case 'U': return Connection::Udp;
    case 'R': return Connection::Reset;
    case 'F': return Connection::LinkFailed;
    case 'L': return Connection::LinkLogin;
    default: return Connection::Unknown;
    }
}

AddressSource addressSourceOf(char c) {
    switch (c) {
    case '*': return AddressSource::None;
    case 'I': return AddressSource::Dhcp;
    case 'M': return AddressSource::Manual;
    default: return AddressSource::Unknown;
    }
}

}  // namespace

ModuleStatus readModuleStatus(const QByteArray &reply) {
    ModuleStatus status;
    if (!reply.startsWith('A')) return status;
    // The first five fields end at a "/"; the device name is all that follows the fifth one.
    QList<QByteArray> fields;
    qsizetype start = 1;
    for (int k = 0; k < NameField; ++k) {
        const qsizetype slash = reply.indexOf('/', start);
        if (slash < 0) {
            fields << reply.mid(start);
            start = -1;
            break;
        }
        fields << reply.mid(start, slash - start);
        start = slash + 1;
    }
    const bool named = start >= 0;
    if (named) fields << reply.mid(start);
    const QByteArray flags = fields.value(FlagsField);
    // Five flags, or six from firmware that adds one when asked for it; anything else is odd.
    if (flags.size() == 5 || flags.size() == 6) {
        status.addressSource = addressSourceOf(flags.at(3));
        status.connection = connectionOf(flags.at(4));
    }
    if (fields.size() > OverflowField) status.overflowFlags = QString::fromLatin1(fields.at(OverflowField));
    if (fields.size() > OwnerField) status.ownerName = QString::fromLatin1(fields.at(OwnerField));
    if (named) status.deviceName = QString::fromLatin1(fields.at(NameField));
    return status;
}

QString connectionKey(Connection connection) {
    switch (connection) {
    case Connection::Closed: return QStringLiteral("closed");
    case Connection::Arp: return QStringLiteral("arp");
    case Connection::Opening: return QStringLiteral("opening");
    case Connection::Tcp: return QStringLiteral("tcp");
    case Connection::Udp: return QStringLiteral("udp");
    case Connection::Reset: return QStringLiteral("reset");
    case Connection::LinkFailed: return QStringLiteral("link-failed");
    case Connection::LinkLogin: return QStringLiteral("link-login");
    case Connection::Unknown: break;
    }
    return QStringLiteral("unknown");
}

QString addressSourceKey(AddressSource source) {
    switch (source) {
    case AddressSource::Dhcp: return QStringLiteral("dhcp");
    case AddressSource::Manual: return QStringLiteral("manual");
    case AddressSource::None: return QStringLiteral("none");
    case AddressSource::Unknown: break;
    }
    return QStringLiteral("unknown");
}

}  // namespace comm
