// What each module has shown about command IDs, by its MAC, for the program's run: the probe
// and its wait are paid once per module. Also counts the replies the read-back passed over as
// strays.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

namespace comm {

enum class IdSupport : std::uint8_t {
    NotProbed,  // not asked yet: the next read-back probes it
    Echoes,     // it repeats the ID of a get: every get of a write carries one
    None,       // it does not: its gets go out as they always did
};

class ModuleIdSupport {
public:
    // NotProbed for a module never asked, and for one without a MAC.
    IdSupport of(const QString &mac) const { return mac.isEmpty() ? IdSupport::NotProbed : known_.value(mac); }
    void remember(const QString &mac, IdSupport support) {
        if (!mac.isEmpty() && support != IdSupport::NotProbed) known_.insert(mac, support);
    }

    // Replies the read-back passed over as not the answer to the get under way: with IDs, one
    // with another ID (an answer to an earlier get) or none (a late reply to a command sent
    // without one); without IDs, one that did not carry the value awaited while the try went on.
    void strayRejected() { ++straysRejected_; }
    int straysRejected() const { return straysRejected_; }

private:
    QHash<QString, IdSupport> known_;  // NotProbed is the default
    int straysRejected_ = 0;
};

}  // namespace comm
