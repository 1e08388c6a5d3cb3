// Opening a module that refuses the empty log-in: the password is asked for (the dialog "Price
// checker's password", unless a test puts another question in), tried with a log-in and, when it
// is right, remembered for the module's MAC for this run; a wrong one is said so and asked again.
#pragma once

#include "common/message_boxes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace comm {
class ModuleCommands;
}

namespace dialogs {

class PasswordPrompt {
    Q_DECLARE_TR_FUNCTIONS(dialogs::PasswordPrompt)

public:
    explicit PasswordPrompt(common::MessageBoxes &boxes);

    // Asks the user; the password, or nothing when the user cancelled.
    using Question = std::function<std::optional<QByteArray>(QWidget *parent, const QString &prompt)>;
    void setQuestion(Question question) { question_ = std::move(question); }

    // The password of one module: asked until a log-in to `ip` is accepted with it (then the
    // module's MAC keeps it), the user cancels, or the module answers anything but "D" (told to
    // the user). True when the module is open.
    bool openModule(QWidget *parent, comm::ModuleCommands &commands, const QString &ip, const QString &mac);

    // One password to try on every module of a command for many that refuses the empty log-in.
    std::optional<QByteArray> askForMany(QWidget *parent);

    // A module as the summary of a command for many names it: "192.168.1.7 (0.36.119.2.5.7)".
    static QString moduleName(const QString &ip, const QString &mac);
    // One line of the box that names what a command for many could not do: the module and why.
    static QString moduleFailure(const QString &ip, const QString &mac, const QString &message);
    // The summary's text: the modules the password did not open were skipped.
    static QString skippedText(const QStringList &modules);

private:
    common::MessageBoxes &boxes_;
    Question question_;
};

}  // namespace dialogs
