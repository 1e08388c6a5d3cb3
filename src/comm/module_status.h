// What a module says of itself in its discovery reply, past its MAC and data port:
//   "A" MAC "/" data port "/" flags "/" overflow flags "/" owner name "/" device name
// The flags are five characters "mseic": m "N" when the application runs (the loader answers
// otherwise), s the programming mode, e the error state, i where its IP address came from, c the
// state of its data connection. Pure: read from the reply's bytes, never guessed.
#pragma once

#include <QByteArray>
#include <QString>

namespace comm {

// The data connection (flag c): the price checkers' UDP "connection" is established once the
// module has exchanged a datagram with its server; "A" means it is still looking for its server
// (or router) by ARP, which no one answers.
enum class Connection { Unknown, Closed, Arp, Opening, Tcp, Udp, Reset, LinkFailed, LinkLogin };
// Where its IP address came from (flag i).
enum class AddressSource { Unknown, Dhcp, Manual, None };

struct ModuleStatus {
    Connection connection = Connection::Unknown;
    AddressSource addressSource = AddressSource::Unknown;
    QString overflowFlags;  // two characters as sent ("E", "S", "*"); empty when missing
    QString ownerName;      // 0 to 8 characters as sent (Latin-1); empty when missing
    QString deviceName;     // everything after the fifth "/" (Latin-1); empty when missing
};

// Reads a discovery reply; a short, missing or odd field gives Unknown (or empty), never a guess.
ModuleStatus readModuleStatus(const QByteArray &reply);

// The interface's words: "closed", "arp", "opening", "tcp", "udp", "reset", "link-failed",
// "link-login", "unknown"; and "dhcp", "manual", "none", "unknown".
QString connectionKey(Connection connection);
QString addressSourceKey(AddressSource source);

}  // namespace comm
