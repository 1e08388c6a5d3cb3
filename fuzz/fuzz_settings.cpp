// Fuzzing of the read-back comparison: sameSettingValue of any written value and any value a
// module (or anyone) sends back.
//
// Input: the written value up to the first NUL byte, the read value after it.
#include "comm/setting_values.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nul = input.indexOf('\0');
    const QByteArray written = nul < 0 ? input : input.left(nul);
    const QByteArray read = nul < 0 ? QByteArray() : input.mid(nul + 1);

    const bool same = comm::sameSettingValue(written, read);
    FUZZ_CHECK(same == comm::sameSettingValue(written, read));
    // Blanks around the read value never matter.
    FUZZ_CHECK(same == comm::sameSettingValue(written, " " + read + "\r\n"));
    // A value always confirms itself; between trimmed values the rule is symmetric.
    if (written == written.trimmed()) {
        FUZZ_CHECK(comm::sameSettingValue(written, written));
        FUZZ_CHECK(same == comm::sameSettingValue(read.trimmed(), written));
    }
    // A number is confirmed only by a number.
    auto isNumber = [](const QByteArray &text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (same && isNumber(written)) FUZZ_CHECK(isNumber(read.trimmed()));
    return 0;
}
