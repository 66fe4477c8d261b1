// The automation server on a private message bus the test starts: calls
// before and after the main window exists, oversize and re-entrant calls,
// the configuration's checks, the bus address and the service file.
#include "app/AutomationServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// The tests share this one registration. Its program id doubles as the bus name that clients call
// and as the service file's name, and its class id determines the object path.
const AutomationConfig kConfig{CString("de.hvacdesk.Automation"), CString("{841D3D95-B07F-44EE-8E17-96DF456F9B44}")};

// Creates the application object on first use unless one already exists. It is never deleted, and
// argc and argv are static because QCoreApplication keeps referring to them for its whole life.
QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "hvacapp_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

// The outcome of one call as the client saw it. ok stays false on a bus error, a timeout or an
// answer of the wrong shape, so tests assert it before they read status or result.
struct Reply {
    bool ok = false;
    int status = -1;
    QString result;
};

// Runs `body` as a client of its own in a thread, while this thread serves.
void AsClient(const QString& address, const std::function<void(QDBusConnection&)>& body)
{
    // Each client needs a connection name of its own, since connectToBus hands back the existing
    // connection when a name is already in use. Nested clients would otherwise share one.
    static std::atomic<int> clients{0};
    const QString name = QStringLiteral("test-client-%1").arg(++clients);
    std::atomic<bool> finished{false};
    std::thread client([&] {
        {
            // The inner scope drops this handle before disconnectFromBus runs, so the connection
            // is no longer referenced when its name is released.
            QDBusConnection connection = QDBusConnection::connectToBus(address, name);
            body(connection);
        }
        QDBusConnection::disconnectFromBus(name);
        finished = true;
    });
    // The client blocks while it waits for its answer, so this thread must keep processing events
    // or the server living here could never reply.
    QEventLoop loop;
    QTimer poll;
    // Polling the flag avoids touching the loop from the client thread. It also works when the
    // client finishes before the loop starts, because the next tick still sees the flag.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished) loop.quit();
    });
    poll.start(5);
    loop.exec();
    client.join();
}

// Sends one action as a separate client and waits up to ten seconds. Capturing reply by reference
// is sound because AsClient joins the thread before it returns.
Reply Call(const QString& address, const QString& action)
{
    Reply reply;
    AsClient(address, [&](QDBusConnection& connection) {
        QDBusMessage call = QDBusMessage::createMethodCall(kConfig.ProgId.ToQString(), kConfig.ObjectPath(),
                                                           QStringLiteral("Torvek.ITorvekZEQ"), QStringLiteral("InvokeZEQ"));
        call << action;
        const QDBusMessage answer = connection.call(call, QDBus::Block, 10000);
        // A served call answers with exactly two values, the status and then the result text.
        // Anything else leaves ok false.
        if (answer.type() == QDBusMessage::ReplyMessage && answer.arguments().size() == 2) {
            reply.ok = true;
            reply.status = answer.arguments().at(0).toInt();
            reply.result = answer.arguments().at(1).toString();
        }
    });
    return reply;
}

// Gives each test a message bus of its own, with the socket in a temporary folder, so the
// desktop's session bus is not involved. The server is declared last and therefore destroyed
// before the daemon and the folder it depends on.
class AutomationServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(dir.isValid());
        // The socket must be called "bus": NoBusNoServer points XDG_RUNTIME_DIR at this folder and
        // expects the server to find it under that name.
        address = QStringLiteral("unix:path=") + dir.filePath("bus");
        // With --nofork the daemon stays the direct child of this process, so terminate() in
        // TearDown reaches it.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                      QStringLiteral("--address=") + address, QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon.waitForStarted(5000)) << "dbus-daemon is needed for these tests";
        // The daemon prints its address once it is listening. Waiting for that output keeps a test
        // from connecting before the socket exists.
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
    }
    void TearDown() override
    {
        // The server leaves the bus while the bus still runs. Stop() is also reached when Start
        // failed or was never called.
        server.Stop();
        daemon.terminate();
        daemon.waitForFinished(3000);
    }

    QTemporaryDir dir;
    QString address;
    QProcess daemon;
    AutomationServer server;
};

TEST_F(AutomationServerTest, ACallBeforeTheMainWindowAnswersFailureThenTheModulesAnswer)
{
    // Captured by reference, so changing it between calls changes what the running server is told
    // about the window.
    bool window = false;
    int fronted = 0;
    QStringList actions;
    ASSERT_TRUE(server.Start(
        kConfig,
        [&] {
            ++fronted;
            return window;
        },
        [&](const CString& action, CString& result) {
            actions << action.ToQString();
            result = CString("Ergebnis ") + action;
            // A module's answer may be 0; -1 means no module took the action.
            return action == CString("Artikel 4711") ? 0 : -1;
        },
        address));

    Reply early = Call(address, QStringLiteral("Artikel 4711"));
    ASSERT_TRUE(early.ok);
    // A missing window gives a regular reply with a failure status, not a bus error, and the
    // action never reaches the handler.
    EXPECT_EQ(early.status, AutomationServer::Failure);
    EXPECT_TRUE(actions.isEmpty());

    window = true;
    Reply taken = Call(address, QStringLiteral("Artikel 4711"));
    ASSERT_TRUE(taken.ok);
    EXPECT_EQ(taken.status, AutomationServer::Success);
    EXPECT_EQ(taken.result, QStringLiteral("Ergebnis Artikel 4711"));

    Reply refused = Call(address, QStringLiteral("unbekannt"));
    ASSERT_TRUE(refused.ok);
    EXPECT_EQ(refused.status, AutomationServer::Failure);
    // The handler's text is passed on even when it returned -1, so a refused caller still gets a
    // result.
    EXPECT_EQ(refused.result, QStringLiteral("Ergebnis unbekannt"));
    // Counted for the early, the taken and the refused call. The check stands before the oversize
    // call, which is therefore not part of the number.
    EXPECT_EQ(fronted, 3) << "every call brings the window to the front first";

    // One character over the limit. The list of actions below still has two entries, so the text
    // was turned away before the handler.
    Reply oversize = Call(address, QString(AutomationServer::MaxTextLength + 1, u'x'));
    ASSERT_TRUE(oversize.ok);
    EXPECT_EQ(oversize.status, AutomationServer::Failure);
    EXPECT_EQ(actions, (QStringList{"Artikel 4711", "unbekannt"}));
}

// Compares what the running server reports through introspection with the interface description in
// the source tree, so a change to one without the other fails here.
TEST_F(AutomationServerTest, TheServedInterfaceIsTheShippedOne)
{
    ASSERT_TRUE(server.Start(kConfig, [] { return true; }, nullptr, address));
    QString served;
    AsClient(address, [&](QDBusConnection& connection) {
        const QDBusMessage answer = connection.call(
            QDBusMessage::createMethodCall(kConfig.ProgId.ToQString(), kConfig.ObjectPath(),
                                           QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")),
            QDBus::Block, 10000);
        if (!answer.arguments().isEmpty()) served = answer.arguments().at(0).toString();
    });

    QFile shipped(QStringLiteral(HVACAPP_SOURCE_DIR "/data/Install/Torvek.ITorvekZEQ.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(shipped.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("<interface"));
    // The 12 is the length of "</interface>", so that the cut includes the closing tag.
    const qsizetype to = text.indexOf(QStringLiteral("</interface>")) + 12;
    ASSERT_GT(from, 0);
    QString servedCompact = served;
    // Removes line breaks together with the white space around them, so indentation does not
    // count. Spacing and attribute order within a line must still match.
    servedCompact.remove(QRegularExpression(QStringLiteral("\\s*\\n\\s*")));
    QString shippedCompact = text.mid(from, to - from);
    shippedCompact.remove(QRegularExpression(QStringLiteral("\\s*\\n\\s*")));
    // A containment check, because the served text also describes other interfaces and the
    // enclosing node.
    EXPECT_TRUE(servedCompact.contains(shippedCompact)) << served.toStdString();
}

// The handler itself runs Call, whose event loop spins on the server's thread. The second message
// is thus delivered while the first action is still on the stack.
TEST_F(AutomationServerTest, ACallWhileOneRunsAnswersFailure)
{
    Reply inner;
    ASSERT_TRUE(server.Start(
        kConfig, [] { return true; },
        [&](const CString& action, CString& result) {
            // The action waits as in a dialog; a second caller comes in meanwhile.
            if (action == CString("außen")) inner = Call(address, QStringLiteral("innen"));
            result = action;
            // Any action that gets this far counts as taken. Had "innen" reached the handler, its
            // status would be Success, so the Failure below shows it was stopped earlier.
            return 1;
        },
        address));
    Reply outer = Call(address, QStringLiteral("außen"));
    ASSERT_TRUE(outer.ok);
    EXPECT_EQ(outer.status, AutomationServer::Success);
    ASSERT_TRUE(inner.ok);
    EXPECT_EQ(inner.status, AutomationServer::Failure);
}

// The environment belongs to the whole process, so it is saved first and put back at the end. The
// checks are EXPECT, not ASSERT, so that a failing one does not skip the restoring lines.
TEST_F(AutomationServerTest, NoBusNoServer)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Nothing creates this subfolder, so there is no socket to find in it.
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8() + "/leer");
    EXPECT_TRUE(AutomationServer::SessionBusAddress().isEmpty());
    EXPECT_FALSE(server.Start(kConfig, [] { return true; }, nullptr));
    EXPECT_FALSE(server.IsRunning());
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    // The local variable hides the fixture's member of the same name, hence this->.
    EXPECT_EQ(AutomationServer::SessionBusAddress(), this->address) << "the private bus's socket";
    if (!address.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (runtime.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", runtime);
}

// Switches are recognised in either case and with a slash or a hyphen, but only as a whole
// argument, so a path ending in /Automation is none. The first argument is the program and is
// skipped. Unregister wins over Automation.
TEST(AutomationConfigTest, TheCommandLineSaysWhoStartedTheProgram)
{
    struct Case {
        std::vector<const char*> arguments;
        AutomationStart start;
    };
    for (const Case& c : {Case{{"hvacdesk"}, AutomationStart::Normal},
                          Case{{"hvacdesk", "Haus.pro"}, AutomationStart::Normal},
                          Case{{"hvacdesk", "/Automation"}, AutomationStart::ByBus},
                          Case{{"hvacdesk", "-embedding"}, AutomationStart::ByBus},
                          Case{{"hvacdesk", "/UNREGISTER"}, AutomationStart::Unregister},
                          Case{{"hvacdesk", "/Automation", "/Unregister"}, AutomationStart::Unregister},
                          Case{{"/Automation"}, AutomationStart::Normal},
                          Case{{"hvacdesk", "/home/a/Automation"}, AutomationStart::Normal}}) {
        std::vector<CString> arguments;
        for (const char* a : c.arguments) arguments.emplace_back(a);
        EXPECT_EQ(AutomationStartOf(arguments), c.start) << (c.arguments.size() > 1 ? c.arguments[1] : "");
    }
}

TEST(AutomationConfigTest, NamesAndClassIds)
{
    CString reason;
    EXPECT_TRUE(kConfig.IsValid(reason));
    // The path keeps only the 32 hex digits in upper case, since a D-Bus path element allows no
    // braces or hyphens. Lower case without braces gives the same path.
    EXPECT_EQ(kConfig.ObjectPath(), QStringLiteral("/ComClass/841D3D95B07F44EE8E1796DF456F9B44"));
    EXPECT_EQ((AutomationConfig{CString("a.b"), CString("841d3d95-b07f-44ee-8e17-96df456f9b44")}).ObjectPath(),
              kConfig.ObjectPath());
    // At least two parts are needed, none of them empty, containing a space or starting with a
    // digit. "Torvek.ZEQ.1" fails for its last part, not for having three.
    for (const char* name : {"", "Torvek", "Torvek.ZEQ.1", "Torvek..ZEQ", "Tor vek.ZEQ", ".Torvek.ZEQ"}) {
        const AutomationConfig c{CString(name), kConfig.ClassId};
        EXPECT_FALSE(c.IsValid(reason)) << name;
        EXPECT_FALSE(reason.IsEmpty());
    }
    // The last id is one digit short in its final group, 11 instead of 12. A bad id also yields an
    // empty object path.
    for (const char* id : {"", "{841D3D95}", "kein-guid", "{841D3D95-B07F-44EE-8E17-96DF456F9B4}"}) {
        const AutomationConfig c{kConfig.ProgId, CString(id)};
        EXPECT_FALSE(c.IsValid(reason)) << id;
        EXPECT_TRUE(c.ObjectPath().isEmpty()) << id;
    }
    EXPECT_FALSE((AutomationConfig{CString(), kConfig.ClassId}).IsSet());
    EXPECT_TRUE(kConfig.IsSet());
}

TEST(AutomationServiceFileTest, WrittenForTheProgramAndRemoved)
{
    QTemporaryDir home;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // Redirects the per-user data folder, so the test does not write into the real one. The folder
    // starts empty, so writing has to create dbus-1/services as well.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    CString error;
    ASSERT_TRUE(AutomationServer::WriteServiceFile(kConfig, QStringLiteral("/opt/HVAC Desk/hvacdesk"), error))
        << error.ToUtf8();
    const QString path = home.filePath("dbus-1/services/de.hvacdesk.Automation.service");
    EXPECT_EQ(AutomationServer::ServiceFilePath(kConfig), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The program path is quoted because it contains a space. The /Automation argument is what
    // AutomationStartOf later recognises as a start by the bus.
    EXPECT_EQ(file.readAll(),
              QByteArray("[D-BUS Service]\nName=de.hvacdesk.Automation\nExec=\"/opt/HVAC Desk/hvacdesk\" /Automation\n"));
    file.close();
    EXPECT_TRUE(AutomationServer::RemoveServiceFile(kConfig));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(AutomationServer::RemoveServiceFile(kConfig)) << "nothing to remove is no failure";
    const AutomationConfig invalid{CString("kein Name"), kConfig.ClassId};
    EXPECT_FALSE(AutomationServer::WriteServiceFile(invalid, QStringLiteral("/opt/hvacdesk"), error));
    if (old.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", old);
}

} // namespace
