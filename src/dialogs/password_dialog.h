// "Price checker's password": asks for the password of a module that refuses to be configured
// without one. The entry is masked; the dialog says that a write leaves the module without a
// password, as every write does.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace dialogs {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    // `prompt` says which price checker (or which of them) the password is for.
    PasswordDialog(QWidget *parent, const QString &prompt);

    // The password typed (Latin-1, up to 8 characters), once OK was pressed.
    QByteArray password() const;

    // Shows the dialog modally; the password, or nothing when the user cancelled.
    static std::optional<QByteArray> ask(QWidget *parent, const QString &prompt);

    QLabel *promptLabel;
    QLineEdit *passwordEdit;
    QLabel *writeNote;
    QDialogButtonBox *buttons;
};

}  // namespace dialogs
