// The C library's IPv4 address calls (inet_addr, inet_aton, inet_ntoa, inet_ntop, htonl and
// kin) from the platform's own headers, so that the code reading and writing dotted quads is
// the same everywhere. They need no started socket library.
//
// Windows has no inet_aton. Its inet_addr reads every text as Linux's does, with one exception
// (a lone space is 0.0.0.0 there, no address on Linux), and like every inet_addr it gives the
// same value for a refused text and for 255.255.255.255. The inet_aton here is Windows'
// inet_addr with Linux's acceptance: a text is an address on Windows exactly when it is one on
// Linux, and has the same value.
#pragma once

#ifdef _WIN32

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

// The type of inet_addr's result, under its POSIX name.
using in_addr_t = u_long;

namespace common::inet_detail {

// Whether `text` is 255.255.255.255 as Linux's inet_aton reads it: up to four parts, each a C
// number (0x hex, 0 octal, else decimal) starting with a digit, those before the last one
// octets, the last one filling the octets left; whatever follows ASCII whitespace is ignored.
// Only asked where inet_addr has answered INADDR_NONE: either that address or a refusal.
inline bool readsAsAllOnes(const char *text) {
    const int savedErrno = errno;
    int parts = 0;
    unsigned long long part = 0;
    bool valid = true;
    for (const char *at = text;; ++at) {
        if (parts == 4 || !std::isdigit(static_cast<unsigned char>(*at))) {
            valid = false;
            break;
        }
        char *end = nullptr;
        errno = 0;
        part = std::strtoull(at, &end, 0);
        ++parts;
        at = end;
        if (errno == ERANGE || part > 0xFFFFFFFFull) {
            valid = false;
            break;
        }
        if (*at != '.') {
            const auto next = static_cast<unsigned char>(*at);
            valid = next == 0 || (next < 0x80 && std::isspace(next));
            break;
        }
        if (part != 0xFF) {  // an octet other than 255: refused, or an address that is not all ones
            valid = false;
            break;
        }
    }
    errno = savedErrno;
    return valid && part == (0xFFFFFFFFull >> (8 * (parts - 1)));
}

}  // namespace common::inet_detail

// Linux's inet_aton: 1 and the address for a text that inet_addr reads, 0 for a refused one.
inline int inet_aton(const char *text, in_addr *address) {
    // An address starts with a digit (Windows' inet_addr reads a lone space as 0.0.0.0).
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    const u_long value = inet_addr(text);
    if (value == INADDR_NONE && !common::inet_detail::readsAsAllOnes(text)) return 0;
    address->s_addr = value;
    return 1;
}

#else

#include <arpa/inet.h>
#include <netinet/in.h>

#endif
