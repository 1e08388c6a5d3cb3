// The Tibbo module's programming commands: one command, one status reply, with tries;
// the three getters with their log-in rules; the assign-IP broadcast; the status texts.
// Each command is a step of its module's session (a Task): it waits without blocking, so the
// sessions of many modules run together.
#pragma once

#include "comm/command_ids.h"
#include "comm/exchange.h"
#include "comm/module_id_support.h"
#include "comm/read_back_rules.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>

namespace comm {

// Message text of a status code: empty for 0, "Out of range error" from 6 up.
QString moduleErrorText(ReplyStatus status);

class ModuleCommands {
public:
    explicit ModuleCommands(Exchange &exchange) : exchange_(exchange) {}

    // The exchange the commands go through.
    Exchange &exchange() { return exchange_; }

    // Called once for every try of a command sent with the progress flag (the settings
    // dialog advances its progress bar by one step).
    void setProgressHook(std::function<void()> hook) { progress_ = std::move(hook); }

    // Sends `command` to the module at `ip` until it is accepted ("A") or the tries run
    // out; returns the status of the last try. Zero tries send nothing and give NotSent.
    Task<ReplyStatus> sendModuleCommand(QString ip, QByteArray command, std::uint8_t tries, bool progress);

    // The log-in to the module at `ip` (whose MAC is `mac`), with `tries`: "L" and, when the
    // module refuses it with "D", "L" + each password the exchange's ModulePasswords offers for
    // the MAC; one accepted is kept for it. The status of the last log-in sent.
    Task<ReplyStatus> logIn(QString ip, QString mac, std::uint8_t tries, bool progress = false);

    // What a getter read.
    struct ReadResult {
        ReplyStatus status = ReplyStatus::NotSent;
        // The text behind the status letter; empty when the read failed.
        QString value{};
        // False when the log-in failed before the first get: nothing was read, and a caller
        // keeps the value it had.
        bool valueRead = true;
        // The log-in failed, and the getter's rules say the user is to be told so (in
        // moduleErrorText(status)); whoever asked tells it.
        bool tellLogInFailure = false;

        QString valueOr(const QString &had) const { return valueRead ? value : had; }
    };
    // A get after a log-in, with `tries`.
    Task<ReadResult> readLoggedIn(QString ip, QByteArray getCommand, std::uint8_t tries);

    // Log in, then read a setting. A failed log-in returns at once (valueRead false); the
    // server's tells of a refusal but not of silence, the router's of every failure but a busy
    // module.
    Task<ReadResult> readServerIp(QString ip, std::uint8_t tries, QString mac = {});
    Task<ReadResult> readRouterIp(QString ip, std::uint8_t tries, QString mac = {});
    Task<ReadResult> readSubnetMask(QString ip, std::uint8_t tries, QString mac = {});
    // Any setting read as the mask is: a log-in before every get, with the getter's tries;
    // nothing to tell.
    Task<ReadResult> readSetting(QString ip, QByteArray getCommand, std::uint8_t tries, QString mac = {});
    // Reads setting `code` ("G" + code) from a module already logged in and waits, within
    // each try's time-out, for the answer carrying `value` (compared by sameSettingValue): a
    // late or duplicated reply to an earlier request may come first and is passed over. A
    // refusal ends its try at once while nothing irregular has happened since the check
    // began (it can only be the answer to this get); after that the try is waited out.
    // (The verdict and its rules: comm/read_back_rules.h.)
    using SettingCheck = comm::SettingCheck;
    Task<SettingCheck> checkSetting(QString ip, QByteArray code, QByteArray value, std::uint8_t tries);

    // The command IDs of one write's read-back.
    using ReadBackIds = comm::ReadBackIds;
    // The same read with command IDs, when `ids` says the module has them or is not probed yet.
    // With IDs, a reply is taken only with the ID of the get under way, or with the ID of an
    // earlier try of the same read when it carries the value; any other is passed over (and
    // counted in the exchange's ModuleIdSupport), so its answer is exact and ends its try at once. A probe (the module
    // not probed yet) answered without its ID within the whole try shows a module without IDs (on an irregular path,
    // only when a second probe is answered so too): its answer is judged as the read without IDs judges a try, except
    // that a refusal (the module did not take the suffixed get) asks again without the ID, all tries as above. A reply
    // with an ID of this write shows IDs.
    Task<SettingCheck> checkSetting(QString ip, QByteArray code, QByteArray value, std::uint8_t tries,
                                    ReadBackIds &ids);

    // Broadcasts "A" + MAC + "/" + password + "/" + new IP, the password the one known for the MAC
    // (none: empty, "A" + MAC + "//" + new IP). Silence means the module took the address
    // (Accepted), and so does "A", which leads to the next broadcast while tries remain; a
    // refusal ("C", "F", "D", "R") ends the tries and is the result. A broadcast that could not be
    // sent is no silence: NotSent. The broadcasts go out of the interface on which the module
    // was found (0: where the routes say), as it may be on no route's network yet. Only a reply
    // from the module's `presentIp` or from `newIP` counts (any sender when `presentIp` is empty).
    Task<ReplyStatus> assignModuleIp(QString newIP, QString mac, std::uint8_t tries, int interfaceIndex,
                                     QString presentIp = {});

private:
    // Sends the gets `rules` ask for, waits for their replies and tells the rules what came.
    Task<SettingCheck> runReadBack(QString ip, ReadBackRules &rules);

    Exchange &exchange_;
    std::function<void()> progress_;
};

}  // namespace comm
