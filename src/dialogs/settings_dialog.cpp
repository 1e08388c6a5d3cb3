// SettingsDialog: controls, captions and layout, closing, Esc, the progress bar and the
// analysis of this computer's network settings.
#include "dialogs/settings_dialog.h"

#include "comm/module_commands.h"
#include "controls/ip_address_edit.h"
#include "dialogs/radio_group.h"
#include "dialogs/settings_checks.h"
#include "mainwindow/device_list_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace dialogs {
namespace {

// The client area: the widest control ends at 385, the bottom row at 281; for one price
// checker the name's row under it ends at 314.
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 292;
constexpr int OneCheckerHeight = 324;

QLabel *label(QWidget *parent, const char *name, int x, int y) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    return l;
}

QLineEdit *textField(QWidget *parent, const char *name, int x, int y) {
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(x, y, 121, 24);
    return field;
}

controls::IpAddressEdit *addressField(QWidget *parent, const char *name, int x, int y) {
    auto *field = new controls::IpAddressEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(x, y, controls::IpAddressEdit::DefaultWidth, controls::IpAddressEdit::DefaultHeight);
    return field;
}

QCheckBox *changeBox(QWidget *parent, const char *name, int x, int y) {
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, 70, 19);
    box->hide();
    return box;
}

QPushButton *button(QWidget *parent, const char *name, int x, int y, int width) {
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, width, 25);
    return b;
}

void setLabelText(QLabel *l, const QString &text) {
    l->setText(text);
    l->adjustSize();  // a label takes the size of its text
}

}  // namespace

SettingsDialog::SettingsDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands,
                               common::MessageBoxes &boxes, const netinfo::LocalAddressDetector &thisComputer,
                               PasswordPrompt &passwords)
    : QDialog(&main.dialogParent(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(main), commands_(commands), frames_(commands.exchange()), boxes_(boxes), thisComputer_(thisComputer),
      passwords_(passwords) {
    setObjectName(QStringLiteral("settingsDialog"));
    // Every opening shows the dialog modally from its first show (see openFromList()).
    setModal(true);
    buildControls();
    commands_.setProgressHook([this] { stepProgress(); });
    setCaptions();
}

SettingsDialog::~SettingsDialog() { commands_.setProgressHook({}); }

void SettingsDialog::buildControls() {
    // With the main window as parent the dialog opens centred over it.
    setFixedSize(ClientWidth, ClientHeight);
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);

    // Created in tab order, top to bottom.
    macLabel = label(this, "macLabel", 45, 8);
    macEdit = textField(this, "macEdit", 197, 8);
    macEdit->setEnabled(false);
    ipLabel = label(this, "ipLabel", 45, 40);
    ipEdit = textField(this, "ipEdit", 197, 40);
    routerLabel = label(this, "routerLabel", 45, 80);
    routerEdit = addressField(this, "routerEdit", 197, 80);
    writeRouterCheck = changeBox(this, "writeRouterCheck", 324, 80);
    serverLabel = label(this, "serverLabel", 45, 120);
    serverEdit = addressField(this, "serverEdit", 197, 120);
    writeServerCheck = changeBox(this, "writeServerCheck", 325, 120);
    maskLabel = label(this, "maskLabel", 45, 160);
    maskEdit = addressField(this, "maskEdit", 197, 158);
    writeMaskCheck = changeBox(this, "writeMaskCheck", 324, 160);
    analyzeButton = button(this, "analyzeButton", 16, 184, 353);
    modeLabel = label(this, "modeLabel", 21, 227);
    modeGroup = new RadioGroup(2, this);
    modeGroup->setObjectName(QStringLiteral("modeGroup"));
    modeGroup->setGeometry(56, 216, 329, 33);
    writeProgress = new QProgressBar(this);
    writeProgress->setObjectName(QStringLiteral("writeProgress"));
    writeProgress->setGeometry(37, 256, 161, 25);
    writeProgress->setRange(0, ProgressMaximum);
    writeProgress->setTextVisible(false);
    // In the rows of the MAC and the address, which "S&et all" hides.
    leftOutNote = new QLabel(this);
    leftOutNote->setObjectName(QStringLiteral("leftOutNote"));
    leftOutNote->setGeometry(16, 8, 353, 60);
    leftOutNote->setWordWrap(true);
    leftOutNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    leftOutNote->hide();
    cancelButton = button(this, "cancelButton", 61, 256, 105);
    setButton = button(this, "setButton", 221, 256, 105);
    setButton->setDefault(true);
    setButton->setFocus();  // the first focus when the dialog is shown
    nameLabel = label(this, "nameLabel", 45, 292);
    nameEdit = textField(this, "nameEdit", 197, 290);
    showNameRow(false);  // until an opening for one price checker

    connect(setButton, &QPushButton::clicked, this, &SettingsDialog::writeSettings);
    connect(cancelButton, &QPushButton::clicked, this, &SettingsDialog::cancel);
    connect(analyzeButton, &QPushButton::clicked, this, &SettingsDialog::analyzeThisComputer);
}

void SettingsDialog::setCaptions() {
    setLabelText(macLabel, tr("Price Checker's MAC"));
    setLabelText(ipLabel, tr("Price Checker's IP"));
    setLabelText(routerLabel, tr("Router's IP"));
    setLabelText(serverLabel, tr("Server's IP"));
    setLabelText(maskLabel, tr("Subnet mask"));
    setLabelText(modeLabel, tr("Mode"));
    setLabelText(nameLabel, tr("Name"));
    for (QCheckBox *box : {writeRouterCheck, writeServerCheck, writeMaskCheck}) box->setText(tr("Change"));
    analyzeButton->setText(tr("Analyze network settings of this computer"));
    cancelButton->setText(tr("&Cancel"));
    setButton->setText(tr("&Set"));
    setWindowTitle(QStringLiteral("  ") + tr("Price Checker's configuration"));
    writeProgress->hide();
    writeProgress->setValue(0);
    modeGroup->setItems({tr("VKR (mode: 3-lines/free)"), tr("VKR (mode: 2-lines)")});
}

std::optional<common::DisplayMode> SettingsDialog::modeValue() const {
    switch (modeGroup->itemIndex()) {
    case 0: return common::DisplayMode::ThreeLines;
    case 1: return common::DisplayMode::TwoLines;
    }
    return std::nullopt;
}

bool SettingsDialog::forAllCheckers() const { return forAll_; }

void SettingsDialog::showNameRow(bool shown) {
    nameLabel->setVisible(shown);
    nameEdit->setVisible(shown);
    setFixedSize(ClientWidth, shown ? OneCheckerHeight : ClientHeight);
}

std::optional<QString> SettingsDialog::changedName() const {
    if (nameEdit->text() == shownName_) return std::nullopt;
    return nameEdit->text();
}

void SettingsDialog::stepProgress() {
    // Past the maximum the bar starts again from the beginning, keeping the remainder.
    const int range = writeProgress->maximum() - writeProgress->minimum();
    int position = writeProgress->value() + ProgressStep;
    if (position > writeProgress->maximum())
        position = (position - writeProgress->minimum()) % range + writeProgress->minimum();
    writeProgress->setValue(position);
}

void SettingsDialog::cancel() { close(); }

void SettingsDialog::reject() {
    if (busy()) return;  // a conversation with the price checkers is under way
    QDialog::reject();
}

void SettingsDialog::done(int result) {
    ipEdit->setEnabled(true);  // every way of closing gives the field back
    QDialog::done(result);
}

void SettingsDialog::keyPressEvent(QKeyEvent *event) {
    // Esc presses "&Cancel", and only while that button can be pressed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButton->isVisible() && cancelButton->isEnabled()) cancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::analyzeThisComputer() {
    // This computer's address on the price checkers' own network: the interface on which the
    // one being edited was found (for all of them, the one on which most were found).
    const comm::DeviceTable &table = main_.table();
    const int row = main_.focusedRow();
    const int interfaceIndex = forAllCheckers() ? table.mostCommonInterface()
                               : row > 0        ? table.row(row).interfaceIndex
                                                : 0;
    const netinfo::LocalAddresses found = thisComputer_.detect(interfaceIndex);
    // Only the first entry of each list counts; an empty list counts as one empty entry.
    const QString address = found.addresses.value(0);
    const QString mask = found.masks.value(0);
    if (!address.isEmpty()) {
        routerEdit->setAddressText(address);
        serverEdit->setAddressText(address);
    }
    if (!mask.isEmpty()) maskEdit->setAddressText(mask);
    const QString missing = localSettingsMessage(!address.isEmpty(), !mask.isEmpty());
    if (!missing.isEmpty()) boxes_.information(missing);
}

}  // namespace dialogs
