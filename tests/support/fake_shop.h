// The one device double of the unit tests: a shop of price checkers behind the two fake
// endpoints. Each module and its firmware is a pcsim device (tools/pcsim), handed in-process
// what the program sends, and its answers come back through the endpoints from its address, as
// pcsim's socket loop does it. A test may answer a given datagram to a given address in the
// shop's place (a script of replies in turn, silence, a reply from elsewhere, a delay): for what
// a strict module never does, and for devices that the shop does not hold. Where the answer
// depends on the datagram (a get's command ID to repeat, a set to lose only once), it may be
// computed from the datagram instead (answerWith).
#pragma once

#include "comm/command_ids.h"
#include "support/fake_endpoint.h"

#include "delivery.h"
#include "device.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// One datagram sent back in the shop's place.
struct ShopAnswer {
    QByteArray data;
    QString from;                // its sender; empty: the address the datagram went to
    int delayMs = 0;             // of event processing before it arrives
    bool otherEndpoint = false;  // it arrives on the endpoint the datagram did not leave by
    bool unnoticed = false;      // it has arrived while no events were processed: pending, not signalled
};
// The datagrams sent back for one datagram; none is silence.
using Turn = QList<ShopAnswer>;
// One reply of a script, std::nullopt for silence.
using Reply = std::optional<QByteArray>;
using Replies = QList<Reply>;

// One price checker: its module's settings, its model and how it answers.
struct Checker {
    QString ip;
    QString mac;
    QString server = QStringLiteral("192.168.1.2");
    QString router = QStringLiteral("192.168.1.254");
    QString mask = QStringLiteral("255.255.255.0");
    char type = '2';         // '2': the display mode can be chosen; '1': it cannot
    bool threeLine = false;  // display mode of type '2'
    bool bad = false;        // the module reports invalid settings until the factory return
    bool answers = true;     // false: the module answers discovery only
    QString password;        // the module's password (its PW setting)
    pcsim::CommandIds commandIds = pcsim::CommandIds::Repeat;  // what it makes of a get's command ID
    char idSeparator = comm::CommandIdSeparator;               // the one its firmware takes
    bool idsOnRefusals = true;                                 // false: the ID is repeated on "A" replies only
    QMap<QByteArray, QByteArray> otherSettings;                // code -> value, of the settings not above
    // Command prefix -> the module's reply instead of its own ("-" is silence).
    QMap<QByteArray, QByteArray> replies;
};

class FakeShop {
public:
    // A module after "E" hears nothing for this long: shorter than the unit tests' pause after
    // a write (10 ms) and their time-out, so that the refresh after it finds the module.
    static constexpr std::uint32_t RebootMs = 5;
    // Where the program's datagrams come from, for the modules' sessions: the fake endpoints
    // have no address of their own.
    static inline const QString ProgramAddress = QStringLiteral("192.168.1.100");

    // One module as the shop plays it.
    struct Module {
        Module(const pcsim::DeviceConfig &config, bool answering, const QMap<QByteArray, QByteArray> &replies)
            : device(config), answers(answering), replies(replies) {}

        pcsim::Device device;
        const bool answers;  // false: discovery only
        // Command prefix -> reply instead of the module's own ("-" is silence); a change
        // applies from the next datagram on.
        QMap<QByteArray, QByteArray> replies;

    private:
        friend class FakeShop;
        QMap<QByteArray, QByteArray> applied_;  // the replies the device's rules were made from
    };

    FakeShop(FakeEndpoint &module, FakeEndpoint &checker, const QList<Checker> &devices = {})
        : module_(module), checker_(checker) {
        modules_.reserve(std::size_t(devices.size()));  // find() hands out pointers into it
        std::set<std::string> names;
        for (const Checker &c : devices)
            applyReplies(modules_.emplace_back(deviceConfig(c, names), c.answers, c.replies));
        clock_.start();
        module_.onSend = [this](const FakeEndpoint::Sent &s) {
            received(module_, s);
            if (onModuleSend) onModuleSend(s);
        };
        checker_.onSend = [this](const FakeEndpoint::Sent &s) { received(checker_, s); };
    }

    // The (first) module that holds `ip` now, or nullptr.
    Module *find(const QString &ip) {
        const auto address = pcsim::parseIpv4(ip.toStdString());
        for (Module &m : modules_)
            if (address && m.device.ip() == *address) return &m;
        return nullptr;
    }

    // `datagram` sent to `to` (FakeEndpoint::Broadcast for a broadcast), on either endpoint, is answered with
    // `turns` in turn, starting over after the last, and no module of the shop hears it.
    void answer(const QString &to, const QByteArray &datagram, const QList<Turn> &turns) {
        scripts_[key(to, datagram)] = Script{turns, 0};
    }
    // The same with one reply a turn, from `from` when given, after `delayMs`.
    void answer(const QString &to, const QByteArray &datagram, const Replies &replies, const QString &from = {},
                int delayMs = 0) {
        QList<Turn> turns;
        for (const Reply &reply : replies) turns << (reply ? Turn{ShopAnswer{*reply, from, delayMs}} : Turn{});
        answer(to, datagram, turns);
    }
    // Replies written as words: "- - A" is silent twice, then "A", then starts over.
    void answer(const QString &to, const QByteArray &datagram, const char *words, const QString &from = {},
                int delayMs = 0) {
        Replies replies;
        for (const QByteArray &word : QByteArray(words).split(' '))
            if (!word.isEmpty()) replies << (word == "-" ? Reply() : Reply(word));
        answer(to, datagram, replies, from, delayMs);
    }

    // What the shop makes of a datagram: what to send back in its place, or std::nullopt to let
    // its modules hear the datagram as usual.
    using Answerer = std::function<std::optional<Turn>(const QByteArray &datagram)>;
    // A datagram sent to `to` whose command, without its command ID (comm::splitCommandId), is
    // `command` is answered as `answerer` makes of it: for a reply that repeats the datagram's
    // ID, or a module that loses a set only the first time. An exact-datagram script comes first.
    void answerWith(const QString &to, const QByteArray &command, Answerer answerer) {
        answerers_[key(to, command)] = std::move(answerer);
    }

    // Every discovery broadcast is answered with `replies`, by modules the shop does not hold.
    void answerDiscovery(const Turn &replies) { answer(FakeEndpoint::Broadcast, "X", QList<Turn>{replies}); }
    // A module the shop does not hold: it accepts the log-in and gives its server and router.
    void answeringModule(const QString &ip, const QString &server, const QString &router) {
        answer(ip, "L", "A");
        answer(ip, "GDI", Replies{"A" + server.toLatin1()});
        answer(ip, "GGI", Replies{"A" + router.toLatin1()});
    }

    // Runs on every datagram the program sends on the module endpoint, after the answer.
    std::function<void(const FakeEndpoint::Sent &)> onModuleSend;

    // Module commands sent to `ip`, joined by blanks: "L GDI GDI".
    QByteArray commandsTo(const QString &ip) const { return module_.sentTo(ip).join(' '); }
    // How often `datagram` was sent to `ip`, on either endpoint.
    int count(const QString &ip, const QByteArray &datagram) const {
        return module_.sentTo(ip).count(datagram) + checker_.sentTo(ip).count(datagram);
    }

private:
    struct Script {
        QList<Turn> turns;
        int used = 0;
    };
    static QString key(const QString &to, const QByteArray &datagram) {
        return to + QLatin1Char('|') + QString::fromLatin1(datagram.toHex());
    }

    // Sends back the script's next turn or the answerer's, if the datagram has either.
    bool answeredInPlace(FakeEndpoint &endpoint, const FakeEndpoint::Sent &s) {
        if (const auto it = scripts_.find(key(s.host, s.data)); it != scripts_.end()) {
            if (!it->turns.isEmpty()) sendBack(endpoint, s, it->turns.at(it->used++ % it->turns.size()));
            return true;
        }
        if (answerers_.isEmpty()) return false;
        const auto it = answerers_.constFind(key(s.host, comm::splitCommandId(s.data).body));
        if (it == answerers_.cend()) return false;
        const std::optional<Turn> turn = (*it)(s.data);
        if (turn) sendBack(endpoint, s, *turn);
        return turn.has_value();
    }
    void sendBack(FakeEndpoint &endpoint, const FakeEndpoint::Sent &s, const Turn &turn) {
        for (const ShopAnswer &a : turn) {
            FakeEndpoint &on = a.otherEndpoint ? (&endpoint == &module_ ? checker_ : module_) : endpoint;
            const QString from = a.from.isEmpty() ? s.host : a.from;
            if (a.unnoticed)
                on.arrivedUnnoticed(a.data, from);
            else
                on.deliver(a.data, from, a.delayMs);
        }
    }

    static pcsim::DeviceConfig deviceConfig(const Checker &c, std::set<std::string> &names) {
        pcsim::DeviceConfig d;
        const auto ip = pcsim::parseIpv4(c.ip.toStdString());
        if (!ip) qFatal("FakeShop: '%s' is not an IPv4 address", qPrintable(c.ip));
        d.ip = *ip;
        // Named by its address, as pcsim names it; modules sharing one get a number.
        d.name = c.ip.toStdString();
        for (int n = 2; !names.insert(d.name).second; ++n) d.name = c.ip.toStdString() + "-" + std::to_string(n);
        d.mac = c.mac.toStdString();
        d.type = c.type;
        d.threeLine = c.threeLine;
        d.bad = c.bad;
        d.server = c.server.toStdString();
        d.router = c.router.toStdString();
        d.mask = c.mask.toStdString();
        for (auto it = c.otherSettings.cbegin(); it != c.otherSettings.cend(); ++it)
            d.settings[it.key().toStdString()] = it.value().toStdString();
        if (!c.password.isEmpty()) d.settings["PW"] = c.password.toStdString();
        d.commandIds = c.commandIds;
        d.idSeparator = c.idSeparator;
        d.idsOnRefusals = c.idsOnRefusals;
        d.rebootMs = RebootMs;
        return d;
    }

    // The device's answer. and silent. rules from `answers` and `replies`.
    static void applyReplies(Module &m) {
        std::map<std::string, std::string, std::less<>> answer;
        std::map<std::string, pcsim::Silence, std::less<>> silent;
        if (!m.answers) {
            silent["*"] = pcsim::Silence{true, 0};
            silent["X"] = pcsim::Silence{false, 0};  // the longest rule wins: discovery is answered
        }
        for (auto it = m.replies.cbegin(); it != m.replies.cend(); ++it) {
            if (it.value() == "-")
                silent[it.key().toStdString()] = pcsim::Silence{true, 0};
            else
                answer[it.key().toStdString()] = it.value().toStdString();
        }
        m.device.setAnswerRules(std::move(answer), std::move(silent));
        m.applied_ = m.replies;
    }

    // A broadcast reaches every module, a unicast the module that holds its address (modules
    // sharing one take its unicasts in turn); each answers back on the endpoint it heard on.
    void received(FakeEndpoint &endpoint, const FakeEndpoint::Sent &s) {
        if (answeredInPlace(endpoint, s)) return;
        const auto destination = pcsim::parseIpv4(s.host.toStdString());
        if (!destination) return;
        std::vector<pcsim::Ipv4> present;
        for (const Module &m : modules_) present.push_back(m.device.ip());
        const std::uint64_t now = std::uint64_t(clock_.elapsed());
        static const pcsim::Ipv4 program = *pcsim::parseIpv4(ProgramAddress.toStdString());
        const std::string_view data(s.data.constData(), std::size_t(s.data.size()));
        for (const std::size_t i : delivery_.recipients(present, *destination)) {
            Module &m = modules_[i];
            if (m.replies != m.applied_) applyReplies(m);
            const pcsim::Outcome out =
                m.device.receive(s.port, data, now, program, *destination == pcsim::kBroadcastAddress);
            if (out.reply)
                endpoint.deliver(QByteArray::fromStdString(out.reply->data),
                                 QString::fromStdString(pcsim::formatIpv4(out.reply->from)), int(out.reply->delayMs));
        }
    }

    FakeEndpoint &module_;
    FakeEndpoint &checker_;
    std::vector<Module> modules_;
    pcsim::Delivery delivery_;
    QElapsedTimer clock_;
    QHash<QString, Script> scripts_;
    QHash<QString, Answerer> answerers_;
};

// A type reply of 11 bytes: STX, `second`, "3", the type, 0, `sixth`, four zeros, ETX.
inline QByteArray typeReply(char type, char sixth, char second = 0x5A) {
    QByteArray reply = QByteArray::fromHex("02003300000000000000"
                                           "03");
    reply[1] = second;
    reply[3] = type;
    reply[5] = sixth;
    return reply;
}

}  // namespace testsupport
