// What each module has shown about command IDs, by its MAC, for the program's run: the probe
// and its wait are paid once per module. Also counts the replies the read-back passed over as
// strays.
#pragma once

#include "comm/command_ids.h"

#include <QHash>
#include <QString>
#include <cstdint>

namespace comm {

enum class IdSupport : std::uint8_t {
    NotProbed,  // not asked yet: the next read-back probes it
    Echoes,     // it repeats the ID of a get (after the separator it takes): every get of a write carries one
    None,       // it does not: its gets go out as they always did
};

class ModuleIdSupport {
public:
    // NotProbed for a module never asked, and for one without a MAC.
    IdSupport of(const QString &mac) const { return mac.isEmpty() ? IdSupport::NotProbed : known_.value(mac); }
    // The separator a module that repeats IDs takes ("|" for any other).
    char separatorOf(const QString &mac) const { return separators_.value(mac, CommandIdSeparator); }
    void remember(const QString &mac, IdSupport support, char separator = CommandIdSeparator) {
        if (mac.isEmpty() || support == IdSupport::NotProbed) return;
        known_.insert(mac, support);
        separators_.insert(mac, separator);
    }

    // Replies the read-back passed over as not the answer to the get under way: with IDs, one
    // with another ID (an answer to an earlier get) or none (a late reply to a command sent
    // without one); without IDs, one that did not carry the value awaited while the try went on.
    void strayRejected(int count = 1) { straysRejected_ += count; }
    int straysRejected() const { return straysRejected_; }

private:
    QHash<QString, IdSupport> known_;  // NotProbed is the default
    QHash<QString, char> separators_;
    int straysRejected_ = 0;
};

}  // namespace comm
