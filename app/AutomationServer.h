#pragma once
// The automation server: other programs of the same user hand the running
// program an action text over the user's D-Bus message bus and get a result
// text back. It exists only when the installation names it: the ProgID is
// the well-known name, the class id gives the object path
// "/ComClass/<its hex digits>", and the interface "Torvek.ITorvekZEQ" has
// one method, InvokeZEQ (in: the action; out: 0 for success or 1, and the
// result text). The bus is never started by us.

#include "platform/mfc/CString.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// How the command line started the program for automation: "/Automation"
// or "/Embedding" is a start by the bus, "/Unregister" removes the service
// file ('/' or '-' in front, any letter case).
enum class AutomationStart { Normal, ByBus, Unregister };
AutomationStart AutomationStartOf(const std::vector<CString>& arguments);

struct AutomationConfig {
    CString ProgId;  // "AutomationProgID" of the common key
    CString ClassId; // "AutomationClassId", a GUID text

    static AutomationConfig FromRegistry();
    bool IsSet() const { return !ProgId.IsEmpty() && !ClassId.IsEmpty(); }
    // A ProgID that is a D-Bus name and a class id that is a GUID; else a German reason.
    bool IsValid(CString& reason) const;
    // "/ComClass/" and the class id's 32 hex digits; empty for an invalid id.
    QString ObjectPath() const;
};

class AutomationServer {
public:
    static constexpr qsizetype MaxTextLength = 64 * 1024;
    static constexpr int Success = 0; // S_OK
    static constexpr int Failure = 1; // S_FALSE

    // Restores, raises and activates the main window; false when there is none yet.
    using FrontHook = std::function<bool()>;
    // The project core's action dispatcher (kivCallAction): -1 when no module
    // took the action, else the module's answer.
    using ActionHook = std::function<int(const CString& action, CString& result)>;

    AutomationServer();
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    // Serves on the bus at `busAddress`, or on the user's session bus when
    // empty. False, with a log line, when the configuration is invalid or no
    // bus can be reached.
    bool Start(const AutomationConfig& config, FrontHook front, ActionHook action, const QString& busAddress = {});
    void Stop();
    bool IsRunning() const;

    // The address of the user's session bus: the environment's, else the
    // socket $XDG_RUNTIME_DIR/bus when it exists; empty when there is none.
    static QString SessionBusAddress();

    // The bus's service file for the ProgID in the user's data folder, so that
    // the bus starts the program with "/Automation"; false with a German error.
    static bool WriteServiceFile(const AutomationConfig& config, const QString& program, CString& error);
    static bool RemoveServiceFile(const AutomationConfig& config);
    static QString ServiceFilePath(const AutomationConfig& config);

private:
    class Object;
    std::unique_ptr<Object> m_object;
    QString m_connectionName;
};
