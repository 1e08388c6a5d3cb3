// parseDottedQuad: inet_addr over a QString, with its refusal told apart (see dotted_quad.h).
#include "common/dotted_quad.h"

#include "common/inet_functions.h"

namespace common {

std::optional<std::uint32_t> parseDottedQuad(const QString &text) {
    if (text.contains(QChar(0))) return std::nullopt;
    const QByteArray bytes = text.toLatin1();  // '?' for each character outside Latin-1
    const in_addr_t network = inet_addr(bytes.constData());
    // inet_addr gives the same value for a refused text and for an address of all ones:
    // inet_aton, the C library's same reading, says whether the text is an address at all.
    in_addr parsed{};
    if (inet_aton(bytes.constData(), &parsed) == 0) return std::nullopt;
    return ntohl(network);
}

}  // namespace common
