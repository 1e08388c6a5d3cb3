// Fuzzing of the address checks: isHostAddress of any text, and readCommandLineAddress of any
// command line, whose messages go to a recording message box.
//
// Input: the text for isHostAddress up to the first NUL byte (read as Latin-1 and as UTF-8);
// after it, the program's arguments, separated by NUL bytes as in argv.
#include "common/address_rules.h"
#include "fuzz_input.h"
#include "netinfo/command_line_address.h"
#include "support/recording_message_boxes.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>

namespace {

void checkHostAddress(const QString &text) {
    const bool host = common::isHostAddress(text);
    FUZZ_CHECK(host == common::isHostAddress(text));
    if (!host) return;
    // What is taken is an address the C library reads, and its plain dotted form is taken too.
    in_addr address{};
    FUZZ_CHECK(inet_aton(text.toLatin1().constData(), &address) != 0);
    const QString dotted = QString::fromLatin1(inet_ntoa(address));
    FUZZ_CHECK(common::isHostAddress(dotted));
    const quint32 value = ntohl(address.s_addr);
    FUZZ_CHECK(value >> 24 != 127 && value >> 24 < 224);
}

void checkCommandLine(const QStringList &arguments) {
    testsupport::RecordingMessageBoxes boxes;
    const std::optional<netinfo::CommandLineAddress> read = netinfo::readCommandLineAddress(arguments, boxes);
    const bool accepted = read.has_value();
    if (arguments.size() < 2) {
        FUZZ_CHECK(!accepted && boxes.shown.isEmpty());
    } else if (accepted) {
        FUZZ_CHECK(boxes.shown.isEmpty());
        FUZZ_CHECK(read->address == arguments[0] && read->mask == arguments[1]);
    } else {
        // One plain message naming the refused argument as written.
        FUZZ_CHECK(boxes.shown.size() == 1 && boxes.shown[0].kind == testsupport::ShownMessage::Information);
        const QString &text = boxes.shown[0].text;
        FUZZ_CHECK(text == "Computer IP (" + arguments[0] + ") out of range" ||
                   text == "Subnet mask (" + arguments[1] + ") out of range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    new QCoreApplication(*argc, *argv);  // lives until the process ends: no teardown at exit
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    checkHostAddress(QString::fromLatin1(text));
    checkHostAddress(QString::fromUtf8(text));

    QStringList arguments;
    if (nul >= 0)
        for (const QByteArray &argument : bytes.mid(nul + 1).split('\0')) arguments << QString::fromLocal8Bit(argument);
    checkCommandLine(arguments);
    return 0;
}
