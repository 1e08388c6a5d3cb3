// Whether a value read back from a module is the value that was written to it.
#pragma once

#include <QByteArray>

namespace comm {

// Compares the text written behind a set command with the text a get returned. A module
// may spell a value its own way, so numbers compare by value ("001" is "1") and dotted
// quads number by number ("192.168.001.002" is "192.168.1.2"); blanks around the read
// value are ignored. Anything else must match exactly.
bool sameSettingValue(const QByteArray &written, const QByteArray &read);

// The same for setting `code`: a name (DN, ON) is text whose blanks and digits are its own,
// so it must match exactly, but for a line end after it; every other setting as above.
bool sameSettingValue(const QByteArray &code, const QByteArray &written, const QByteArray &read);

}  // namespace comm
