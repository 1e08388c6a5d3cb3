// The password dialog: its controls and the modal question.
#include "dialogs/password_dialog.h"

#include "comm/module_passwords.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace dialogs {

PasswordDialog::PasswordDialog(QWidget *parent, const QString &prompt)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("passwordDialog"));
    setWindowTitle(tr("Price checker's password"));
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);

    promptLabel = new QLabel(prompt, this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setWordWrap(true);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // What the module takes: up to 8 printable Latin-1 characters, one byte each.
    passwordEdit->setMaxLength(comm::MaxPasswordLength);
    passwordEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E\\xA0-\\xFF]{0,8}")), this));
    promptLabel->setBuddy(passwordEdit);
    writeNote = new QLabel(tr("A write leaves the price checker without a password."), this);
    writeNote->setObjectName(QStringLiteral("writeNote"));
    writeNote->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("passwordButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(passwordEdit);
    layout->addWidget(writeNote);
    layout->addWidget(buttons);
    setFixedWidth(300);
    passwordEdit->setFocus();
}

QByteArray PasswordDialog::password() const { return passwordEdit->text().toLatin1(); }

std::optional<QByteArray> PasswordDialog::ask(QWidget *parent, const QString &prompt) {
    PasswordDialog dialog(parent, prompt);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}

}  // namespace dialogs
