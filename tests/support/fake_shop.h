// A shop of price checkers behind the two fake endpoints of a unit test: each module and its
// firmware is a pcsim device (tools/pcsim), handed in-process what the program sends, and its
// answers come back through the endpoints from its address, as pcsim's socket loop does it.
#pragma once

#include "support/fake_endpoint.h"

#include "delivery.h"
#include "device.h"

#include <QElapsedTimer>
#include <QMap>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// One price checker: its module's settings, its model and how it answers.
struct Checker {
    QString ip;
    QString mac;
    QString server = QStringLiteral("192.168.1.2");
    QString router = QStringLiteral("192.168.1.254");
    QString mask = QStringLiteral("255.255.255.0");
    char type = '2';                             // '2': the display mode can be chosen; '1': it cannot
    bool threeLine = false;                      // display mode of type '2'
    bool bad = false;                            // the module reports invalid settings until the factory return
    bool answers = true;                         // false: the module answers discovery only
    QString password;                            // the module's password (its PW setting)
    QMap<QByteArray, QByteArray> otherSettings;  // code -> value, of the settings not above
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

    FakeShop(FakeEndpoint &module, FakeEndpoint &checker, const QList<Checker> &devices)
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

    // Runs on every datagram the program sends on the module endpoint, after the answer.
    std::function<void(const FakeEndpoint::Sent &)> onModuleSend;

private:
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
            const pcsim::Outcome out = m.device.receive(s.port, data, now, program);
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
};

}  // namespace testsupport
