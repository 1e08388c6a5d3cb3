// How often the program asks, and how long it waits: every try, pause and time-out of every
// job in one table, so that a reader sees them side by side and a change is made once.
#pragma once

#include <cstdint>

namespace comm::tries {

// A module's log-in ("L"), wherever one is sent.
inline constexpr std::uint8_t LogIn = 3;
// The refresh's reads of a module's server ("GDI") and router ("GGI") addresses.
inline constexpr std::uint8_t AddressRead = 2;
// The refresh's "V" (the firmware version): once, after the module's other answers, so that a
// firmware that does not know it costs its session one time-out and nothing else.
inline constexpr std::uint8_t FirmwareRead = 1;
// The mask ("GNM") and a router read outside the refresh (the settings dialog, a plan, a module
// found by its address before its new address).
inline constexpr std::uint8_t MaskRead = 3;
// A plan's read of the router of a module the refresh did not read.
inline constexpr std::uint8_t RouterRead = 2;
// The assign broadcast of a new address, for Change IP, Auto IP and a plan's line.
inline constexpr std::uint8_t Assign = 5;
// Each set and its log-in in the write sequence, and the set of a module's IP setting.
inline constexpr std::uint8_t Set = 3;
// Each read-back of a written setting. More than a set's: the read-back is what a flaky network
// meets most, and a write must not fail more often for being checked.
inline constexpr std::uint8_t ReadBack = 5;
// How often a setting read back with another value is written again.
inline constexpr int Rewrites = 2;
// The factory return's "L", "I" and "E": once each.
inline constexpr std::uint8_t FactoryReturn = 1;
// "B", which makes a module's lights blink: a lost datagram is asked again once.
inline constexpr std::uint8_t Identify = 2;

// The wait for one reply (Exchange::DefaultTimeoutMs is this).
inline constexpr int ReplyTimeoutMs = 2000;
// Time-outs waited, after an irregular exchange, for what may still be on its way before a
// write's read-back: a request and then its reply may each come as late as a time-out.
inline constexpr int LateArrivalWaits = 2;
// The discovery's collection window.
inline constexpr int CollectionWindowMs = 2000;
// A scan by address lets the broadcast's answers come first for this long.
inline constexpr int BroadcastAnswersFirstMs = 250;
// After a new address by the assign broadcast, before the refresh that shows it.
inline constexpr int PauseBeforeRefreshMs = 100;
// A module given its address by its IP setting is asked at the new one this long, this often.
inline constexpr int NewAddressWaitMs = 10000;
inline constexpr int NewAddressAskEveryMs = 500;

}  // namespace comm::tries
