// Modules and price checkers played behind two fake endpoints for unit tests: each device
// answers each request from its own script of replies, in turn, starting over after the last.
#pragma once

#include "support/fake_endpoint.h"
#include "support/fake_shop.h"

#include <QHash>
#include <QList>
#include <optional>

namespace testsupport {

class ScriptedDevices {
public:
    static inline const QString Broadcast = QStringLiteral("255.255.255.255");

    ScriptedDevices(FakeEndpoint &module, FakeEndpoint &checker) : module_(module), checker_(checker) {
        module_.onSend = [this](const FakeEndpoint::Sent &s) { answer(module_, s); };
        checker_.onSend = [this](const FakeEndpoint::Sent &s) { answer(checker_, s); };
    }

    // Replies written as words: "- - A" is silent twice, then "A", then starts over.
    static Replies words(const QByteArray &script) {
        Replies replies;
        for (const QByteArray &word : script.split(' '))
            if (!word.isEmpty()) replies << (word == "-" ? Reply() : Reply(word));
        return replies;
    }

    // The device at `ip` (Broadcast for the assign broadcast) answers `request` with
    // `replies` in turn, from `from` when given, else from `ip` itself.
    void script(const QString &ip, const QByteArray &request, const Replies &replies, const QString &from = {}) {
        scripts_[key(ip, request)] = Script{replies, from.isEmpty() ? ip : from, 0};
    }
    void script(const QString &ip, const QByteArray &request, const char *replies, const QString &from = {}) {
        script(ip, request, words(replies), from);
    }

    // Modules that answer every discovery broadcast "X": (reply, sender).
    void discoveryReplies(const QList<QPair<QByteArray, QString>> &replies) { discovery_ = replies; }

    // A module that accepts the log-in and gives its server and router addresses.
    void answeringModule(const QString &ip, const QString &server, const QString &router) {
        script(ip, "L", "A");
        script(ip, "GDI", Replies{"A" + server.toLatin1()});
        script(ip, "GGI", Replies{"A" + router.toLatin1()});
    }

    // Data of everything sent to `host` on one endpoint, in order.
    static QList<QByteArray> sentTo(const FakeEndpoint &endpoint, const QString &host) {
        QList<QByteArray> data;
        for (const FakeEndpoint::Sent &s : endpoint.sent)
            if (s.host == host) data << s.data;
        return data;
    }
    // Module commands sent to `ip`, joined by blanks: "L GDI GDI".
    QByteArray commandsTo(const QString &ip) const { return sentTo(module_, ip).join(' '); }
    int count(const QString &ip, const QByteArray &request) const {
        return sentTo(module_, ip).count(request) + sentTo(checker_, ip).count(request);
    }

private:
    struct Script {
        Replies replies;
        QString from;
        int used = 0;
    };

    static QString key(const QString &ip, const QByteArray &request) {
        return ip + QLatin1Char('|') + QString::fromLatin1(request.toHex());
    }

    void answer(FakeEndpoint &endpoint, const FakeEndpoint::Sent &sent) {
        if (sent.host == Broadcast && sent.data == "X")
            for (const auto &reply : discovery_) endpoint.deliver(reply.first, reply.second);
        auto it = scripts_.find(key(sent.host, sent.data));
        if (it == scripts_.end() || it->replies.isEmpty()) return;  // unscripted: silent
        const Reply reply = it->replies.at(it->used++ % it->replies.size());
        if (reply) endpoint.deliver(*reply, it->from);
    }

    FakeEndpoint &module_;
    FakeEndpoint &checker_;
    QHash<QString, Script> scripts_;
    QList<QPair<QByteArray, QString>> discovery_;
};

}  // namespace testsupport
