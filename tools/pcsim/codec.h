// Conversions between byte strings, hex text and IPv4 address text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pcsim {

// An IPv4 address in network byte order, as the socket calls take it.
using Ipv4 = std::uint32_t;

std::string toHex(std::string_view bytes);                  // lower case, no separators
std::optional<std::string> fromHex(std::string_view text);  // either case; even length
std::optional<Ipv4> parseIpv4(std::string_view text);       // dotted quad, inet_pton rules
std::string formatIpv4(Ipv4 address);

// Addresses a reply must never go to: our own kind (loopback), nobody (0.0.0.0),
// everybody (broadcast) or a group (multicast and above).
bool isUnanswerable(Ipv4 address);

}  // namespace pcsim
