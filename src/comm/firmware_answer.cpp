// Reading the answer to "V".
#include "comm/firmware_answer.h"

namespace comm {

QString firmwareVersionOf(const QByteArray &reply) {
    // "A<" opens it and the last byte closes it; a bracket inside is no answer to "V".
    if (reply.size() < 3 || !reply.startsWith("A<") || !reply.endsWith('>')) return {};
    const QByteArray version = reply.mid(2, reply.size() - 3);
    if (version.contains('<') || version.contains('>')) return {};
    return QString::fromLatin1(version.left(MaxFirmwareLength));
}

}  // namespace comm
