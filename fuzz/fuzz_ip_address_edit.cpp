// Fuzzing of the IP address edit control's text handling (offscreen): setAddressText of any text,
// setAddress, octet writes, any text put straight into a field, and typed characters; then
// addressText, address and the octets read back.
//
// Input: operations, each an operation byte followed by its arguments (see the switch below).
#include "controls/ip_address_edit.h"
#include "fuzz_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtEndian>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>

using controls::IpAddressEdit;

namespace {

IpAddressEdit *control = nullptr;

QLineEdit *field(int n) { return control->findChild<QLineEdit *>(QStringLiteral("octetField%1").arg(n)); }

// The value inet_addr gives for the text, first octet in the least significant byte.
quint32 inetValue(const QByteArray &text) {
    const in_addr_t network = text.contains('\0') ? INADDR_NONE : inet_addr(text.constData());
    return qFromLittleEndian<quint32>(&network);
}

void checkReadBack() {
    QStringList texts;
    bool allNumbers = true;
    for (int n = 1; n <= 4; ++n) {
        texts << field(n)->text();
        FUZZ_CHECK(field(n)->text().size() <= 3);
        allNumbers = allNumbers && controls::wholeNumber(field(n)->text()).has_value();
    }
    FUZZ_CHECK(control->addressText() == texts.join('.'));
    const std::optional<quint32> address = control->address();
    FUZZ_CHECK(address.has_value() == allNumbers);
    if (!address) return;
    const std::optional<int> octets[] = {control->octet1(), control->octet2(), control->octet3(), control->octet4()};
    for (int n = 0; n < 4; ++n) FUZZ_CHECK(octets[n] && ((*address >> (8 * n)) & 0xFF) == (quint32(*octets[n]) & 0xFF));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // lives until the process ends: no teardown at exit
    control = new IpAddressEdit;
    control->setRefusalSound([] {});
    control->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzzing::Input in(data, size);
    for (int step = 0; step < 32 && !in.done(); ++step) {
        switch (in.byte() % 6) {
        case 0: {
            const QByteArray text = in.text(64);
            control->setAddressText(QString::fromLatin1(text));
            const quint32 value = inetValue(text);
            FUZZ_CHECK(control->address() == value);
            break;
        }
        case 1: {
            const quint32 value = in.u32();
            control->setAddress(value);
            FUZZ_CHECK(control->address() == value);
            break;
        }
        case 2: {
            const int n = in.byte() % 4 + 1;
            const int value = int(in.u32());
            control->findChild<QLineEdit *>(QStringLiteral("octetField%1").arg(n));
            switch (n) {
            case 1: control->setOctet1(value); break;
            case 2: control->setOctet2(value); break;
            case 3: control->setOctet3(value); break;
            default: control->setOctet4(value); break;
            }
            FUZZ_CHECK(field(n)->text() == QString::number(std::clamp(value, 0, 255)));
            break;
        }
        case 3:  // a program or a paste puts any text into a field
            field(in.byte() % 4 + 1)->setText(QString::fromUtf8(in.text(8)));
            break;
        case 4: {  // a key typed into the field that has the focus
            const QString text = QString::fromLatin1(in.text(1));
            QLineEdit *target = field(in.byte() % 4 + 1);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QCoreApplication::sendEvent(target, &press);
            break;
        }
        default:  // the focus leaves a field
            field(in.byte() % 4 + 1)->setFocus(Qt::TabFocusReason);
            break;
        }
        checkReadBack();
    }
    return 0;
}
