// TForm2: controls, captions and layout, closing, Esc, the progress bar and the
// analysis of this computer's network settings.
#include "dialogs/settings_dialog.h"

#include "comm/module_commands.h"
#include "common/message_boxes.h"
#include "controls/ripedit.h"
#include "dialogs/radio_group.h"
#include "dialogs/settings_checks.h"
#include "mainwindow/device_list_window.h"
#include "netinfo/detect_local_addresses.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace dialogs {
namespace {

// The client area: the widest control ends at 385, the bottom row at 281.
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 292;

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

controls::TRIPEdit *addressField(QWidget *parent, const char *name, int x, int y) {
    auto *field = new controls::TRIPEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(x, y, controls::TRIPEdit::DefaultWidth, controls::TRIPEdit::DefaultHeight);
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

void setLabelText(QLabel *l, const char *text) {
    l->setText(QLatin1String(text));
    l->adjustSize();  // a label takes the size of its text
}

}  // namespace

TForm2::TForm2(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands)
    : QDialog(&main.dialogParent(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(main), commands_(commands), frames_(commands.exchange()) {
    setObjectName(QStringLiteral("Form2"));
    buildControls();
    commands_.setProgressHook([this] { stepProgress(); });
    FormCreate();
}

TForm2::~TForm2() { commands_.setProgressHook({}); }

void TForm2::buildControls() {
    // With the main window as parent the dialog opens centred over it.
    setFixedSize(ClientWidth, ClientHeight);
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);

    // Created in tab order, top to bottom.
    Label11 = label(this, "Label11", 45, 8);
    eMac = textField(this, "eMac", 197, 8);
    eMac->setEnabled(false);
    Label2 = label(this, "Label2", 45, 40);
    mIPSpr = textField(this, "mIPSpr", 197, 40);
    Label1 = label(this, "Label1", 45, 80);
    mRIP = addressField(this, "mRIP", 197, 80);
    cbZmien3 = changeBox(this, "cbZmien3", 324, 80);
    Label4 = label(this, "Label4", 45, 120);
    mIPSerw = addressField(this, "mIPSerw", 197, 120);
    cbZmien1 = changeBox(this, "cbZmien1", 325, 120);
    Label3 = label(this, "Label3", 45, 160);
    mSubnet = addressField(this, "mSubnet", 197, 158);
    cbZmien2 = changeBox(this, "cbZmien2", 324, 160);
    BitBtn1 = button(this, "BitBtn1", 16, 184, 353);
    Label9 = label(this, "Label9", 21, 227);
    rgTryb = new RadioGroup(2, this);
    rgTryb->setObjectName(QStringLiteral("rgTryb"));
    rgTryb->setGeometry(56, 216, 329, 33);
    pbZapis = new QProgressBar(this);
    pbZapis->setObjectName(QStringLiteral("pbZapis"));
    pbZapis->setGeometry(37, 256, 161, 25);
    pbZapis->setRange(0, ProgressMaximum);
    pbZapis->setTextVisible(false);
    Button2 = button(this, "Button2", 61, 256, 105);
    Button1 = button(this, "Button1", 221, 256, 105);
    Button1->setDefault(true);
    Button1->setFocus();  // the first focus when the dialog is shown

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

void TForm2::FormCreate() {
    setLabelText(Label11, "Price Checker's MAC");
    setLabelText(Label2, "Price Checker's IP");
    setLabelText(Label1, "Router's IP");
    setLabelText(Label4, "Server's IP");
    setLabelText(Label3, "Subnet mask");
    setLabelText(Label9, "Mode");
    for (QCheckBox *box : {cbZmien3, cbZmien1, cbZmien2}) box->setText(QStringLiteral("Change"));
    BitBtn1->setText(QStringLiteral("Analyze network settings of this computer"));
    Button2->setText(QStringLiteral("&Cancel"));
    Button1->setText(QStringLiteral("&Set"));
    setWindowTitle(QStringLiteral("  Price Checker's configuration"));
    pbZapis->hide();
    pbZapis->setValue(0);
    rgTryb->setItems({QStringLiteral("VKR (mode: 3-lines/free)"), QStringLiteral("VKR (mode: 2-lines)")});
}

std::uint8_t TForm2::modeValue() const {
    const int index = rgTryb->itemIndex();
    return index < 0 ? std::uint8_t(255) : std::uint8_t(index);
}

bool TForm2::forAllCheckers() const { return !cbZmien1->isHidden() && !cbZmien2->isHidden() && !cbZmien3->isHidden(); }

void TForm2::stepProgress() {
    // Past the maximum the bar starts again from the beginning, keeping the remainder.
    const int range = pbZapis->maximum() - pbZapis->minimum();
    int position = pbZapis->value() + ProgressStep;
    if (position > pbZapis->maximum()) position = (position - pbZapis->minimum()) % range + pbZapis->minimum();
    pbZapis->setValue(position);
}

void TForm2::Button2Click() { close(); }

void TForm2::reject() {
    if (busy()) return;  // a conversation with the price checkers is under way
    QDialog::reject();
}

void TForm2::done(int result) {
    mIPSpr->setEnabled(true);  // FormClose
    QDialog::done(result);
}

void TForm2::keyPressEvent(QKeyEvent *event) {
    // Esc presses "&Cancel", and only while that button can be pressed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Button2->isVisible() && Button2->isEnabled()) Button2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::BitBtn1Click() {
    // This computer's address on the price checkers' own network: the interface on which the
    // one being edited was found (for all of them, the one on which most were found).
    const comm::DeviceTable &table = main_.table();
    const int row = main_.focusedRow();
    const int interfaceIndex = forAllCheckers() ? table.mostCommonInterface()
                               : row > 0        ? table.row(row).InterfaceIndex
                                                : 0;
    const netinfo::LocalAddresses found = netinfo::DetectLocalAddresses(interfaceIndex);
    // Only the first entry of each list counts; an empty list counts as one empty entry.
    const QString address = found.Addresses.value(0);
    const QString mask = found.Masks.value(0);
    if (!address.isEmpty()) {
        mRIP->setIPString(address);
        mIPSerw->setIPString(address);
    }
    if (!mask.isEmpty()) mSubnet->setIPString(mask);
    const QString missing = localSettingsMessage(!address.isEmpty(), !mask.isEmpty());
    if (!missing.isEmpty()) common::messageBoxes().information(missing);
}

}  // namespace dialogs
