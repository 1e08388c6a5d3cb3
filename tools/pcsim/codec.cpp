// Conversions between byte strings, hex text and IPv4 address text.
#include "codec.h"

#ifdef _WIN32
#include <winsock2.h>  // the device model also runs in the Windows build of the settings tests
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace pcsim {

// The loop variable is unsigned so that a byte from 0x80 up gives an index of 8 to 15; as a signed
// char it could shift to a negative one. The bytes 0x1B 0xFF become "1bff".
std::string toHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0x0f];
    }
    return out;
}

// Returns -1 for a character that is no hex digit, which fromHex takes as its sign to refuse the
// whole text.
static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Empty text is valid and gives an empty string, which is not the same as nullopt.
std::optional<std::string> fromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::optional<Ipv4> parseIpv4(std::string_view text) {
    if (text.size() > 15) return std::nullopt;
    const std::string copy(text);  // inet_pton wants a terminated string
    in_addr a{};
    if (inet_pton(AF_INET, copy.c_str(), &a) != 1) return std::nullopt;
    return a.s_addr;
}

std::string formatIpv4(Ipv4 address) {
    in_addr a{};
    a.s_addr = address;
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, buf, sizeof buf);
    return buf;
}

bool isUnanswerable(Ipv4 address) {
    const std::uint32_t host = ntohl(address);
    const std::uint32_t first = host >> 24;
    return host == 0 || first == 127 || first >= 224;
}

}  // namespace pcsim
