// The control bytes of the price checker frames on port 1001, shared by building and judging them.
#pragma once

namespace comm {

inline constexpr char STX = 0x02;        // first byte of every frame
inline constexpr char ETX = 0x03;        // last byte of every frame
inline constexpr char ACK = 0x06;        // third byte of an acknowledgement
inline constexpr char TypeQuery = 0x33;  // "3": third byte of the type query and of its reply

}  // namespace comm
