// The registry search for this computer's address and mask on Windows 95/98/Me and NT.
#include "netinfo/registry_addresses.h"

#include "common/dotted_quad.h"

namespace netinfo {
namespace {

const QString NetTransPath = QStringLiteral("System\\CurrentControlSet\\Services\\Class\\NetTrans\\");
const QString InterfacesPath = QStringLiteral("System\\CurrentControlSet\\Services\\TCPIP\\Parameters\\Interfaces");
constexpr int NetTransKeys = 100;
constexpr qsizetype ValueBufferSize = 255;

// The text the NT interface keys give for a value: its bytes from the start up to the first
// byte below a space, which for their multi-string values is the first string.
// The value is read as if into a zero-filled buffer of 255 bytes, whatever its type:
// - a longer value counts by its first 255 bytes (a multi-string's first address still
//   fits), and a text never runs past them;
// - a single string (REG_SZ) reads like a multi-string of one entry, since its bytes are
//   the same up to the first NUL.
QString interfaceText(const QByteArray &raw) {
    const QByteArray buffer = raw.left(ValueBufferSize);
    qsizetype end = 0;
    while (end < buffer.size() && static_cast<unsigned char>(buffer.at(end)) >= 0x20) ++end;
    return QString::fromLatin1(buffer.left(end));
}

// Windows 95/98/Me's inet_addr gives 0 for the empty text, later ones and the C library the
// all-ones value; the empty text is tested on its own so that an empty or absent address is
// skipped everywhere. A text that inet_addr refuses is not 0: it is kept.
bool isNoAddress(const QString &text) {
    if (text.isEmpty()) return true;
    const std::optional<std::uint32_t> value = common::parseDottedQuad(text);
    return value && *value == 0;
}

}  // namespace

LocalAddresses readNetTransAddresses(Registry &registry) {
    LocalAddresses result;
    for (int n = 0; n < NetTransKeys; ++n) {
        const auto key = registry.openReadOnly(NetTransPath + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
        if (!key) continue;  // an absent key has no address
        const QString address = key->textValue(QStringLiteral("address"));
        if (isNoAddress(address)) continue;
        result.addresses << address;
        result.masks << key->textValue(QStringLiteral("IPMask"));
    }
    return result;
}

QString findNtSubnetMask(Registry &registry, const QString &address) {
    QStringList interfaces;
    if (const auto parent = registry.openReadOnly(InterfacesPath)) interfaces = parent->subkeyNames();
    for (const QString &name : interfaces) {
        const auto key = registry.openReadOnly(InterfacesPath + QLatin1Char('\\') + name);
        if (!key) return {};
        const QString mask = interfaceText(key->rawValue(QStringLiteral("SubnetMask")));
        const QString interfaceAddress = interfaceText(key->rawValue(QStringLiteral("address")));
        if (interfaceAddress == address) return mask;
    }
    return {};
}

LocalAddresses RegistryAddressSource::read() {
    const PlatformVersion version = system_.platformVersion();
    if (version.platformId == PlatformWindows9x) return readNetTransAddresses(registry_);
    LocalAddresses result;
    const bool nt351 = version.major == 3 && version.minor == 51;
    if (version.platformId != PlatformWindowsNT || nt351) return result;
    result.addresses = system_.hostAddresses(QString()).mid(0, 1);
    if (!result.addresses.isEmpty()) result.masks << findNtSubnetMask(registry_, result.addresses.first());
    return result;
}

}  // namespace netinfo
