// The Windows registry and version calls behind the registry search. Built on Windows only.
#ifdef _WIN32

#include "netinfo/registry_windows.h"

#include "netinfo/host_addresses.h"

#include <windows.h>

namespace netinfo {
namespace {

// Values larger than this are not read (the search needs a few bytes of each).
constexpr DWORD LargestValue = 1u << 20;

// The ANSI registry calls: string values arrive in the ANSI code page, one byte per
// character, which is what rawValue promises.
class WindowsRegistryKey final : public RegistryKey {
public:
    explicit WindowsRegistryKey(HKEY key) : key_(key) {}
    ~WindowsRegistryKey() override { RegCloseKey(key_); }
    WindowsRegistryKey(const WindowsRegistryKey &) = delete;
    WindowsRegistryKey &operator=(const WindowsRegistryKey &) = delete;

    QStringList subkeyNames() const override {
        QStringList names;
        for (DWORD index = 0;; ++index) {
            char name[256];  // a key name has at most 255 characters
            DWORD length = sizeof name;
            const LONG status = RegEnumKeyExA(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS at the end
            names << QString::fromLocal8Bit(name, int(length));
        }
        return names;
    }

    QString textValue(const QString &name) const override {
        DWORD type = REG_NONE;
        const QByteArray data = query(name, &type);
        if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
        const qsizetype end = data.indexOf('\0');
        return QString::fromLocal8Bit(end < 0 ? data : data.left(end));
    }

    QByteArray rawValue(const QString &name) const override {
        DWORD type = REG_NONE;
        return query(name, &type);
    }

private:
    // The whole value, sized by asking first; empty when absent, unreadable or too large.
    QByteArray query(const QString &name, DWORD *type) const {
        const QByteArray valueName = name.toLocal8Bit();
        for (int attempt = 0; attempt < 3; ++attempt) {  // the value may grow between the calls
            DWORD size = 0;
            if (RegQueryValueExA(key_, valueName.constData(), nullptr, type, nullptr, &size) != ERROR_SUCCESS ||
                size > LargestValue)
                return {};
            QByteArray data(qsizetype(size) + 1, '\0');
            DWORD got = size;
            const LONG status = RegQueryValueExA(key_, valueName.constData(), nullptr, type,
                                                 reinterpret_cast<LPBYTE>(data.data()), &got);
            if (status == ERROR_SUCCESS) {
                data.truncate(qsizetype(got <= size ? got : size));
                return data;
            }
            if (status != ERROR_MORE_DATA) return {};
        }
        return {};
    }

    HKEY key_;
};

}  // namespace

std::unique_ptr<RegistryKey> WindowsRegistry::openReadOnly(const QString &path) {
    const HKEY root = root_ == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    const QString full =
        basePath_.isEmpty() || path.isEmpty() ? basePath_ + path : basePath_ + QLatin1Char('\\') + path;
    const QByteArray subkey = full.toLocal8Bit();
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subkey.constData(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
    return std::make_unique<WindowsRegistryKey>(key);
}

PlatformVersion WindowsSystemInfo::platformVersion() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;  // 148 bytes
    // Deprecated, but it is the call that tells the old platforms apart.
#ifdef _MSC_VER
#pragma warning(push)
#pragma warning(disable : 4996)
#endif
    const BOOL known = GetVersionExA(&info);
#ifdef _MSC_VER
#pragma warning(pop)
#endif
    if (!known) return {};
    return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

QStringList WindowsSystemInfo::hostAddresses(const QString &name) { return netinfo::hostAddresses(name); }

}  // namespace netinfo

#endif
