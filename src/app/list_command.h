// `pcconfig --list`: one refresh as the window runs it (discovery, the detail queries, the
// sort, the types), without a window or a display; the price checkers are printed, and those
// it logged in to are logged out ("O"), so that none restarts.
#pragma once

#include "app/command_line.h"
#include "comm/exchange.h"
#include "common/message_boxes.h"
#include "devicelist/device_list_formats.h"
#include "devicelist/listed_device.h"
#include "devicelist/refresh_cycle.h"

#include <cstdio>
#include <optional>

namespace app {

struct ListingResult {
    bool networkUsable = true;  // false: an endpoint failed and its message has been shown
    QList<devicelist::ListedDevice> devices;
};

// Runs the refresh over `exchange`, reads the list, then sends "O" to every module the refresh
// logged in to and closes the endpoints. What the refresh tells (a refused log-in) is shown in
// `boxes`; what the exchange reports, in whatever its owner connected. With `masks` Included,
// each module's subnet mask is read too, in its session.
ListingResult listPriceCheckers(comm::Exchange &exchange, common::MessageBoxes &boxes,
                                devicelist::MaskColumn masks = devicelist::MaskColumn::Omitted,
                                int collectionWindowMs = devicelist::RefreshCycle::DefaultCollectionWindowMs);

QString formatListing(const QList<devicelist::ListedDevice> &devices, CommandLine::Format format,
                      devicelist::MaskColumn masks = devicelist::MaskColumn::Omitted);

// The password of --password-file (empty without one), or nothing, told on stderr, when the file
// cannot be used.
std::optional<QByteArray> passwordToTry(const CommandLine &commandLine);

// The whole command on this computer's network: messages go to stderr, the list to `out`.
// Returns the exit status: 0 when listed, 1 when the network could not be used, 2 when the
// password file cannot be used (nothing is sent).
int runListing(const CommandLine &commandLine, std::FILE *out = stdout);

}  // namespace app
