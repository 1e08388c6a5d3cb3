// Reads a fuzzer's input as a small program: bytes, numbers and length-prefixed texts.
// Every read past the end gives zeros or empty texts, so every input is a valid program.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace fuzzing {

class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    bool done() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t u16() { return std::uint16_t(byte() << 8 | byte()); }
    std::uint32_t u32() { return std::uint32_t(u16()) << 16 | u16(); }
    // A two-byte length, reduced to at most `max`, then that many bytes (fewer at the end).
    QByteArray text(std::size_t max) {
        std::size_t length = u16() % (max + 1);
        if (length > size_ - pos_) length = size_ - pos_;
        QByteArray bytes(reinterpret_cast<const char *>(data_ + pos_), qsizetype(length));
        pos_ += length;
        return bytes;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace fuzzing

// Stops the run with a message when a property of the code under test does not hold;
// libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            abort();                                                                          \
        }                                                                                     \
    } while (0)
