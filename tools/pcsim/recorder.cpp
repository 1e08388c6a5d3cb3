// The record file: one line per datagram each device received, written at once.
#include "recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pcsim {

Recorder::~Recorder() {
    flush();
    if (fd_ >= 0) ::close(fd_);
}

bool Recorder::open(const std::string &path, std::string &error) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot open record file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void Recorder::add(std::string_view name, std::uint16_t port, std::string_view sourceIp, std::string_view hexBytes) {
    if (fd_ < 0) return;
    pending_.append(name).append("\t").append(std::to_string(port)).append("\t");
    pending_.append(sourceIp).append("\t").append(hexBytes).append("\n");
}

void Recorder::flush() {
    std::size_t done = 0;
    while (fd_ >= 0 && done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // disk trouble: the lines are lost, the devices go on
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
}

}  // namespace pcsim
