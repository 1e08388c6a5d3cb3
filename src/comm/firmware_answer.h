// A module's answer to "V", its firmware version: "A<" + version + ">", e.g. "A<V3.54 R3 final>".
// Pure: the version is kept as the text it is, never taken apart.
#pragma once

#include <QByteArray>
#include <QString>

namespace comm {

// The longest version text kept: a real one is a dozen characters; more is cut here, so that
// junk cannot fill the list and its exports.
inline constexpr int MaxFirmwareLength = 64;

// The text between "<" and ">" of an answer to "V" (Latin-1, control characters and all, at most
// MaxFirmwareLength characters); empty for anything not of that form.
QString firmwareVersionOf(const QByteArray &reply);

}  // namespace comm
