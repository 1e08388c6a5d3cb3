// The checks of the settings dialog's "&Set" in its two modes, and the message of
// "Analyze network settings of this computer": plain functions over the texts entered.
#pragma once

#include <QString>

namespace dialogs {

// "&Set" for one price checker: the message of the first failed check, in the order
// price checker's IP, subnet mask, router's IP, server's IP; empty when all pass. The mask
// must be a subnet mask (common::isSubnetMask), the addresses only addresses.
QString oneCheckerMessage(const QString &ip, const QString &mask, const QString &router, const QString &server);

// "&Set" for all price checkers, each value empty when its "Change" box is not ticked:
// "No data to set" when all are empty, else the first failed check of a given value in
// the order subnet mask, server's IP, router's IP; empty when all pass.
QString allCheckersMessage(const QString &server, const QString &mask, const QString &router);

// What "Analyze network settings of this computer" reports, given whether this
// computer's address and mask were found: its lines joined by LF, empty when both were.
QString localSettingsMessage(bool addressFound, bool maskFound);

}  // namespace dialogs
