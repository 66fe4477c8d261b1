// The proxy: the address rule, the environment's proxy, and the password kept
// apart from the registry file, readable by the user alone.
#include "app/ProxySettings.h"

#include "platform/basekit/CRegUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(ProxySettingsTest, ProxyServerRule)
{
    struct Case {
        const char* value;
        const char* host;
        const char* port;
    };
    for (const Case& c : {Case{"http=H:8080;https=H:8443", "H", "8080"}, Case{"H:3128", "H", "3128"},
                          Case{"proxy,firma,de:80", "proxy.firma.de", "80"}, Case{"nurhost", "nurhost", ""},
                          Case{"https=S:1;http=H:2", "H", "2"}, Case{":8080", ":8080", ""}, Case{"", "", ""}}) {
        const ProxySettings::Address a = ProxySettings::ParseProxyServer(CString(c.value));
        EXPECT_EQ(a.host, CString(c.host)) << c.value;
        EXPECT_EQ(a.port, CString(c.port)) << c.value;
    }
}

TEST(ProxySettingsTest, TheEnvironmentsProxyWithoutItsCredentials)
{
    const char* vars[] = {"http_proxy", "https_proxy", "no_proxy"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i) saved[i] = qgetenv(vars[i]);

    for (const char* var : vars) qunsetenv(var);
    EXPECT_FALSE(ProxySettings::FromEnvironment().enabled);

    qputenv("https_proxy", "http://sicher.firma.de:8443/");
    qputenv("no_proxy", "localhost,.firma.de");
    ProxySettings::Environment env = ProxySettings::FromEnvironment();
    EXPECT_TRUE(env.enabled);
    EXPECT_EQ(env.address.host, CString("sicher.firma.de"));
    EXPECT_EQ(env.address.port, CString("8443"));
    EXPECT_EQ(env.bypass, CString("localhost,.firma.de"));

    qputenv("http_proxy", "http://anna:geheim@proxy.firma.de:3128");
    env = ProxySettings::FromEnvironment();
    EXPECT_EQ(env.address.host, CString("proxy.firma.de")) << "http_proxy comes first";
    EXPECT_EQ(env.address.port, CString("3128"));

    for (int i = 0; i < 3; ++i) {
        if (saved[i].isNull()) qunsetenv(vars[i]);
        else qputenv(vars[i], saved[i]);
    }
}

TEST(ProxySettingsTest, ThePasswordIsTheUsersAloneAndNeverInTheRegistryFile)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ASSERT_TRUE(CRegUtil::setRegistryKey("Firma", "Ausgabe"));
    ASSERT_TRUE(CRegUtil::writeString("Software\\Firma\\Connectivity\\", "PROXYUSER", "anna"));

    CString error;
    ASSERT_TRUE(ProxySettings::StorePassword(CString("s3hr-geheim"), error)) << error;
    EXPECT_EQ(ProxySettings::ReadPassword(), CString("s3hr-geheim"));
    const QString file = ProxySettings::PasswordFile().ToQString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    QFile registry(CRegUtil::getRegistryFile().ToQString());
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_FALSE(registry.readAll().contains("s3hr-geheim"));

    // A file others could read is not taken.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    EXPECT_TRUE(ProxySettings::ReadPassword().IsEmpty());

    ASSERT_TRUE(ProxySettings::StorePassword(CString(), error)) << error;
    EXPECT_FALSE(QFile::exists(file));
    CRegUtil::setRegistryKey("", "");
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
