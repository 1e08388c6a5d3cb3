// The network of an address by a contiguous mask, in host order.
#include "common/network_fit.h"

#include "common/address_rules.h"
#include "common/dotted_quad.h"

#include <QCoreApplication>

#include <optional>

namespace common {
namespace {

std::uint32_t maskBits(int prefix) { return prefix == 0 ? 0 : ~std::uint32_t(0) << (32 - prefix); }

}  // namespace

NetworkFit fitInNetwork(const QString &presentIp, const QString &mask, const QString &newIp) {
    const std::optional<int> prefix = maskPrefix(mask);
    const std::optional<std::uint32_t> present = parseDottedQuad(presentIp), wanted = parseDottedQuad(newIp);
    if (!prefix || !present || !wanted) return NetworkFit::MaskNotUnderstood;
    const std::uint32_t bits = maskBits(*prefix);
    if ((*present & bits) != (*wanted & bits)) return NetworkFit::OtherNetwork;
    const std::uint32_t host = *wanted & ~bits;
    if (*prefix <= 30 && (host == 0 || host == ~bits)) return NetworkFit::NotAHost;
    return NetworkFit::SameNetwork;
}

QString networkText(const QString &presentIp, const QString &mask) {
    const std::optional<int> prefix = maskPrefix(mask);
    const std::optional<std::uint32_t> present = parseDottedQuad(presentIp);
    if (!prefix || !present) return {};
    const std::uint32_t network = *present & maskBits(*prefix);
    return QStringLiteral("%1.%2.%3.%4/%5")
        .arg(network >> 24)
        .arg((network >> 16) & 0xFF)
        .arg((network >> 8) & 0xFF)
        .arg(network & 0xFF)
        .arg(*prefix);
}

namespace {

QString reasonFor(NetworkFit fit, const QString &presentIp, const QString &mask, const QString &router,
                  const QString &newIp) {
    const QString shownRouter = router.isEmpty() ? QCoreApplication::translate("common", "not known") : router;
    switch (fit) {
    case NetworkFit::SameNetwork: return {};
    case NetworkFit::OtherNetwork:
        return QCoreApplication::translate("common",
                                           "%1 is outside the price checker's present network %2 (its router: %3). "
                                           "It stays reachable from here only if the routers lead there too.")
            .arg(newIp, networkText(presentIp, mask), shownRouter);
    case NetworkFit::NotAHost:
        return QCoreApplication::translate("common",
                                           "%1 is the network or broadcast address of the price checker's network "
                                           "%2: no price checker can be reached there.")
            .arg(newIp, networkText(presentIp, mask));
    case NetworkFit::MaskNotUnderstood: break;
    }
    return QCoreApplication::translate("common",
                                       "The price checker's mask \"%1\" is no network mask: whether %2 is on its "
                                       "present network cannot be told.")
        .arg(mask, newIp);
}

}  // namespace

NewAddressVerdict judgeNewAddress(const QString &presentIp, const QString &mask, const QString &router,
                                  const QString &newIp) {
    const NetworkFit fit = fitInNetwork(presentIp, mask, newIp);
    return {fit, reasonFor(fit, presentIp, mask, router, newIp)};
}

}  // namespace common
