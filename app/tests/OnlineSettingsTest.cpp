// The online page's settings: which controls can be used, what is written
// with the system's proxy and with our own, and the password kept out of
// the registry file.
#include "app/OnlineSettings.h"

#include "platform/basekit/CRegUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the online settings from the rules of the page down to the stored values. The enabling
// rules are computed from the values alone, without a window. The remaining tests pass a made-up
// system proxy to Load, change the values, write them with Store and then read them back through
// Load or directly from the registry keys. Each of these tests works on its own temporary registry
// file.
TEST(OnlineSettingsTest, EnablingRules)
{
    struct Case {
        const char* what;
        bool online, system, credentials, proxy;
        // use system options, credentials, use proxy, address/port/bypass, user/password, shows system values
        bool eSystem, eCredentials, eProxy, eAddress, eUser, eShows;
    };
    // The rows pin which switch outranks which. Offline disables everything. Online with the
    // system's options leaves only that switch usable and shows the system's values. In manual
    // mode the address group needs the proxy switch, while user and password depend only on the
    // credentials switch: "manual without proxy" still has them enabled, "manual with proxy and
    // system credentials" does not.
    const Case cases[] = {
        {"offline", false, false, false, true, false, false, false, false, false, false},
        {"offline with the system's options", false, true, false, false, false, false, false, false, false, false},
        {"system's options", true, true, false, true, true, false, false, false, false, true},
        {"system's options and credentials", true, true, true, true, true, false, false, false, false, true},
        {"manual without proxy", true, false, false, false, true, true, true, false, true, false},
        {"manual with proxy", true, false, false, true, true, true, true, true, true, false},
        {"manual with proxy and system credentials", true, false, true, true, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        OnlineSettings::Values v;
        v.onlineMode = c.online;
        v.useSystemOptions = c.system;
        v.useSystemCredentials = c.credentials;
        v.useProxy = c.proxy;
        const OnlineSettings::Enabling e = OnlineSettings::EnablingOf(v);
        EXPECT_EQ(e.useSystemOptions, c.eSystem) << c.what;
        EXPECT_EQ(e.useSystemCredentials, c.eCredentials) << c.what;
        EXPECT_EQ(e.useProxy, c.eProxy) << c.what;
        EXPECT_EQ(e.address, c.eAddress) << c.what;
        // Port and bypass have no column of their own; they must follow the address, as the
        // password follows the user.
        EXPECT_EQ(e.port, c.eAddress) << c.what;
        EXPECT_EQ(e.bypass, c.eAddress) << c.what;
        EXPECT_EQ(e.user, c.eUser) << c.what;
        EXPECT_EQ(e.password, c.eUser) << c.what;
        EXPECT_EQ(e.showsSystemValues, c.eShows) << c.what;
    }
}

// Gives each test an empty registry in a temporary folder and a fixed system proxy.
class OnlineSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // Moves the registry file into the temporary folder, so the tests neither read nor change
        // the user's own settings. It is set before the registry is first used.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // "Firma" reappears in the key paths expected below, such as Software\Firma\Connectivity.
        ASSERT_TRUE(CRegUtil::setRegistryKey("Firma", "Ausgabe"));
        system.enabled = true;
        system.address = {CString("proxy.firma.de"), CString("3128")};
        system.bypass = CString("localhost");
    }
    void TearDown() override
    {
        // The key and the environment variable belong to the whole process, so both are reset for
        // the tests that follow.
        CRegUtil::setRegistryKey("", "");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // The raw bytes of the registry file, or an empty array if it cannot be opened.
    QByteArray registryText() const
    {
        QFile registry(CRegUtil::getRegistryFile().ToQString());
        return registry.open(QIODevice::ReadOnly) ? registry.readAll() : QByteArray();
    }
    QTemporaryDir config;
    ProxySettings::Environment system;
};

TEST_F(OnlineSettingsStoreTest, DefaultsWithoutStoredValues)
{
    const OnlineSettings::Values v = OnlineSettings::Load(system);
    EXPECT_FALSE(v.onlineMode);
    EXPECT_TRUE(v.useSystemOptions);
    EXPECT_FALSE(v.useProxy);
    // The user's own fields stay empty; the system's proxy is delivered in separate fields.
    EXPECT_TRUE(v.address.IsEmpty() && v.port.IsEmpty() && v.user.IsEmpty() && v.password.IsEmpty());
    EXPECT_TRUE(v.systemProxyEnabled);
    EXPECT_EQ(v.systemAddress, CString("proxy.firma.de"));
    EXPECT_EQ(v.systemPort, CString("3128"));
    EXPECT_EQ(v.systemBypass, CString("localhost"));
}

TEST_F(OnlineSettingsStoreTest, OwnProxyIsStoredAndThePasswordNeverInTheRegistryFile)
{
    OnlineSettings::Values v = OnlineSettings::Load(system);
    v.onlineMode = true;
    v.useSystemOptions = false;
    v.useProxy = true;
    v.address = "eigener.proxy.de";
    v.port = "8080";
    v.bypass = "intern.firma.de";
    v.user = "anna";
    v.password = "Geheim-42";
    CString error;
    ASSERT_TRUE(OnlineSettings::Store(v, error)) << error;

    const OnlineSettings::Values back = OnlineSettings::Load(system);
    EXPECT_TRUE(back.onlineMode);
    EXPECT_FALSE(back.useSystemOptions);
    EXPECT_TRUE(back.useProxy);
    EXPECT_EQ(back.address, CString("eigener.proxy.de"));
    EXPECT_EQ(back.port, CString("8080"));
    EXPECT_EQ(back.bypass, CString("intern.firma.de"));
    EXPECT_EQ(back.user, CString("anna"));
    EXPECT_EQ(back.password, CString("Geheim-42"));
    const QByteArray ini = registryText();
    // Proves that the file was really read: the two checks for absence below would also pass on an
    // empty text.
    EXPECT_TRUE(ini.contains("eigener.proxy.de"));
    EXPECT_FALSE(ini.contains("Geheim-42"));
    EXPECT_FALSE(ini.contains("PROXYPASSWORD"));
    EXPECT_EQ(CRegUtil::getInt(OnlineSettings::OnlineModeKey(), "ONLINEMODE", 0), 1);
    // Getting the default -1 back means that no such value exists under this key.
    EXPECT_EQ(CRegUtil::getInt(OnlineSettings::ConnectivityKey(), "ONLINEMODE", -1), -1)
        << "the online switch belongs to the download component's key";
}

TEST_F(OnlineSettingsStoreTest, TheSystemsOptionsWriteTheSystemsProxyWithoutCredentials)
{
    OnlineSettings::Values v = OnlineSettings::Load(system);
    v.onlineMode = true;
    // Stores a password in manual mode first, so that there is something to remove afterwards.
    v.useSystemOptions = false;
    v.user = "anna";
    v.password = "Geheim-42";
    CString error;
    ASSERT_TRUE(OnlineSettings::Store(v, error)) << error;
    ASSERT_EQ(OnlineSettings::Load(system).password, CString("Geheim-42"));

    // The values still carry anna and her password; Store must leave them out because of this
    // switch alone.
    v.useSystemOptions = true;
    ASSERT_TRUE(OnlineSettings::Store(v, error)) << error;
    const CString key = OnlineSettings::ConnectivityKey();
    EXPECT_EQ(CRegUtil::getInt(key, "USEIESETTINGS", 0), 1);
    EXPECT_EQ(CRegUtil::getInt(key, "USEPROXY", 0), 1);
    EXPECT_EQ(CRegUtil::getString(key, "PROXYADRESSE"), CString("proxy.firma.de"));
    EXPECT_EQ(CRegUtil::getString(key, "PROXYPORT"), CString("3128"));
    EXPECT_EQ(CRegUtil::getString(key, "PROXYOVERRIDE"), CString("localhost"));
    // The default "x" tells a stored empty user from a missing value.
    EXPECT_TRUE(CRegUtil::getString(key, "PROXYUSER", "x").IsEmpty());
    EXPECT_TRUE(OnlineSettings::Load(system).password.IsEmpty());
}

TEST_F(OnlineSettingsStoreTest, TheDownloadKeyIsAKeyNameOnly)
{
    // A separator or ".." could lead out of the Connectivity key, so such values are dropped in
    // favour of the name "Download".
    for (const char* value : {"..\\..\\Anderes", "a/b", ".."}) {
        ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getCommonRegPath(), "DownloadComponentKey", value));
        EXPECT_EQ(OnlineSettings::OnlineModeKey(), CString("Software\\Firma\\Connectivity\\Download\\")) << value;
    }
    ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getCommonRegPath(), "DownloadComponentKey", "Lader"));
    EXPECT_EQ(OnlineSettings::OnlineModeKey(), CString("Software\\Firma\\Connectivity\\Lader\\"));
}

} // namespace
