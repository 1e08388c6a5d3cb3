// Windows only: the registry search over the real registry. Each test writes its keys under a
// private key of its own, HKEY_CURRENT_USER\Software\pcconfig-tests\<random>, and deletes it
// afterwards, also when the test fails; nothing is written anywhere else.
#include "netinfo/registry_addresses.h"
#include "netinfo/registry_windows.h"
#include "support/memory_system_info.h"

#include <QTest>
#include <QUuid>
#include <functional>
#include <optional>

#include <windows.h>

using namespace netinfo;

using testsupport::MemorySystemInfo;

namespace {

// Runs the registry search against keys really written to the current user's part of the registry.
// Before each test, or each row of one, `init` makes a `TestKeys` with a random key name; the test
// writes through it, checks that every write succeeded, and opens a `WindowsRegistry` rooted at
// the same key. The search then finds its usual paths below that root instead of in the machine's
// settings. Afterwards `cleanup` destroys the `TestKeys`, which deletes the keys, and checks that
// they are gone.
const QString TestsKey = QStringLiteral("Software\\pcconfig-tests");
// Written below the test's own key, these are the same relative paths that the search asks for.
const QString Interfaces = QStringLiteral("System\\CurrentControlSet\\Services\\TCPIP\\Parameters\\Interfaces\\");
const QString NetTrans = QStringLiteral("System\\CurrentControlSet\\Services\\Class\\NetTrans\\");

// Any failure to open the key counts as absent, not only a missing key.
bool keyExists(const QString &path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.toLocal8Bit().constData(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The private key of one test and the values written below it; deleted with everything in it
// when destroyed.
class TestKeys {
public:
    // The random part keeps runs at the same time apart. Nothing is created yet: the key comes
    // into being with the first write.
    TestKeys() : base_(TestsKey + QLatin1Char('\\') + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}
    // The results of the deletions are not looked at here, as a destructor cannot report them to
    // the test; `cleanup` checks the outcome.
    ~TestKeys() {
        RegDeleteTreeA(HKEY_CURRENT_USER, base_.toLocal8Bit().constData());
        // The shared parent goes too once no other run has a key in it (only an empty key
        // can be deleted).
        RegDeleteKeyA(HKEY_CURRENT_USER, TestsKey.toLocal8Bit().constData());
    }
    // A copy would have the same key name, and destroying it would delete the keys while the
    // original still uses them.
    TestKeys(const TestKeys &) = delete;
    TestKeys &operator=(const TestKeys &) = delete;

    const QString &base() const { return base_; }

    // The terminating zero is part of the stored bytes, as the registry expects for strings. The
    // type can be changed to store an expandable string the same way.
    void setText(const QString &path, const QString &name, const QString &text, DWORD type = REG_SZ) {
        set(path, name, type, text.toLocal8Bit() + '\0');
    }
    void setMultiText(const QString &path, const QString &name, const QStringList &texts) {
        QByteArray bytes;
        for (const QString &text : texts) bytes += text.toLocal8Bit() + '\0';
        set(path, name, REG_MULTI_SZ, bytes + '\0');
    }
    // Stores the number's bytes as they lie in memory, lowest first on Windows, so 7 becomes 07 00
    // 00 00.
    void setNumber(const QString &path, const QString &name, DWORD number) {
        set(path, name, REG_DWORD, QByteArray(reinterpret_cast<const char *>(&number), sizeof number));
    }
    // REG_NONE tells `set` to create the key and write no value.
    void addKey(const QString &path) { set(path, QString(), REG_NONE, QByteArray()); }

    // False once any write failed.
    bool allWritten() const { return allWritten_; }

private:
    void set(const QString &path, const QString &name, DWORD type, const QByteArray &bytes) {
        HKEY key = nullptr;
        const QByteArray full = (base_ + QLatin1Char('\\') + path).toLocal8Bit();
        // Creates the missing keys along the path as well, so one call is enough for a deep path.
        // A failure is only recorded; tests check `allWritten` before they trust a result, or an
        // empty registry could pass for a correct "not found".
        if (RegCreateKeyExA(HKEY_CURRENT_USER, full.constData(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS) {
            allWritten_ = false;
            return;
        }
        if (type != REG_NONE) {
            const QByteArray valueName = name.toLocal8Bit();
            // The length is passed explicitly because the bytes may contain zeros, as lists and
            // numbers do.
            if (RegSetValueExA(key, valueName.constData(), 0, type, reinterpret_cast<const BYTE *>(bytes.constData()),
                               DWORD(bytes.size())) != ERROR_SUCCESS)
                allWritten_ = false;
        }
        // Reached also when writing the value failed, so the handle is not leaked.
        RegCloseKey(key);
    }

    QString base_;
    bool allWritten_ = true;
};

using Setup = std::function<void(TestKeys &)>;

// An NT interface key with multi-string addresses and masks, as TCP/IP keeps them.
void ntInterface(TestKeys &keys, const QString &name, const QStringList &addresses, const QStringList &masks) {
    keys.setMultiText(Interfaces + name, "address", addresses);
    keys.setMultiText(Interfaces + name, "SubnetMask", masks);
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class WindowsRegistryTests : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the keys of
    // another.
    void init() { keys.emplace(); }

    void cleanup() {
        // A copy is needed: `base()` returns a reference into the object that the next line
        // destroys.
        const QString base = keys->base();
        keys.reset();
        QVERIFY2(!keyExists(base), "the test's registry key was not deleted");
    }

    // The program reads HKEY_LOCAL_MACHINE; a registry rooted elsewhere reads only there.
    void roots() {
        // One key is looked for in three ways, and only the root given to the registry decides
        // whether it is found.
        keys->addKey("Probe");
        QVERIFY(keys->allWritten());
        const QString probe = keys->base() + QStringLiteral("\\Probe");

        QVERIFY(WindowsRegistry().openReadOnly(QStringLiteral("System\\CurrentControlSet")));
        // The same path that opens under the current user in the next check must fail here, which
        // shows that the default root does not reach the user's keys.
        QVERIFY(!WindowsRegistry().openReadOnly(probe));
        QVERIFY(WindowsRegistry(RegistryRoot::CurrentUser).openReadOnly(probe));
        QVERIFY(WindowsRegistry(RegistryRoot::CurrentUser, keys->base()).openReadOnly("Probe"));
    }

    void keysAndValues() {
        // Creates Parent on the way, which the values below then share.
        keys->addKey("Parent\\First");
        keys->addKey("Parent\\Second");
        keys->setText("Parent", "Plain", "192.168.1.5");
        keys->setText("Parent", "Expandable", "10.0.0.1", REG_EXPAND_SZ);
        keys->setMultiText("Parent", "Several", {"10.0.0.1", "10.0.0.2"});
        keys->setNumber("Parent", "Number", 7);
        QVERIFY(keys->allWritten());
        WindowsRegistry registry(RegistryRoot::CurrentUser, keys->base());

        const auto parent = registry.openReadOnly("Parent");
        QVERIFY(parent);
        QStringList names = parent->subkeyNames();
        // Sorted so that the test does not depend on the order in which the registry lists the
        // keys.
        names.sort();
        QCOMPARE(names, (QStringList{"First", "Second"}));
        QCOMPARE(parent->textValue("Plain"), QString("192.168.1.5"));
        QCOMPARE(parent->textValue("plain"), QString("192.168.1.5"));  // names regardless of case
        QCOMPARE(parent->textValue("Expandable"), QString("10.0.0.1"));
        QCOMPARE(parent->textValue("Several"), QString());  // not a single string
        QCOMPARE(parent->textValue("Number"), QString());
        QCOMPARE(parent->textValue("Absent"), QString());
        // The length is given because a literal taken without it would end at the first zero. The
        // literal is split because \0 followed by 10 would be read as the single escape \010.
        QCOMPARE(parent->rawValue("Several"), QByteArray("10.0.0.1\0"
                                                         "10.0.0.2\0\0",
                                                         19));
        // The raw value keeps the four bytes of the number, although `textValue` gives nothing for
        // it.
        QCOMPARE(parent->rawValue("Number"), QByteArray("\x07\0\0\0", 4));
        QCOMPARE(parent->rawValue("Absent"), QByteArray());
        QVERIFY(registry.openReadOnly("Parent\\First"));
        QVERIFY(!registry.openReadOnly("Parent\\Third"));
    }

    void findNTSubnetMask_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("mask");

        QTest::newRow("second interface matches") << Setup([](TestKeys &k) {
            ntInterface(k, "{A1}", {"10.0.0.5"}, {"255.0.0.0"});
            ntInterface(k, "{B2}", {"192.168.7.20", "192.168.8.1"}, {"255.255.255.0", "255.255.0.0"});
        }) << "255.255.255.0";
        // The address in use stands in another value, which is not consulted; only `address` is
        // compared.
        QTest::newRow("address obtained by DHCP") << Setup([](TestKeys &k) {
            ntInterface(k, "{A1}", {"0.0.0.0"}, {"0.0.0.0"});
            k.setText(Interfaces + "{A1}", "DhcpIPAddress", "192.168.7.20");
        }) << "";
        QTest::newRow("single strings") << Setup([](TestKeys &k) {
            k.setText(Interfaces + "{A1}", "address", "192.168.7.20");
            k.setText(Interfaces + "{A1}", "SubnetMask", "255.255.255.0");
        }) << "255.255.255.0";
        // The real registry has to return values longer than 255 bytes too: with its ending zeros
        // the address list takes 485 bytes and the mask list 655.
        QTest::newRow("values longer than 255 bytes") << Setup([](TestKeys &k) {
            QStringList addresses{"192.168.7.20"}, masks{"255.255.252.0"};
            for (int i = 1; i <= 40; ++i) {
                addresses << QStringLiteral("10.20.30.%1").arg(i);
                masks << "255.255.255.255";
            }
            ntInterface(k, "{A1}", addresses, masks);
        }) << "255.255.252.0";
        QTest::newRow("address stored as a number") << Setup([](TestKeys &k) {
            k.setNumber(Interfaces + "{A1}", "address", 0x1407A8C0);
            k.setMultiText(Interfaces + "{A1}", "SubnetMask", {"255.255.255.0"});
        }) << "";
        QTest::newRow("interfaces without values") << Setup([](TestKeys &k) { k.addKey(Interfaces + "{A1}"); }) << "";
        // Writes only the topmost key of the path, so the root exists while the interfaces key
        // below it does not.
        QTest::newRow("no interfaces key") << Setup([](TestKeys &k) { k.addKey("System"); }) << "";
    }

    void findNTSubnetMask() {
        QFETCH(Setup, setup);
        QFETCH(QString, mask);
        setup(*keys);
        QVERIFY(keys->allWritten());
        // Opened with the test's key as root, so the search cannot meet the computer's own
        // interface keys.
        WindowsRegistry registry(RegistryRoot::CurrentUser, keys->base());

        QCOMPARE(findNtSubnetMask(registry, "192.168.7.20"), mask);
    }

    void netTransAddresses() {
        keys->setText(NetTrans + "0000", "address", "192.168.1.5");
        keys->setText(NetTrans + "0000", "IPMask", "255.255.255.0");
        // An unconfigured adapter, which is left out together with its mask.
        keys->setText(NetTrans + "0003", "address", "0.0.0.0");
        keys->setText(NetTrans + "0003", "IPMask", "0.0.0.0");
        keys->setText(NetTrans + "0005", "address", "");
        keys->setMultiText(NetTrans + "0007", "address", {"172.16.1.1"});  // not a single string
        keys->setText(NetTrans + "0012", "address", "10.1.2.3");           // no mask
        keys->setText(NetTrans + "0100", "address", "10.0.0.3");           // past the last key read
        QVERIFY(keys->allWritten());
        WindowsRegistry registry(RegistryRoot::CurrentUser, keys->base());

        const LocalAddresses result = readNetTransAddresses(registry);

        QCOMPARE(result.addresses, (QStringList{"192.168.1.5", "10.1.2.3"}));
        // Key 0012 has no mask, and the empty string holds its place beside 10.1.2.3.
        QCOMPARE(result.masks, (QStringList{"255.255.255.0", ""}));
    }

    // One registry holding both kinds of keys; the version decides which are read.
    void byPlatformVersion_data() {
        QTest::addColumn<uint>("platformId");
        QTest::addColumn<uint>("major");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");
        QTest::newRow("Windows 98") << 1u << 4u << QStringList{"192.168.1.5"} << QStringList{"255.255.255.0"};
        QTest::newRow("Windows 7") << 2u << 6u << QStringList{"192.168.7.20"} << QStringList{"255.255.0.0"};
    }

    void byPlatformVersion() {
        QFETCH(uint, platformId);
        QFETCH(uint, major);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);
        keys->setText(NetTrans + "0000", "address", "192.168.1.5");
        keys->setText(NetTrans + "0000", "IPMask", "255.255.255.0");
        ntInterface(*keys, "{A1}", {"0.0.0.0"}, {"0.0.0.0"});
        ntInterface(*keys, "{B2}", {"192.168.7.20"}, {"255.255.0.0"});
        QVERIFY(keys->allWritten());
        WindowsRegistry registry(RegistryRoot::CurrentUser, keys->base());
        // The minor version is 1 in both rows, as the choice between them rests on platform and
        // major version.
        MemorySystemInfo system({platformId, major, 1}, {"192.168.7.20"});

        const LocalAddresses result = RegistryAddressSource(registry, system).read();

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
    }

private:
    // Holds a value only between `init` and `cleanup`; resetting it is what deletes the keys.
    std::optional<TestKeys> keys;
};

// Supplies a main function of its own, with a QCoreApplication and no GUI, so these tests form a
// separate program from the one that main.cpp runs.
QTEST_GUILESS_MAIN(WindowsRegistryTests)
#include "registry_windows_tests.moc"
