// This computer's IP address and subnet mask as given on the command line (the window's two
// positional arguments), checked once when the program starts. A refused pair is told at once
// and then left out, as if none were given: "Analyze network settings of this computer" reads
// this computer's own settings and says nothing more of it.
#pragma once

#include "common/message_boxes.h"

#include <QString>
#include <QStringList>

#include <cstdio>

class QWidget;

namespace app {

// Why `positional` (none, or the address and the mask) is refused, then what the program does
// instead, the lines joined with CR, in the language installed now; empty when nothing is
// refused. The address must pass readCommandLineAddress's test, and the mask must be a network
// mask: ones, then zeros, neither 0.0.0.0 nor 255.255.255.255.
QString givenAddressRefusal(const QStringList &positional);

class GivenAddress {
public:
    // Checks `positional` and tells a refusal on `err` at once, each line after the program's
    // name: before any translation is installed, in English, as the command line speaks.
    GivenAddress(QStringList positional, std::FILE *err);

    // The address and mask the program goes on with: none when they are refused.
    QStringList accepted() const { return refused_ ? QStringList() : positional_; }
    bool refused() const { return refused_; }

    // Tells the refusal in `boxes` once the main window is open, in the language installed by
    // then: call it after showing `window`; the box comes on the next turn of the event loop.
    void tellWhenOpen(QWidget &window, common::MessageBoxes &boxes) const;

private:
    QStringList positional_;
    bool refused_ = false;
};

}  // namespace app
