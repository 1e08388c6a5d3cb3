// What the program knows about the price checkers found by the last discovery.
#pragma once

#include "comm/module_status.h"
#include "common/display_mode.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace comm {

// What the price checker of a row answered when asked for its type.
enum class TypeAnswer {
    NotAsked,        // not asked (yet): only rows that answered the address queries are
    Unknown,         // no answer, or an answer of an unknown type
    SelectableMode,  // the model whose display mode can be chosen (threeLine tells which)
    FixedMode,       // the two-line model
};

// How a module answered the refresh's log-in, when it refused it.
enum class ModuleAccess {
    Open,            // accepted, or no refusal: whether it answered is in `answered`
    Busy,            // "R": a programming session of higher priority (or serial programming) holds it
    PasswordNeeded,  // "D" to the empty log-in, and no password known for it opened it
};

// How a module was found: by the discovery broadcast (its answer came before its address was
// asked), or by the "X" sent to its address (behind a router, over a VPN).
enum class Reached { Broadcast, Address };

// One price checker: a row of the device table.
struct DeviceRow {
    QString ip;        // source address of its discovery reply
    QString mac;       // MAC field of its discovery reply, as spelt there
    QString dataPort;  // data port field of its discovery reply, as spelt there; moves with its row
    QString serverIp;  // module's destination address
    QString routerIp;  // module's gateway
    bool answered = false;
    bool badSettings = false;
    bool threeLine = false;
    bool modeSelectable = false;
    TypeAnswer typeAnswer = TypeAnswer::NotAsked;
    ModuleAccess access = ModuleAccess::Open;
    bool asking = false;     // a refresh is asking its details: no answer is no fault yet
    bool loggedIn = false;   // the refresh's log-in was accepted: this program holds a session there
    int interfaceIndex = 0;  // the interface its discovery reply arrived on; 0 when unknown
    Reached reached = Reached::Broadcast;
    QString mask{};         // module's subnet mask as it answered, read only when the list asks for masks; else empty
    ModuleStatus status{};  // what its discovery reply says of itself: names, connection, address source
    QString firmware{};     // its answer to "V" (the text between "<" and ">"); empty when not known

    bool inUse() const { return !ip.isEmpty(); }
    // The display mode its type answer tells (the two-line model shows two lines); none when
    // its type is not known.
    std::optional<common::DisplayMode> displayMode() const;
};

// The first three "/"-separated fields of a discovery reply, read from its second character on:
// "A" + MAC + "/" + data port + "/" + flags. A module's loader gives the port 65535.
struct DiscoveryFields {
    QString mac;
    QString dataPort;
    QString flags;  // "mseic": mode, session state, error ("E": error mode), then two more
};
DiscoveryFields parseDiscoveryFields(const QByteArray &reply);
// The module reports invalid settings (error mode) when the third flag, e, is an upper-case E.
bool reportsBadSettings(const DiscoveryFields &fields);
// The form of every module's discovery reply: "A", a MAC, then "/" and the further fields.
// Anything else that reaches the discovery port (a stray datagram, junk) is no module.
bool hasModuleReplyForm(const QByteArray &reply);

// Up to 255 rows numbered 1 to 255, in use from row 1 without gaps.
class DeviceTable {
public:
    static constexpr int Rows = 255;

    DeviceRow &row(int number) { return rows_.at(number - 1); }
    const DeviceRow &row(int number) const { return rows_.at(number - 1); }
    void clear();
    // Rows in use (those with an IP) up to the first unused one.
    int count() const;

    // The number of the row in use with `mac`; 0 when none has it.
    int rowOf(const QString &mac) const;
    // True when the reply's MAC field equals the MAC of a row in use; an empty MAC is never known.
    bool isKnownMac(const QByteArray &reply) const;

    enum class StoreResult { NotAReply, Known, Stored, TableFull };
    // Judges one discovery reply from `sender`, arrived on interface `interfaceIndex`, and
    // stores a new module in the first free row. A datagram without the module reply's form is
    // NotAReply, whatever its first letter. `byAddress`: the reply came after the "X" to
    // `sender` went out, so it may answer that "X" alone; its row says Address, and a later
    // answer of the same module does not change it.
    StoreResult storeDiscoveryReply(const QByteArray &reply, const QString &sender, int interfaceIndex = 0,
                                    bool byAddress = false);
    // The interface on which most rows in use were found (the first found of equals); 0 when
    // none is known.
    int mostCommonInterface() const;

    // True when row `number` is in use and another row in use has the same IP: two modules
    // answer at one address, so whichever answers ARP at the moment takes a datagram sent there.
    bool addressShared(int number) const;

private:
    std::array<DeviceRow, Rows> rows_;
};

}  // namespace comm
