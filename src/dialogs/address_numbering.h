// The addresses that "&Auto IP" gives the price checkers of its run: consecutive from a
// starting address, by the last octet only, passing over the addresses that are taken.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace dialogs {

// Rows 1 to 254 of the device table take part; row 255 is never numbered.
inline constexpr int MaxNumberedRows = 254;

struct PassedOver {
    QString address;
    QString reason;  // what holds it
};

struct Numbering {
    QStringList addresses;  // one per price checker, in the run's order, as inet_ntoa writes them
    QList<PassedOver> passedOver;
    // False when the run does not fit below .255 of the start's network (or the start is no
    // address): then `addresses` holds only those that fit.
    bool fits = true;
};

// Numbers `count` price checkers (at most MaxNumberedRows) from `start` as inet_addr reads it,
// raising the last octet by one, never past .254. `whyTaken(address, k)` tells why price
// checker k of the run may not take `address` (empty when it may): such an address is passed
// over and the same price checker takes the next one.
Numbering numberAddresses(const QString &start, int count,
                          const std::function<QString(const QString &address, int k)> &whyTaken);

}  // namespace dialogs
