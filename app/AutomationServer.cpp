/*
 * Lets another program of the same user run a project-core action in the running program over
 * D-Bus. Start validates the configuration, connects, registers the served object and claims the
 * bus name last; Stop takes this down and also runs at the head of each Start. An incoming call
 * passes handleMessage, which checks its form, then invoke, which checks sender, length and a busy
 * flag before it calls the front hook and then the action hook. The service-file functions are
 * static and need no running server.
 */
#include "app/AutomationServer.h"

#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/SafeFileWriter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <unistd.h>

namespace {

const QString kInterface = QStringLiteral("Torvek.ITorvekZEQ");
const QString kMethod = QStringLiteral("InvokeZEQ");

void log(const CString& text) { CLogger::Write(CString("Automation"), text); }

// A D-Bus well-known name: two or more elements of letters, digits, '_' and
// '-', none starting with a digit, at most 255 characters.
bool IsBusName(const QString& name)
{
    // split keeps empty pieces and the pattern needs at least one character, so "a..b" and ".a"
    // are refused.
    static const QRegularExpression element(QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*$"));
    if (name.isEmpty() || name.size() > 255) return false;
    const QStringList parts = name.split(u'.');
    if (parts.size() < 2) return false;
    for (const QString& part : parts)
        if (!element.match(part).hasMatch()) return false;
    return true;
}

// Puts the path in double quotes so that one with spaces stays a single word of the Exec line.
// Backslashes are doubled before quotes are escaped; the other way round, the backslash added for
// a quote would be doubled too and the quote would end the word early.
QString QuotedForExec(const QString& path)
{
    QString quoted = path;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

} // namespace

// Unregister returns at once, while a bus start is only remembered, so "/Automation -unregister"
// gives Unregister in either order. Arguments that match neither are ignored.
AutomationStart AutomationStartOf(const std::vector<CString>& arguments)
{
    AutomationStart start = AutomationStart::Normal;
    // Index 0 is the program itself.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const QString argument = arguments[i].ToQString();
        // The length test comes first because argument[0] needs a character; a lone "/" is skipped
        // as well.
        if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-')) continue;
        const QString name = argument.mid(1);
        if (name.compare(QStringLiteral("Unregister"), Qt::CaseInsensitive) == 0) return AutomationStart::Unregister;
        if (name.compare(QStringLiteral("Automation"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("Embedding"), Qt::CaseInsensitive) == 0)
            start = AutomationStart::ByBus;
    }
    return start;
}

AutomationConfig AutomationConfig::FromRegistry()
{
    const CString key = CRegUtil::getCommonRegPath();
    return {CRegUtil::getString(key, CString("AutomationProgID")), CRegUtil::getString(key, CString("AutomationClassId"))};
}

// The Id128 form drops braces and hyphens, which a D-Bus object path does not allow:
// "{00112233-4455-6677-8899-aabbccddeeff}" becomes "/ComClass/00112233445566778899AABBCCDDEEFF".
// Text that does not parse gives a null id and so the empty path, which IsValid uses as its test.
QString AutomationConfig::ObjectPath() const
{
    const QUuid id = QUuid::fromString(ClassId.ToQString().trimmed());
    if (id.isNull()) return QString();
    return QStringLiteral("/ComClass/") + id.toString(QUuid::Id128).toUpper();
}

// The ProgID is tested first, so with both values wrong the reason names only the ProgID. On
// success the reason is left as it was.
bool AutomationConfig::IsValid(CString& reason) const
{
    if (!IsBusName(ProgId.ToQString())) {
        reason = CString::Formatted(CString("Der Automatisierungsname %s ist kein gültiger Busname."), ProgId);
        return false;
    }
    if (ObjectPath().isEmpty()) {
        reason = CString::Formatted(CString("Die Klassenkennung %s ist ungültig."), ClassId);
        return false;
    }
    return true;
}

// The served object: checks every call and hands the action on.
class AutomationServer::Object : public QDBusVirtualObject {
public:
    Object(FrontHook front, ActionHook action) : m_front(std::move(front)), m_action(std::move(action)) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"%1\">"
                              "<method name=\"%2\">"
                              "<arg name=\"action\" type=\"s\" direction=\"in\"/>"
                              "<arg name=\"status\" type=\"i\" direction=\"out\"/>"
                              "<arg name=\"result\" type=\"s\" direction=\"out\"/>"
                              "</method></interface>")
            .arg(kInterface, kMethod);
    }

    // False leaves the message to Qt; true means that a reply has been sent here. The reply goes
    // out only after invoke returns, so the caller waits as long as the action runs.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage || message.member() != kMethod) return false;
        // D-Bus lets a method call omit its interface, so an empty one is accepted.
        if (!message.interface().isEmpty() && message.interface() != kInterface) return false;
        // Exactly one string must be present, because arguments().at(0) is read below without a
        // further check.
        if (message.signature() != QStringLiteral("s")) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("InvokeZEQ takes one text")));
            return true;
        }
        QString result;
        const int status = invoke(message, connection, message.arguments().at(0).toString(), result);
        connection.send(message.createReply({status, result}));
        return true;
    }

private:
    // Returns the status for the reply and fills result only once the action stage is reached;
    // refused calls answer Failure with an empty text.
    int invoke(const QDBusMessage& message, const QDBusConnection& connection, const QString& action, QString& result)
    {
        // The bus itself is asked for the sender's user id, so nothing the caller writes in the
        // message counts. A failed lookup refuses the call just like a foreign id.
        const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
        if (!uid.isValid() || uid.value() != static_cast<uint>(geteuid())) {
            log(CString("Aufruf eines fremden Benutzers abgewiesen."));
            return Failure;
        }
        if (action.size() > MaxTextLength || m_busy) return Failure;
        // Set before the front hook, so it covers both hooks; a call arriving meanwhile gets
        // Failure at once instead of being queued.
        m_busy = true;
        int status = Failure;
        // Without a main window to show, the action is not run.
        if (m_front && m_front()) {
            CString text;
            const int answer = m_action ? m_action(CString(action), text) : -1;
            QString reply = text.ToQString();
            if (reply.size() > MaxTextLength) reply.truncate(MaxTextLength);
            result = reply;
            // Only -1 is a failure: an answer of 0 or 5 both give status 0. The text is returned
            // in either case, so a failed action can still explain itself.
            status = answer != -1 ? Success : Failure;
        }
        m_busy = false;
        return status;
    }

    FrontHook m_front;
    ActionHook m_action;
    bool m_busy = false; // an action that waits in a dialog may let a second call in
};

AutomationServer::AutomationServer() = default;
AutomationServer::~AutomationServer() { Stop(); }

bool AutomationServer::IsRunning() const { return m_object != nullptr; }

// With XDG_RUNTIME_DIR set to /run/user/1000 and no bus variable, the result is
// "unix:path=/run/user/1000/bus", provided that socket exists.
QString AutomationServer::SessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return QString();
    const QString socket = runtime + QStringLiteral("/bus");
    // A socket is neither a file nor a folder to QFileInfo.
    const QFileInfo info(socket);
    if (!info.exists() || info.isFile() || info.isDir()) return QString();
    return QStringLiteral("unix:path=") + socket;
}

bool AutomationServer::Start(const AutomationConfig& config, FrontHook front, ActionHook action, const QString& busAddress)
{
    // A running server goes first, so a Start that fails leaves none running, not the former one.
    Stop();
    CString reason;
    if (!config.IsValid(reason)) {
        log(reason);
        return false;
    }
    // Connecting by address never launches a bus, as the session-bus helper might.
    const QString address = busAddress.isEmpty() ? SessionBusAddress() : busAddress;
    if (address.isEmpty()) {
        log(CString("Kein Nachrichtenbus erreichbar, der Automatisierungsserver wird nicht gestartet."));
        return false;
    }
    // The object's own address makes the connection name distinct for each live server in this
    // process.
    const QString name = QStringLiteral("hvacdesk-automation-%1").arg(reinterpret_cast<quintptr>(this));
    QDBusConnection connection = QDBusConnection::connectToBus(address, name);
    auto object = std::make_unique<Object>(std::move(front), std::move(action));
    // The object is registered before the name is claimed, so a caller that finds the name also
    // finds the object. SingleNode limits it to this exact path.
    bool ok = connection.isConnected() &&
              connection.registerVirtualObject(config.ObjectPath(), object.get(), QDBusConnection::SingleNode);
    // This fails when another process already owns the name, for example a second running copy of
    // the program. The path is then unregistered, because the local object is destroyed before the
    // local connection.
    if (ok && !connection.registerService(config.ProgId.ToQString())) {
        connection.unregisterObject(config.ObjectPath());
        ok = false;
    }
    if (!ok) {
        log(CString::Formatted(CString("Der Automatisierungsserver %s konnte nicht angemeldet werden: %s"), config.ProgId,
                               CString(connection.lastError().message())));
        QDBusConnection::disconnectFromBus(name);
        return false;
    }
    m_object = std::move(object);
    m_connectionName = name;
    return true;
}

void AutomationServer::Stop()
{
    // The connection goes before the object, so that no call can reach a deleted object. An empty
    // name means nothing was started, which makes repeated calls harmless.
    if (!m_connectionName.isEmpty()) QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
    m_object.reset();
}

QString AutomationServer::ServiceFilePath(const AutomationConfig& config)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return dataHome + QStringLiteral("/dbus-1/services/") + config.ProgId.ToQString() + QStringLiteral(".service");
}

// The configuration is checked before the path is built, since the ProgID becomes the file name.
bool AutomationServer::WriteServiceFile(const AutomationConfig& config, const QString& program, CString& error)
{
    CString reason;
    if (!config.IsValid(reason)) {
        error = reason;
        return false;
    }
    const QString path = ServiceFilePath(config);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = CString::Formatted(CString("Der Ordner für %s kann nicht angelegt werden."), CString(path));
        return false;
    }
    // The "/Automation" written here is what AutomationStartOf later reads as ByBus.
    const QString text = QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 /Automation\n")
                             .arg(config.ProgId.ToQString(), QuotedForExec(program));
    QFile old(path);
    // An identical file is left untouched; a missing or unreadable one falls through to the write.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text.toUtf8()) return true;
    SafeFileWriter writer;
    return writer.WriteFile(CString(path), text.toUtf8(), error);
}

// A file that is already absent counts as success.
bool AutomationServer::RemoveServiceFile(const AutomationConfig& config)
{
    const QString path = ServiceFilePath(config);
    return !QFileInfo::exists(path) || QFile::remove(path);
}
