// Test steps for modal dialogs: acting inside a dialog's modal display, and keys pressed
// in an address control.
#pragma once

#include "controls/ip_address_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace testsupport {

// Clicks `command` (a main-window button that opens a modal dialog) and runs `whileOpen`
// inside the dialog's modal display. Returns false when `dialog` never opened. A dialog
// that is still open after `whileOpen` is closed by its title-bar close button.
inline bool whileModal(QAbstractButton *command, QDialog *dialog, const std::function<void()> &whileOpen) {
    bool opened = false;
    QTimer inside;  // fires in the dialog's modal loop, or just below when none opened
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, dialog, [&] {
        if (!dialog->isVisible()) return;
        opened = true;
        whileOpen();
        if (dialog->isVisible()) dialog->close();
    });
    inside.start(0);
    command->click();
    QCoreApplication::processEvents();
    return opened;
}

// Presses "Start" of the Auto IP preview each time it is shown, for as long as it lives; counts
// the previews.
class StartWhenPreviewed {
public:
    explicit StartWhenPreviewed(QDialog *preview, QAbstractButton *start) {
        QObject::connect(&watch_, &QTimer::timeout, preview, [this, preview, start] {
            if (QApplication::activeModalWidget() != preview || !preview->isVisible() || clicked_) return;
            clicked_ = true;
            ++shown;
            start->click();
        });
        QObject::connect(preview, &QDialog::finished, preview, [this] { clicked_ = false; });
        watch_.start(1);
    }
    int shown = 0;

private:
    QTimer watch_;
    bool clicked_ = false;
};

// Inside a dialog's modal display: it is centred on `owner` and has the focus in `first`.
// With PCC_SCREENSHOT_DIR set, a picture of it is saved there as `screenshotName`.
inline void expectCentredWithFocusIn(QWidget *owner, QDialog *dialog, QWidget *first, const QString &screenshotName) {
    QVERIFY(qAbs(dialog->frameGeometry().center().x() - owner->frameGeometry().center().x()) <= 1);
    QVERIFY(qAbs(dialog->frameGeometry().center().y() - owner->frameGeometry().center().y()) <= 1);
    QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());
    QVERIFY(dialog->focusWidget());
    QCOMPARE(dialog->focusWidget()->parentWidget(), first);
    const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR");
    if (!dir.isEmpty()) QVERIFY(dialog->grab().save(dir + "/" + screenshotName));
}

// A key as the user presses it in the last octet field of an address control.
inline void pressInAddress(controls::IpAddressEdit *edit, Qt::Key key) {
    QTest::keyClick(edit->findChild<QWidget *>(QStringLiteral("octetField4")), key);
}

}  // namespace testsupport
