// The record file: one line per datagram each device received, written at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pcsim {

// Builds the lines of one datagram and appends them with a single write.
class Recorder {
public:
    Recorder() = default;
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;
    ~Recorder();

    bool open(const std::string &path, std::string &error);  // appends; without open, records nothing
    // <name> TAB <port> TAB <source ip> TAB <hex bytes>
    void add(std::string_view name, std::uint16_t port, std::string_view sourceIp, std::string_view hexBytes);
    void flush();

private:
    int fd_ = -1;
    std::string pending_;
};

}  // namespace pcsim
