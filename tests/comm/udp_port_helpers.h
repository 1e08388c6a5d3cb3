// Loopback ports for the endpoint tests, over the system's own socket calls.
#pragma once

#include <QtGlobal>

namespace testsupport {

// A UDP port that nothing on this computer is bound to just now.
quint16 freeUdpPort();

// A socket bound to `port` on every address, without any option: another program holding it.
class HeldUdpPort {
public:
    explicit HeldUdpPort(quint16 port);
    ~HeldUdpPort();
    HeldUdpPort(const HeldUdpPort &) = delete;
    HeldUdpPort &operator=(const HeldUdpPort &) = delete;
    bool held() const { return held_; }

private:
    qintptr socket_ = -1;
    bool held_ = false;
};

}  // namespace testsupport
