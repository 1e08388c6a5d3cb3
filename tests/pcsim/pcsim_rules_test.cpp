// Unit test of pcsim's device rules and devices file: conversations with one device, and file errors.
#include "codec.h"
#include "delivery.h"
#include "device.h"
#include "device_config.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace pcsim;

namespace {

// Failed checks so far. A failure is counted and the run goes on, and main turns this into the
// exit status at the end.
int failures = 0;
// Checks made so far, passed ones included. It is printed but does not affect the exit status; a
// sudden drop shows that some cases stopped running.
int checks = 0;

// Counts a check and prints it if it failed, without stopping or telling the caller. Code that
// relies on the checked condition must therefore test it again itself, as runConversation does for
// the device count. The text in what is put together before the call even when ok is true, so each
// operand in it has to be valid on the passing path too: a null char pointer there would break a
// check that passes.
void check(bool ok, const std::string &what) {
    ++checks;
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// Short names keep the step tables readable. Steps on this port hold their text as it is sent and
// received, without the hex conversion done for F.
constexpr std::uint16_t M = kModulePort;
constexpr std::uint16_t F = kCheckerPort;  // in and out are hex on this port
// Null, to be told apart from "": a step with none passes if the device sends nothing, while an
// expected "" would demand a reply that has no data.
constexpr const char *none = nullptr;

struct Step {
    std::uint16_t port;
    // Text as it is for M, hex digits for F. It is filled from a string literal, so a zero byte
    // can be sent through F, as 00, but would cut an M text short.
    std::string in;
    const char *out;  // expected reply, or none
    // The clock reading given to the device with this datagram, counted from 0 for the
    // conversation and not from the previous step. Nothing waits for it. With reboot_ms=300 and an
    // E at 1000, a step at 1299 still gets no answer and one at 1300 does. Within a conversation
    // the steps are listed with times that never go back.
    std::uint64_t atMs = 0;
    const char *from = "";  // expected reply source; "" = not checked
    // Compared whenever a reply comes, so unlike from the default is a demand: a step that leaves
    // it out expects a reply with no delay. With delay.*=10 and delay.GDI=250, L must give 10 and
    // GDI 250. The test reads the number and does not wait.
    std::uint32_t delayMs = 0;
    const char *host = "192.168.1.100";  // where the datagram comes from
    bool broadcast = false;              // sent to every device
};

// A run of steps with a device of its own. The steps build on each other, since log-in, settings,
// address and clock carry over from one to the next, so moving or removing a step can change what
// the later ones should expect. Nothing carries over to another conversation.
struct Conversation {
    const char *name;
    // Parsed as a whole devices file, so it goes through the same key checks as a real one. It
    // must give exactly one device, or the conversation is given up after one failed check.
    const char *device;  // one line of a devices file
    std::vector<Step> steps;
    const char *finalIp = "";  // "" = not checked; else also: a datagram to the start address reaches nothing
};

// Each entry reads as name, devices line, steps, and sometimes the final address. In the
// silent.L=2 entry, the first L gets no answer, yet GNM then returns its value, so the log-in did
// happen; the second L is silent too, and the third and fourth are answered A. Some literals are
// split, as "L\xa6" "ab": a hex escape takes in all hex digits that follow it, so an "a" or "b"
// directly after it would become part of the escape. "GSA\xa6k3Zq" needs no split, as k is no hex
// digit.
const std::vector<Conversation> conversations = {
    {"discovery reply by default: as from the factory, no names, address set by hand, connection closed",
     "ip=192.168.1.5 mac=0.36.119.2.5.17 name=shelf",
     {{M, "X", "A0.36.119.2.5.17/1001/N**M*/**//", 0, "192.168.1.5"}}},
    {"owner and device name: in the discovery reply at once, 0 to 8 characters, kept by the factory reset",
     "ip=192.168.1.5 mac=m setting.ON=shop setting.DN=till-1 reboot_ms=300",
     {{M, "X", "Am/1001/N**M*/**/shop/till-1"},
      {M, "GDN", "D"},
      {M, "SDNx", "D"},
      {M, "L", "A"},
      {M, "GON", "Ashop"},
      {M, "GDN", "Atill-1"},
      {M, "SDNbakery", "A"},
      {M, "X", "Am/1001/N**M*/**/shop/bakery"},
      {M, "SDN123456789", "C"},
      {M,
       "SDNa\x01"
       "b",
       "C"},
      {M, "SDNa\x7f", "C"},
      {M, "GDN", "Abakery"},
      {M, "SDN", "A"},
      {M, "X", "Am/1001/N**M*/**/shop/"},
      {M, "SDN12345678", "A"},
      {M, "SDNa b/c", "A"},
      {M, "SON123456789", "C"},
      {M, "I", "A"},
      {M, "X", "Am/1001/N**M*/**/shop/a b/c"},
      {M, "GDN", "Aa b/c"},
      {M, "E", none},
      {M, "X", "Am/1001/N**M*/**/shop/a b/c", 300}}},
    {"the factory reset forgets a name whose stored value is invalid, keeps the other",
     "ip=192.168.1.5 mac=m bad=1 invalid=DN setting.ON=o setting.DN=d",
     {{M, "X", "Am/1001/N*EM*/**/o/d"},
      {M, "L", "A"},
      {M, "GDN", "F"},
      {M, "I", "A"},
      {M, "X", "Am/1001/N*EM*/**/o/"},
      {M, "GDN", "A"}}},
    {"on DHCP and looking for its server: flags I and A, DH on",
     "ip=192.168.1.5 mac=m ipsource=I connection=A",
     {{M, "X", "Am/1001/N**IA/**//"}, {M, "L", "A"}, {M, "GDH", "A1"}}},
    {"on DHCP without an address yet, a UDP connection",
     "ip=192.168.1.5 mac=m ipsource=* connection=U",
     {{M, "X", "Am/1001/N***U/**//"}, {M, "L", "A"}, {M, "GDH", "A1"}}},
    {"an address set by hand: DH off; error mode with a TCP connection",
     "ip=192.168.1.5 mac=m ipsource=M connection=C bad=1",
     {{M, "X", "Am/1001/N*EMC/**//"}, {M, "L", "A"}, {M, "GDH", "A0"}}},
    {"DH on alone is DHCP", "ip=192.168.1.5 mac=m setting.DH=1", {{M, "X", "Am/1001/N**I*/**//"}}},
    {"on DHCP an assigned address lasts until the next start",
     "ip=192.168.1.5 mac=m ipsource=I reboot_ms=300",
     {{M, "Am//10.0.0.5", "A", 0, "192.168.1.5"},
      {M, "X", "Am/1001/N**I*/**//", 0, "10.0.0.5"},
      {M, "L", "A"},
      {M, "SIP10.0.0.6", "A"},
      {M, "E", none},
      {M, "X", "Am/1001/N**I*/**//", 300, "192.168.1.5"}},
     "192.168.1.5"},
    {"the factory reset turns DHCP off from the next start",
     "ip=192.168.1.5 mac=m ipsource=I reboot_ms=300",
     {{M, "L", "A"},
      {M, "I", "A"},
      {M, "X", "Am/1001/N**I*/**//"},
      {M, "GDH", "A0"},
      {M, "E", none},
      {M, "X", "Am/1001/N**M*/**//", 300}}},
    {"V and B need no log-in; a broadcast B is ignored, a broadcast V answered",
     "ip=192.168.1.5 mac=m",
     {{M, "V", "A<V3.54 R3 final>", 0, "192.168.1.5"},
      {M, "B", "A", 0, "192.168.1.5"},
      {M, "B", none, 0, "", 0, "192.168.1.100", true},
      {M, "V", "A<V3.54 R3 final>", 0, "", 0, "192.168.1.100", true},
      {M, "V|k3", "A<V3.54 R3 final>|k3"},
      {M, "B|k3", "A|k3"},
      {M, "GDI", "D"},
      {M, "VX", "C"},
      {M, "BB", "C"}}},
    {"firmware text of its own",
     "ip=192.168.1.5 mac=m firmware=V3.20+R3+final bad=1",
     {{M, "V", "A<V3.20 R3 final>"}, {M, "B", "A"}}},
    {"old firmware silent to V, or refusing it",
     "ip=192.168.1.5 mac=m silent.V=always answer.B=C",
     {{M, "V", none}, {M, "B", "C"}, {M, "X", "Am/1001/N**M*/**//"}}},
    {"discovery reply of a module with bad settings, default name",
     "ip=10.1.2.3 mac=0.1.2.3.4.5 bad=1",
     {{M, "X", "A0.1.2.3.4.5/1001/N*EM*/**//"}}},
    {"gets, sets, the factory reset, the reboot and the log-out need a log-in",
     "ip=192.168.1.5 mac=m server=192.168.1.9",
     {{M, "GDI", "D"},
      {M, "SDI1.2.3.4", "D"},
      {M, "I", "D"},
      {M, "E", "D"},
      {M, "O", "D"},
      {M, "L", "A"},
      {M, "GDI", "A192.168.1.9"},
      {M, "GGI", "A0.0.0.0"},
      {M, "GNM", "A255.255.255.0"}}},
    {"set and get round trip, factory values, unknown codes and commands",
     "ip=192.168.1.5 mac=m",
     {{M, "L", "A"},
      {M, "SDI192.168.1.50", "A"},
      {M, "GDI", "A192.168.1.50"},
      {M, "GF1", "A0"},
      {M, "GTP", "A1"},
      {M, "GPN", "A1001"},
      {M, "GPW", "A"},
      {M, "GZZ", "C"},
      {M, "SZZ7", "A"},
      {M, "GZZ", "A7"},
      {M, "SF11", "A"},
      {M, "GF1", "A1"},
      {M, "SPW", "A"},
      {M, "GPW", "A"},
      {M, "GDIX", "C"},
      {M, "G", "C"},
      {M, "S", "C"},
      {M, "Q", "C"},
      {M, "", "C"},
      {M, "XX", "C"}}},
    {"factory reset: settings back to their factory values, IP kept, error mode left at the next start",
     "ip=192.168.1.5 mac=m bad=1 server=1.2.3.4 mask=255.0.0.0 reboot_ms=300",
     {{M, "L", "A"},
      {M, "SF11", "A"},
      {M, "SZZ7", "A"},
      {M, "E", none},
      {M, "X", "Am/1001/N*EM*/**//", 300},
      {M, "L", "A", 300},
      {M, "I", "A", 300},
      {M, "X", "Am/1001/N*EM*/**//", 300},
      {M, "GIP", "A192.168.1.5", 300},
      {M, "GDI", "A0.0.0.0", 300},
      {M, "GNM", "A255.255.255.0", 300},
      {M, "GF1", "A0", 300},
      {M, "GZZ", "C", 300},
      {M, "E", none, 300},
      {M, "X", "Am/1001/N**M*/**//", 600}},
     "192.168.1.5"},
    {"error mode: no password checked, an invalid setting's get fails until it is written",
     "ip=192.168.1.5 mac=m bad=1 invalid=GI,DI password=secret reboot_ms=300",
     {{M, "L", "A"},
      {M, "GGI", "F"},
      {M, "GNM", "A255.255.255.0"},
      {M, "SGI10.0.0.1", "A"},
      {M, "GGI", "A10.0.0.1"},
      {M, "GDI", "F"},
      {M, "E", none},
      {M, "X", "Am/1001/N*EM*/**//", 300},
      {M, "L", "A", 300},
      {M, "SDI10.0.0.2", "A", 300},
      {M, "E", none, 300},
      {M, "X", "Am/1001/N**M*/**//", 600},
      {M, "L", "D", 600},
      {M, "Lsecret", "A", 600}}},
    {"a session belongs to the host that logged in; another host's log-in takes it over",
     "ip=192.168.1.5 mac=m reboot_ms=300",
     {{M, "L", "A", 0, "", 0, "192.168.1.100"},
      {M, "GDI", "D", 0, "", 0, "192.168.1.101"},
      {M, "E", "D", 0, "", 0, "192.168.1.101"},
      {M, "O", "D", 0, "", 0, "192.168.1.101"},
      {M, "GDI", "A0.0.0.0", 0, "", 0, "192.168.1.100"},
      {M, "L", "A", 0, "", 0, "192.168.1.101"},
      {M, "GDI", "D", 0, "", 0, "192.168.1.100"},
      {M, "GDI", "A0.0.0.0", 0, "", 0, "192.168.1.101"},
      {M, "O", "A", 0, "", 0, "192.168.1.101"},
      {M, "GDI", "D", 0, "", 0, "192.168.1.101"},
      {M, "E", "D", 0, "", 0, "192.168.1.101"},
      {M, "X", "Am/1001/N**M*/**//", 0, "", 0, "192.168.1.101"}}},
    {"a password: the wrong one and none are refused; a new one takes effect at the next start",
     "ip=192.168.1.5 mac=m password=pw1 reboot_ms=300",
     {{M, "L", "D"},
      {M, "Lpw2", "D"},
      {M, "Lpw1x", "D"},
      {M, "Lpw1", "A"},
      {M, "GPW", "Apw1"},
      {M, "SPW", "A"},
      {M, "L", "D"},
      {M, "GDI", "A0.0.0.0"},
      {M, "E", none},
      {M, "Lpw1", "D", 300},
      {M, "L", "A", 300}}},
    {"a busy module: R to every command but discovery, the assign for it included",
     "ip=192.168.1.5 mac=m busy=1",
     {{M, "X", "Am/1001/N**M*/**//"},
      {M, "L", "R"},
      {M, "GDI|ab", "R|ab"},
      {M, "O", "R"},
      {M, "E", "R"},
      {M, "Q", "R"},
      {M, "Am//10.0.0.5", "R"},
      {M, "Ax//10.0.0.5", none},
      {M, "V", "R"},
      {M, "B", "R"},
      {F, "02803303", "0201333100000000000003"}},
     "192.168.1.5"},
    {"the assign checks the password, and refuses an address it cannot take",
     "ip=192.168.1.5 mac=m password=a/b",
     {{M, "Am//10.0.0.5", "D"},
      {M, "Am/a/10.0.0.5", "D"},
      {M, "Am/a/b/10.0.0.300", "C"},
      {M, "Am/a/b/10.0.0.5", "A", 0, "192.168.1.5"}},
     "10.0.0.5"},
    {"settings given at start: read back, changed by sets, forgotten by the factory reset",
     "ip=192.168.1.5 mac=m setting.RM=1 setting.ZZ=7 setting.PW= server=1.2.3.4 setting.DI=5.6.7.8",
     {{M, "L", "A"},
      {M, "GRM", "A1"},
      {M, "GZZ", "A7"},
      {M, "GPW", "A"},
      {M, "GDI", "A5.6.7.8"},
      {M, "GTP", "A1"},
      {M, "SRM0", "A"},
      {M, "GRM", "A0"},
      {M, "I", "A"},
      {M, "GRM", "A0"},
      {M, "GZZ", "C"},
      {M, "GDI", "A0.0.0.0"}}},
    {"reboot: silent for reboot_ms, then logged out with settings kept",
     "ip=192.168.1.5 mac=m reboot_ms=300",
     {{M, "L", "A"},
      {M, "SDI9.9.9.9", "A"},
      {M, "E", none, 1000},
      {M, "GDI", none, 1100},
      {M, "X", none, 1299},
      {F, "02803303", none, 1299},
      {M, "GDI", "D", 1300},
      {M, "L", "A", 1300},
      {M, "GDI", "A9.9.9.9", 1300}}},
    {"reboot refused: answered D, nothing else changes",
     "ip=192.168.1.5 mac=m answer.E=D",
     {{M, "L", "A"}, {M, "E", "D", 1000}, {M, "GDI", "A0.0.0.0", 1001}}},
    {"reboot answered A on purpose still takes effect",
     "ip=192.168.1.5 mac=m answer.E=A reboot_ms=300",
     {{M, "L", "A"}, {M, "E", "A", 1000}, {M, "GDI", none, 1001}, {M, "GDI", "D", 1300}}},
    {"settings it cannot report: their get is answered C, their set accepted",
     "ip=192.168.1.5 mac=m unreadable=RM,DI server=192.168.1.9",
     {{M, "GRM", "D"},
      {M, "L", "A"},
      {M, "SRM1", "A"},
      {M, "GRM", "C"},
      {M, "GDI", "C"},
      {M, "SDI1.2.3.4", "A"},
      {M, "GDI", "C"},
      {M, "GNM", "A255.255.255.0"},
      {M, "STP0", "A"},
      {M, "GTP", "A0"}}},
    {"assign: only the right MAC, an address it cannot take refused; answers from the old address",
     "ip=192.168.1.5 mac=0.36.119.2.5.17",
     {{M, "A0.36.119.2.5.18//10.0.0.5", none},
      {M, "A0.36.119.2.5.17//10.0.0", "C"},
      {M, "A0.36.119.2.5.17/10.0.0.5", none},
      {M, "A0.36.119.2.5.17//127.0.0.1", "C"},
      {M, "A0.36.119.2.5.17//10.0.0.05", "C"},
      {M, "A0.36.119.2.5.17", none},
      {M, "A", none},
      {M, "A0.36.119.2.5.17//10.0.0.5", "A", 0, "192.168.1.5"},
      {M, "X", "A0.36.119.2.5.17/1001/N**M*/**//", 0, "10.0.0.5"}},
     "10.0.0.5"},
    {"the IP setting: the start address; a set of an address it cannot take is out of range; no move before "
     "the reboot",
     "ip=192.168.1.5 mac=m",
     {{M, "GIP", "D"},
      {M, "SIP192.168.1.40", "D"},
      {M, "L", "A"},
      {M, "GIP", "A192.168.1.5"},
      {M, "SIP10.0.0.300", "C"},
      {M, "SIP10.0.0", "C"},
      {M, "SIP10.0.0.05", "C"},
      {M, "SIP", "C"},
      {M, "SIP0.0.0.0", "C"},
      {M, "SIP127.0.0.1", "C"},
      {M, "SIP224.0.0.1", "C"},
      {M, "SIP255.255.255.255|ab", "C|ab"},
      {M, "GIP", "A192.168.1.5"},
      {M, "SIP192.168.1.40|ab", "A|ab"},
      {M, "GIP", "A192.168.1.40"},
      {M, "X", "Am/1001/N**M*/**//", 0, "192.168.1.5"},
      {M, "O", "A"},
      {M, "X", "Am/1001/N**M*/**//", 0, "192.168.1.5"}},
     "192.168.1.5"},
    {"a new IP takes effect at the reboot: deaf for reboot_ms, then at the new address only",
     "ip=192.168.1.5 mac=m reboot_ms=300",
     {{M, "L", "A"},
      {M, "SIP192.168.1.40", "A"},
      {M, "E", none, 1000},
      {M, "X", none, 1299},
      {M, "X", "Am/1001/N**M*/**//", 1300, "192.168.1.40"},
      {M, "GIP", "D", 1300},
      {M, "L", "A", 1300},
      {M, "GIP", "A192.168.1.40", 1300},
      {M, "E", none, 1300},
      {M, "X", "Am/1001/N**M*/**//", 1600, "192.168.1.40"}},
     "192.168.1.40"},
    {"a refused reboot moves nothing",
     "ip=192.168.1.5 mac=m answer.E=D reboot_ms=300",
     {{M, "L", "A"},
      {M, "SIP192.168.1.40", "A"},
      {M, "E", "D", 1000, "192.168.1.5"},
      {M, "X", "Am/1001/N**M*/**//", 1001, "192.168.1.5"}},
     "192.168.1.5"},
    {"a reboot answered A on purpose moves, its answer from the old address",
     "ip=192.168.1.5 mac=m answer.E=A setting.IP=192.168.1.40 reboot_ms=300",
     {{M, "L", "A"}, {M, "E", "A", 1000, "192.168.1.5"}, {M, "X", "Am/1001/N**M*/**//", 1300, "192.168.1.40"}},
     "192.168.1.40"},
    {"setting.IP in the file: the stored address, not the one it starts at; it moves there at its next reboot",
     "ip=192.168.1.5 mac=m setting.IP=192.168.1.41 reboot_ms=300",
     {{M, "X", "Am/1001/N**M*/**//", 0, "192.168.1.5"},
      {M, "L", "A"},
      {M, "GIP", "A192.168.1.41"},
      {M, "E", none},
      {M, "X", "Am/1001/N**M*/**//", 300, "192.168.1.41"}},
     "192.168.1.41"},
    {"the assign stores its address as the IP setting: a reboot does not move the device back",
     "ip=192.168.1.5 mac=m reboot_ms=300",
     {{M, "L", "A"},
      {M, "SIP192.168.1.60", "A"},
      {M, "Am//10.0.0.5", "A", 0, "192.168.1.5"},
      {M, "GIP", "A10.0.0.5", 0, "10.0.0.5"},
      {M, "E", none},
      {M, "X", "Am/1001/N**M*/**//", 300, "10.0.0.5"},
      {M, "L", "A", 300},
      {M, "GIP", "A10.0.0.5", 300}},
     "10.0.0.5"},
    {"the factory return keeps the IP setting",
     "ip=192.168.1.5 mac=m setting.RM=2 reboot_ms=300",
     {{M, "L", "A"},
      {M, "SIP192.168.1.40", "A"},
      {M, "I", "A"},
      {M, "GRM", "A0"},
      {M, "GIP", "A192.168.1.40"},
      {M, "E", none},
      {M, "X", "Am/1001/N**M*/**//", 300, "192.168.1.40"}},
     "192.168.1.40"},
    {"the IP setting in error mode, as any other",
     "ip=192.168.1.5 mac=m bad=1 invalid=IP",
     {{M, "L", "A"},
      {M, "GIP", "F"},
      {M, "SIP0.0.0.0", "C"},
      {M, "GIP", "F"},
      {M, "SIP192.168.1.40", "A"},
      {M, "GIP", "A192.168.1.40"}}},
    {"an IP setting it cannot report: its get is answered C, its set taken",
     "ip=192.168.1.5 mac=m unreadable=IP reboot_ms=300",
     {{M, "L", "A"},
      {M, "GIP", "C"},
      {M, "SIP127.0.0.1", "C"},
      {M, "SIP192.168.1.40", "A"},
      {M, "GIP", "C"},
      {M, "E", none},
      {M, "X", "Am/1001/N**M*/**//", 300, "192.168.1.40"}},
     "192.168.1.40"},
    {"type query, display mode write and frames that get no answer",
     "ip=192.168.1.5 mac=m type=2 threeline=1",
     {{F, "02803303", "0201333200400000000003"},
      {F, "02010603", none},
      {F, "0280391b0595959503", "02800603"},
      {F, "02803303", "0202333200000000000003"},
      {F, "0280391b05aaaaaa03", "02800603"},
      {F, "02803303", "0203333200400000000003"},
      {F, "", none},
      {F, "0280391b05aa95aa03", none},
      {F, "0280391b0511111103", none},
      {F, "0280330300", none},
      {F, "02", none}}},
    {"answer rules: longest prefix wins; a refused set changes nothing",
     "ip=192.168.1.5 mac=m answer.S=C answer.SF2=F answer.GDI=A answer.SNM=C",
     {{M, "L", "A"},
      {M, "SF20", "F"},
      {M, "SF11", "C"},
      {M, "SNM255.0.0.0", "C"},
      {M, "GNM", "A255.255.255.0"},
      {M, "GDI", "A"}}},
    {"answer.* covers module commands, not frames; an assign refused keeps the IP",
     "ip=192.168.1.5 mac=m answer.*=D answer.ASSIGN=C",
     {{M, "X", "D"}, {M, "L", "D"}, {M, "Am//10.0.0.5", "C"}, {F, "02803303", "0201333100000000000003"}},
     "192.168.1.5"},
    {"silent for N datagrams: the command is carried out, only its answer is lost",
     "ip=192.168.1.5 mac=m silent.L=2 silent.ASSIGN=always",
     {{M, "L", none},
      {M, "GNM", "A255.255.255.0"},
      {M, "L", none},
      {M, "L", "A"},
      {M, "L", "A"},
      {M, "Am//10.0.0.7", none}},
     "10.0.0.7"},
    {"command IDs repeated on every reply; rules match the command without the ID",
     "ip=192.168.1.5 mac=m answer.SF2=F silent.GTP=1 delay.GPN=40",
     {{M, "GDI|k3Zq", "D|k3Zq"},
      {M, "L|7", "A|7"},
      {M, "SSA0|ab", "A|ab"},
      {M, "GSA|Zz09", "A0|Zz09"},
      {M, "GSA", "A0"},
      {M, "GZZ|abcd", "C|abcd"},
      {M, "SF20|x", "F|x"},
      {M, "GTP|a1", none},
      {M, "GTP|a2", "A1|a2"},
      {M, "GPN|q", "A1001|q", 0, "", 40},
      {M, "GPW|k3Zq", "A|k3Zq"},
      {M, "Am//10.0.0.5|Ab", "A|Ab"},
      {M, "X|1", "Am/1001/N**M*/**//|1"},
      {M, "E|c", none}},
     "10.0.0.5"},
    {"what is no command ID is part of the command",
     "ip=192.168.1.5 mac=m",
     {{M, "L", "A"},
      {M, "GSA|", "C"},
      {M, "GSA|abcde", "C"},
      {M, "GSA|a-b", "C"},
      {M, "GSA\xa6k3Zq", "C"},
      {M, "SSA1|k3Zq|ab", "A|ab"},
      {M, "GSA|x", "A1|k3Zq|x"}}},
    {"a module without IDs: a get with one is a command it does not know, a set keeps it in the value",
     "ip=192.168.1.5 mac=m ids=0",
     {{M, "L|k3Zq", "D"}, {M, "L", "A"}, {M, "GSA|k3Zq", "C"}, {M, "SSA0|k3Zq", "A"}, {M, "GSA", "A0|k3Zq"}}},
    {"IDs left off the refusals",
     "ip=192.168.1.5 mac=m refusal_ids=0 answer.GTP=F",
     {{M, "GDI|ab", "D"},
      {M, "L|x", "A|x"},
      {M, "GZZ|ab", "C"},
      {M, "GTP|ab", "F"},
      {M, "GSA|ab", "A1|ab"},
      {M, "GSA", "A1"}}},
    {"IDs after the byte 166: a \"|\" is part of the command",
     "ip=192.168.1.5 mac=m idsep=166",
     {{M,
       "L\xa6"
       "ab",
       "A\xa6"
       "ab"},
      {M, "GSA|k3Zq", "C"},
      {M, "GSA\xa6Zz09", "A1\xa6Zz09"},
      {M,
       "GZZ\xa6"
       "ab",
       "C\xa6"
       "ab"},
      {M, "SSA0|k3Zq", "A"},
      {M, "GSA", "A0|k3Zq"}}},
    {"a module that ignores IDs: the command before the ID, answered without it",
     "ip=192.168.1.5 mac=m ids=ignore",
     {{M, "L|k3Zq", "A"}, {M, "SSA0|k3Zq", "A"}, {M, "GSA|k3Zq", "A0"}, {M, "GSA", "A0"}}},
    {"delay, source address and replaced frames",
     "ip=192.168.1.5 mac=m delay.GDI=250 delay.*=10 from.X=192.168.1.99 from.TYPE=192.168.1.98 "
     "typereply=0201330203 modereply=0280",
     {{M, "L", "A", 0, "192.168.1.5", 10},
      {M, "GDI", "A0.0.0.0", 0, "192.168.1.5", 250},
      {M, "X", "Am/1001/N**M*/**//", 0, "192.168.1.99", 10},
      {F, "02803303", "0201330203", 0, "192.168.1.98", 10},
      {F, "0280391b05aaaaaa03", "0280", 0, "192.168.1.5", 10}}},
};

// Plays one conversation: parses its line, builds the device, sends the steps in order and checks
// each outcome, then looks at where the device ended up. A failed step does not end the
// conversation, so one wrong answer early on, such as a refused log-in, can make later steps fail
// as well; read the first FAIL first.
void runConversation(const Conversation &c) {
    const DevicesFile file = parseDevicesFile(c.device);
    // The parser's own error is added to the message, so a typo in a table line shows its cause.
    check(file.error.empty() && file.devices.size() == 1, std::string(c.name) + ": devices line: " + file.error);
    // check does not stop the run, and devices[0] is read just below and again at the end, so any
    // other count has to leave here.
    if (file.devices.size() != 1) return;
    // One device serves all the steps; building it inside the loop would lose the log-in and
    // settings between them.
    Device device(file.devices[0]);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step &s = c.steps[i];
        // Built before sending, as both the move checks and the reply checks use it. Steps count
        // from 1, and s.in is shown as the table has it, in hex for frames, so the text can be
        // searched for in the table.
        const std::string where = std::string(c.name) + ", step " + std::to_string(i + 1) + " (" + s.in + ")";
        // value() throws if the hex cannot be decoded, and nothing here catches it: a mistyped
        // frame in the table ends the whole program instead of counting as a failure.
        const std::string in = s.port == F ? fromHex(s.in).value() : s.in;
        const Ipv4 before = device.ip();
        const Outcome out = device.receive(s.port, in, s.atMs, parseIpv4(s.host).value(), s.broadcast);
        // The simulator moves the address on the interface by movedFrom alone.
        if (device.ip() != before)
            check(out.movedFrom == before, where + ": moved to " + formatIpv4(device.ip()) + " without movedFrom");
        else
            check(!out.movedFrom, where + ": movedFrom without a move");
        // Comes before the code below because s.out is null here, and both the comparison and the
        // messages there would read through it. The move checks above have already run, so a
        // silent step such as E is still held to them.
        if (!s.out) {
            check(!out.reply, where + ": expected no answer");
            continue;
        }
        // Reported by hand and then skipped, since the lines below dereference out.reply.
        if (!out.reply) {
            check(false, where + ": no answer, expected " + s.out);
            continue;
        }
        // Replies on F go back to hex before comparing. Expected frames such as
        // 0201333200400000000003 contain zero bytes, and as a raw C string they would end at the
        // first of them; in hex the full length is compared, and a failure prints readably.
        const std::string got = s.port == F ? toHex(out.reply->data) : out.reply->data;
        check(got == s.out, where + ": got '" + got + "', expected '" + s.out + "'");
        // An empty from in the table skips this. The text compared is the dotted form, so the
        // table has to write addresses the way formatIpv4 does.
        if (*s.from) check(formatIpv4(out.reply->from) == s.from, where + ": sent from " + formatIpv4(out.reply->from));
        check(out.reply->delayMs == s.delayMs, where + ": delay " + std::to_string(out.reply->delayMs));
    }
    // finalIp is never null, as its default is "", so reading its first character is enough to
    // tell that there is nothing more to check.
    if (!*c.finalIp) return;
    check(formatIpv4(device.ip()) == c.finalIp, std::string(c.name) + ": ends at " + formatIpv4(device.ip()));
    // Unicasts go by the devices' present addresses: the final one reaches it, the one it left nothing.
    Delivery delivery;
    // The start address comes from the parsed line, which is const and so keeps it after the
    // device has moved. final is an ordinary name here; C++ gives it a special meaning only in
    // class and virtual function declarations.
    const Ipv4 start = file.devices[0].ip, final = parseIpv4(c.finalIp).value();
    // recipients takes the devices' present addresses and the destination, and returns indexes
    // into that list, not addresses. With a single device the expected answer is {0}.
    check(delivery.recipients({device.ip()}, final) == std::vector<std::size_t>{0},
          std::string(c.name) + ": not reached at " + c.finalIp);
    if (start != final)
        check(delivery.recipients({device.ip()}, start).empty(),
              std::string(c.name) + ": still reached at " + formatIpv4(start));
}

// A devices file and what the parser must make of it. The error field picks the kind of case: ""
// means a good file, whose device count is compared; anything else means a rejected one, which
// must give no devices.
struct FileCase {
    const char *text;
    const char *error;  // expected start of the error, "" for a good file
    // Read for good files only; rows with an error leave it at 0.
    std::size_t devices = 0;
};

const std::vector<FileCase> files = {
    {"# shop\n\nip=192.168.1.5 mac=a  # trailing comment\r\n\t ip=192.168.1.6 mac=b name=till-2\n", "", 2},
    {"ip=192.168.1.5 mac=a answer.X=A=/x silent.*=0 delay.E=600000 from.L=10.0.0.1 typereply=", "", 1},
    {"ip=192.168.1.5 mac=a\nmac=b\n", "line 2: ip= is required"},
    {"ip=192.168.1.5\n", "line 1: mac= is required"},
    {"ip=192.168.1.300 mac=a\n", "line 1: ip is not"},
    {"ip=192.168.1.5 mac=a/b\n", "line 1: mac must"},
    {"ip=192.168.1.5 mac=a colour=red\n", "line 1: unknown key"},
    {"ip=192.168.1.5 mac=a mac=b\n", "line 1: 'mac' given twice"},
    {"ip=192.168.1.5 mac=a\n\nip=192.168.1.5 mac=b\n", "line 3: device name"},
    {"ip=192.168.1.5 mac=a name=-\n", "line 1: name must"},
    {"ip=192.168.1.5 mac=a silent.L=sometimes\n", "line 1: silent takes"},
    {"ip=192.168.1.5 mac=a delay.L=600001\n", "line 1: delay must"},
    {"ip=192.168.1.5 mac=a typereply=0g\n", "line 1: typereply must"},
    {"ip=192.168.1.5 mac=a threeline=yes\n", "line 1: threeline must"},
    {"ip=192.168.1.5 mac=a type=12\n", "line 1: type must"},
    {"ip=192.168.1.5 mac=a answer.=C\n", "line 1: unknown key"},
    {"ip=192.168.1.5 mac=a bad\n", "line 1: expected key=value"},
    {"ip=192.168.1.5 mac=a unreadable=RM,TP\n", "", 1},
    {"ip=192.168.1.5 mac=a unreadable=R\n", "line 1: unreadable takes"},
    {"ip=192.168.1.5 mac=a unreadable=RM,\n", "line 1: unreadable takes"},
    {"ip=192.168.1.5 mac=a unreadable=\n", "line 1: unreadable takes"},
    {"ip=192.168.1.5 mac=a name=x\nip=192.168.1.5 mac=b name=y\n", "", 2},  // two modules, one address
    {"ip=192.168.1.5 mac=a setting.RM=1 setting.PW=\n", "", 1},
    {"ip=192.168.1.5 mac=a setting.IP=192.168.1.40\n", "", 1},
    {"ip=192.168.1.5 mac=a setting.IP=127.0.0.1\n", "line 1: setting.IP takes"},
    {"ip=192.168.1.5 mac=a setting.IP=192.168.1.300\n", "line 1: setting.IP takes"},
    {"ip=192.168.1.5 mac=a setting.IP=\n", "line 1: setting.IP takes"},
    {"ip=192.168.1.5 mac=a setting.R=1\n", "line 1: setting. takes"},
    {"ip=192.168.1.5 mac=a setting.RMX=1\n", "line 1: setting. takes"},
    {"ip=192.168.1.5 mac=a ids=1\nip=192.168.1.6 mac=b ids=0\nip=192.168.1.7 mac=c ids=ignore\n", "", 3},
    {"ip=192.168.1.5 mac=a ids=yes\n", "line 1: ids must"},
    {"ip=192.168.1.5 mac=a password=12345678 busy=1 idsep=166 refusal_ids=0 bad=1 invalid=GI,DI\n", "", 1},
    {"ip=192.168.1.5 mac=a password=123456789\n", "line 1: password takes"},
    {"ip=192.168.1.5 mac=a busy=yes\n", "line 1: busy must"},
    {"ip=192.168.1.5 mac=a refusal_ids=2\n", "line 1: refusal_ids must"},
    {"ip=192.168.1.5 mac=a idsep=/\n", "line 1: idsep must"},
    {"ip=192.168.1.5 mac=a invalid=G\n", "line 1: invalid takes"},
    {"ip=192.168.1.5 mac=a setting.ON=12345678 setting.DN= ipsource=M setting.DH=0 connection=L firmware=V1\n", "", 1},
    {"ip=192.168.1.5 mac=a setting.DN=123456789\n", "line 1: setting.DN takes"},
    {"ip=192.168.1.5 mac=a setting.ON=123456789\n", "line 1: setting.ON takes"},
    {"ip=192.168.1.5 mac=a ipsource=D\n", "line 1: ipsource must"},
    {"ip=192.168.1.5 mac=a connection=AA\n", "line 1: connection must"},
    {"ip=192.168.1.5 mac=a connection=Z\n", "line 1: connection must"},
    {"ip=192.168.1.5 mac=a setting.DH=0 ipsource=I\n", "line 1: ipsource and setting.DH disagree"},
    {"ip=192.168.1.5 mac=a ipsource=M setting.DH=1\n", "line 1: ipsource and setting.DH disagree"},
};

// Tests the parser alone; no device is built from the result. The file's text goes into the
// message unescaped, so a FAIL line here can spread over several lines of output.
void runFileCase(const FileCase &f) {
    const DevicesFile parsed = parseDevicesFile(f.text);
    const std::string what = std::string("devices file \"") + f.text + "\"";
    // The empty error needs a branch of its own: each string starts with "", so the prefix test
    // below would accept whatever error a supposedly good file produced.
    if (*f.error == '\0') {
        check(parsed.error.empty() && parsed.devices.size() == f.devices, what + ": " + parsed.error);
    } else {
        check(parsed.error.starts_with(f.error) && parsed.devices.empty(),
              what + ": error '" + parsed.error + "', expected '" + f.error + "'");
    }
}

}  // namespace

// Which device each of a run of datagrams reaches: an address that several devices hold
// hands its unicasts to them in turn; broadcasts reach everyone.
void runDeliveryCases() {
    const Ipv4 a = parseIpv4("192.168.1.5").value(), b = parseIpv4("192.168.1.6").value();
    // Address a is held by the devices at indexes 0, 2 and 3, and b by index 1 alone. The expected
    // lists below are these positions.
    const std::vector<Ipv4> addresses{a, b, a, a};
    // One object is kept for all the checks because it remembers whose turn it is between calls.
    // The checks depend on their order: an extra unicast to a before the loop would shift the
    // expected turns.
    Delivery delivery;
    using Indexes = std::vector<std::size_t>;
    // The vectors are compared element by element, so the order of the indexes matters too. Being
    // made before the loop, this call also shows that a broadcast uses up no turn: the first
    // unicast to a still goes to index 0.
    check(delivery.recipients(addresses, kBroadcastAddress) == Indexes{0, 1, 2, 3},
          "delivery: broadcast to every device");
    check(delivery.recipients(addresses, b) == Indexes{1}, "delivery: an address of one device");
    check(delivery.recipients(addresses, parseIpv4("192.168.1.7").value()).empty(),
          "delivery: an address nobody holds");
    Indexes turns;
    // Seven sends make two full rounds of the three holders and one more, giving 0, 2, 3, 0, 2, 3,
    // 0, so the wrap back to the start is seen twice. at(0) throws if nobody is reached, where [0]
    // would read past the end of an empty vector.
    for (int i = 0; i < 7; ++i) turns.push_back(delivery.recipients(addresses, a).at(0));
    check(turns == Indexes{0, 2, 3, 0, 2, 3, 0}, "delivery: a shared address, in turn");
    check(delivery.recipients(addresses, b) == Indexes{1}, "delivery: turns do not touch other addresses");
    // One of them moves away: the address left is no longer shared.
    const std::vector<Ipv4> moved{a, b, b, parseIpv4("10.0.0.1").value()};
    // The last turn above went to index 0, so index 2 would come next if the old holders were
    // still remembered. In the new list a belongs to index 0 alone, and index 2 now holds b.
    // Asking twice shows that the answer stays at 0 and no longer rotates.
    check(delivery.recipients(moved, a) == Indexes{0} && delivery.recipients(moved, a) == Indexes{0},
          "delivery: after a move");
}

// Answer rules replaced during a run: they apply from the next datagram, and the device keeps
// its log-in and its settings.
void runChangedAnswerRules() {
    // at(0) throws if the line does not parse, ending the program instead of counting a failure.
    // The two starting rules are chosen so that their removal can be seen later: L is silent once,
    // and GDI is answered C.
    Device device(parseDevicesFile("ip=192.168.1.5 mac=m silent.L=1 answer.GDI=C").devices.at(0));
    // Sends a command and returns the reply's text, with "(none)" for silence so that both cases
    // compare as strings. The device is captured by reference and its state carries over between
    // calls; the fixed host keeps them in the same session, and the fixed time 0 means no time
    // passes.
    const auto reply = [&](std::string_view in) {
        const Outcome out = device.receive(M, in, 0, parseIpv4("192.168.1.100").value(), false);
        return out.reply ? out.reply->data : std::string("(none)");
    };
    check(reply("L") == "(none)" && reply("GDI") == "C" && reply("SDI1.2.3.4") == "A",
          "changed rules: the rules at start");
    // Both lists are replaced as a whole: the first holds the answers, the second the silences.
    // The empty first list drops answer.GDI=C. In the second, "*" silences the commands in
    // general, and the longer match "X" takes discovery out again.
    device.setAnswerRules({}, {{"*", Silence{true, 0}}, {"X", Silence{false, 0}}});
    check(reply("GDI") == "(none)" && reply("X") == "Am/1001/N**M*/**//",
          "changed rules: everything silent but discovery");
    device.setAnswerRules({{"I", "C"}}, {});
    check(reply("GDI") == "A1.2.3.4", "changed rules: still logged in, settings kept, the old rules gone");
    check(reply("I") == "C" && reply("GDI") == "A1.2.3.4", "changed rules: a reset refused by the new rule");
}

// The four groups can run in any order, since each case builds its own device, parser result or
// Delivery, and they share nothing but the two counters.
int main() {
    for (const Conversation &c : conversations) runConversation(c);
    runChangedAnswerRules();
    runDeliveryCases();
    for (const FileCase &f : files) runFileCase(f);
    // Printed on success as well, so the number of checks can be compared between runs.
    std::printf("%d checks, %d failed\n", checks, failures);
    // Gives 1 however many checks failed. Returning the count itself could pass for success, since
    // POSIX systems keep just the low 8 bits of the status and 256 failures would come out as 0.
    return failures == 0 ? 0 : 1;
}
