// The start-up check of the address and mask given on the command line.
#include "app/given_address.h"

#include "common/dotted_quad.h"
#include "common/printed_message_boxes.h"
#include "netinfo/command_line_address.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace app {
namespace {

// Keeps the texts readCommandLineAddress would show.
class KeptMessages final : public common::MessageBoxes {
public:
    void information(const QString &text) override { texts << text; }
    void warning(const QString &, const QString &text) override { texts << text; }
    bool question(const QString &, const QString &text) override {
        texts << text;
        return false;
    }
    QStringList texts;
};

// Ones, then zeros, at least one of each: what a network's mask looks like. A mask with a hole
// (255.0.255.0) or none at all (0.0.0.0) would go into the settings dialog's fields and on to
// the price checkers.
bool isNetworkMask(const QString &text) {
    const std::optional<std::uint32_t> bits = common::parseDottedQuad(text);
    if (!bits || *bits == 0 || *bits == common::AllOnesAddress) return false;
    const std::uint32_t hostBits = ~*bits;
    return (hostBits & (hostBits + 1)) == 0;
}

}  // namespace

QString givenAddressRefusal(const QStringList &positional) {
    if (positional.size() < 2) return {};
    KeptMessages kept;
    QString problem;
    if (!netinfo::readCommandLineAddress(positional, kept))
        problem = kept.texts.value(0);
    else if (!isNetworkMask(positional.at(1)))
        problem = QCoreApplication::translate("netinfo", "Subnet mask (%1) out of range").arg(positional.at(1));
    if (problem.isEmpty()) return {};
    return problem + QLatin1Char('\r') +
           QCoreApplication::translate("app",
                                       "The address and mask given on the command line are not used: \"Analyze "
                                       "network settings of this computer\" reads this computer's own settings.");
}

GivenAddress::GivenAddress(QStringList positional, std::FILE *err) : positional_(std::move(positional)) {
    const QString refusal = givenAddressRefusal(positional_);
    refused_ = !refusal.isEmpty();
    if (refused_) common::PrintedMessageBoxes(err).information(refusal);
}

void GivenAddress::tellWhenOpen(QWidget &window, common::MessageBoxes &boxes) const {
    if (!refused_) return;
    QTimer::singleShot(0, &window, [&boxes, text = givenAddressRefusal(positional_)] { boxes.information(text); });
}

}  // namespace app
