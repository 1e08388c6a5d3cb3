// Where every opening of a dialog starts: in its first field, with the field's text selected so
// that typing replaces it (a dialog reused from an earlier opening would otherwise keep the focus
// and the cursor where they were left).
#pragma once

#include <QLineEdit>
#include <QWidget>

namespace dialogs {

inline void startInFirstField(QWidget *first) {
    first->setFocus(Qt::OtherFocusReason);  // an address field passes it to its first octet
    auto *line = qobject_cast<QLineEdit *>(first->focusProxy() ? first->focusProxy() : first);
    if (!line) line = first->findChild<QLineEdit *>();
    if (line) line->selectAll();
}

}  // namespace dialogs
