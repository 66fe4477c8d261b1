/*
 * Exchanges commands and texts with the address manager, another process, through a shared block
 * and two events. Each exchange writes a code into the block, sets the wait event and then waits
 * for the done event; results and texts come back in the same block. The state belongs to the
 * process and not to a link object, so all links share one connection. Connect has to store the
 * manager's folder before it constructs a link, because the constructor may start the manager from
 * there. The destructor ends a manager that this process started.
 */
#include "app/AddressBookLink.h"

#include "app/ShellUi.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/mfc/ModuleHandles.h"
#include "platform/mfc/NamedObjects.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <signal.h>

namespace {

// Command codes for the block's first four bytes; OpenBook and ChooseAddress read the manager's
// result from the same place.
constexpr std::uint32_t kAnnounce = 0;
constexpr std::uint32_t kAnnounced = 1;
constexpr std::uint32_t kOpenBook = 3;
constexpr std::uint32_t kChoose = 8;
constexpr std::uint32_t kShutDown = 42;
// The area after the command word carries texts in both directions and, while announcing, the main
// window's id.
constexpr size_t kTextOffset = 4;

// One instance serves the whole process; link objects hold no data of their own.
struct LinkState {
    // Set even when opening fails, so a failed set-up is not tried again until ResetProcessState.
    bool initialised = false;
    bool settingsGiven = false;
    AddressBookSettings settings;
    NamedObjects::SharedBlock block;
    NamedObjects::Event wait;
    NamedObjects::Event done;
    CString managerFolder;
    qint64 startedPid = 0;    // a manager this process started
    bool connected = false;
    bool unsynchronised = false; // the last command's answer is still due
    ShellUi* ui = nullptr;
    std::uint32_t windowId = 0;
    int longWaitMs = 10 * 60 * 1000;
};

// Handing out the pointer by reference lets ResetProcessState replace the whole state in one
// assignment.
std::unique_ptr<LinkState>& holder()
{
    static std::unique_ptr<LinkState> s;
    return s;
}

LinkState& state()
{
    if (!holder()) holder() = std::make_unique<LinkState>();
    return *holder();
}

void log(const CString& text) { CLogger::Write(CString("Adressbuch"), text); }

// A started manager is detached from us; one that has ended may stay a
// zombie until someone reaps it, and counts as ended.
bool processRunning(qint64 pid)
{
    // Signal 0 delivers nothing and only tests whether the process can be signalled.
    if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // kill has just found the process, so an unreadable stat file counts as running.
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    // The program name stands in parentheses and may itself hold a ')', so the search runs from
    // the end: in "812 (a) b) Z 1" the state letter 'Z' lies two characters after the last ')'.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || close + 2 >= text.size() || text.at(close + 2) != 'Z';
}

// Writes the lowest byte first whatever the machine's own order: 42 becomes 2A 00 00 00. The block
// must be open.
void put32(size_t offset, std::uint32_t value)
{
    std::uint8_t* p = state().block.Data() + offset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t get32(size_t offset)
{
    const std::uint8_t* p = state().block.Data() + offset;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The block and the events, once per process; false when they cannot be had.
bool openObjects()
{
    LinkState& s = state();
    // Later calls only report how the first one ended; settings changed after it are not looked
    // at.
    if (s.initialised) return s.block.IsOpen() && s.wait.IsOpen() && s.done.IsOpen();
    s.initialised = true;
    if (!s.settingsGiven) s.settings = AddressBookSettings::FromRegistry();
    if (!s.settings.IsComplete()) {
        log(CString("Die Namen der Adressbuch-Verbindung sind nicht eingerichtet."));
        return false;
    }
    if (!s.block.OpenOrCreate(s.settings.BlockName.ToUtf8(), CAddressBookLink::BlockSize)) {
        if (s.ui)
            s.ui->ShowMessage(CString("Ein schwerwiegender Fehler! MapViewOffFile() liefert keinen gültigen Zeiger.\n"
                                      "Programm kann nicht ordnungsgemäss ausgeführt werden!"),
                              CString("Fehler!"), ShellUi::Icon::Warning);
        return false;
    }
    if (!s.wait.OpenOrCreate(s.settings.WaitEvent.ToUtf8()) || !s.done.OpenOrCreate(s.settings.DoneEvent.ToUtf8())) {
        log(CString("Die Ereignisse der Adressbuch-Verbindung sind nicht verfügbar."));
        return false;
    }
    return true;
}

// Sets missing when there is no file to start, as opposed to a start that failed; the constructor
// shows its box only for the former.
bool startManager(bool& missing)
{
    LinkState& s = state();
    missing = false;
    const QString file = s.settings.ManagerFile.ToQString();
    const QString folder = s.managerFolder.ToQString();
    // The folder is empty unless Connect has run, and then the manager counts as missing.
    const QString path = folder.isEmpty() ? QString() : QFileInfo(folder + "/" + file).absoluteFilePath();
    if (path.isEmpty() || !QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile()) {
        missing = true;
        return false;
    }
    CString language;
    if (!CRegUtil::getLanguage(language, FALSE) || language.IsEmpty()) language = CString("DE");
    QProcess process;
    process.setProgram(path);
    process.setArguments({QStringLiteral("/StartFromApp"), QStringLiteral("/Lang"), language.ToQString()});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // The detached manager is not tied to the QProcess object, which ends here; the process id is
    // what the exit checks and the destructor work with.
    if (!process.startDetached(&pid)) {
        log(CString("Die Adressverwaltung konnte nicht gestartet werden: ") + CString(path));
        return false;
    }
    s.startedPid = pid;
    return true;
}

} // namespace

AddressBookSettings AddressBookSettings::FromRegistry()
{
    const CString key = CRegUtil::getCommonRegPath();
    AddressBookSettings s;
    s.BlockName = CRegUtil::getString(key, CString("AddressBookBlock"));
    s.WaitEvent = CRegUtil::getString(key, CString("AddressBookWaitEvent"));
    s.DoneEvent = CRegUtil::getString(key, CString("AddressBookDoneEvent"));
    s.ManagerFile = CRegUtil::getString(key, CString("AddressBookManager"));
    return s;
}

bool AddressBookSettings::IsComplete() const
{
    // The manager's file is found beside a module, never by a path of its own.
    const QString file = ManagerFile.ToQString();
    // startManager appends the file name to the module's folder, so a name such as "sub/manager"
    // is refused.
    return NamedObjects::IsValidName(BlockName.ToUtf8()) && NamedObjects::IsValidName(WaitEvent.ToUtf8()) &&
           NamedObjects::IsValidName(DoneEvent.ToUtf8()) && NamedObjects::IsValidName(ManagerFile.ToUtf8()) &&
           !file.contains(u'/') && !file.contains(u'\\');
}

void CAddressBookLink::SetUi(ShellUi* ui) { state().ui = ui; }
void CAddressBookLink::SetMainWindowId(std::uint32_t id) { state().windowId = id; }
void CAddressBookLink::SetLongWaitLimit(int ms) { state().longWaitMs = ms; }

// Has to come before the first link, since openObjects takes the names only once.
void CAddressBookLink::SetSettings(const AddressBookSettings& settings)
{
    state().settings = settings;
    state().settingsGiven = true;
}

// Only the target for the boxes survives; window id, given settings and wait limit return to their
// defaults and must be set again.
void CAddressBookLink::ResetProcessState()
{
    ShellUi* ui = state().ui;
    holder() = std::make_unique<LinkState>();
    state().ui = ui;
}

CAddressBookLink* CAddressBookLink::Connect(const CString& path, LPCWSTR moduleName)
{
    const CString modulePath = GetModuleFilePath(GetModuleHandleW(moduleName));
    if (!moduleName || modulePath.IsEmpty()) return nullptr;
    const QFileInfo folder(QFileInfo(modulePath.ToQString()).absolutePath());
    if (!folder.isDir()) return nullptr;
    state().managerFolder = CString(folder.absoluteFilePath());
    auto link = std::make_unique<CAddressBookLink>();
    // On failure the unique_ptr destroys the link, which also shuts down a manager just started
    // for it. On success the caller owns the link.
    if (link->OpenBook(path) != 1) return nullptr;
    return link.release();
}

// Announces twice: 300 ms are enough to find a manager already running, then one is started and
// gets 2200 ms. If neither is answered the object still exists, but IsConnected is false.
CAddressBookLink::CAddressBookLink()
{
    LinkState& s = state();
    s.connected = false;
    if (!openObjects()) return;
    s.wait.Reset();
    s.done.Reset();
    put32(kTextOffset, s.windowId);
    bool answered = command(kAnnounce, FirstAnswerMs);
    if (!answered) {
        // A fresh start: no answer of the first announcement is awaited.
        s.wait.Reset();
        s.done.Reset();
        s.unsynchronised = false;
        bool missing = false;
        // The result is not needed: the second announcement goes out in any case, which gives a
        // manager that is running but slow another chance.
        startManager(missing);
        put32(kTextOffset, s.windowId);
        answered = command(kAnnounce, AnswerMs);
        if (!answered && missing && s.ui)
            s.ui->ShowMessage(CString::Formatted(CString("Die Adressverwaltung %s wurde nicht gefunden."),
                                                 s.settings.ManagerFile),
                              CString(), ShellUi::Icon::Error);
    }
    if (!answered) {
        log(CString("Die Adressverwaltung antwortet nicht."));
        return;
    }
    s.connected = true;
    // If this answer is late, command marks it as still due and the next exchange waits for it
    // first.
    command(kAnnounced, AnswerMs);
}

CAddressBookLink::~CAddressBookLink()
{
    LinkState& s = state();
    // A manager that was already running when the link was made is left alone.
    if (!s.startedPid) return;
    if (s.block.IsOpen()) {
        // Written without command, because what is awaited is the end of the process and not an
        // answer.
        s.done.Reset();
        put32(0, kShutDown);
        s.wait.Set();
    }
    // Looks every 20 ms for at most 5 seconds; without a connection the shutdown is sent but not
    // waited for.
    if (s.connected) {
        QDeadlineTimer deadline(ShutdownMs);
        while (processRunning(s.startedPid) && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (processRunning(s.startedPid)) log(CString("Die Adressverwaltung hat sich nicht beendet."));
    }
    s.startedPid = 0;
    s.connected = false;
}

bool CAddressBookLink::IsConnected() const { return state().connected; }

// One exchange: a late answer of the command before is awaited and dropped
// first, so that it cannot stand for this command's answer.
bool CAddressBookLink::command(std::uint32_t code, int waitMs)
{
    LinkState& s = state();
    if (s.unsynchronised) s.done.Wait(AnswerMs);
    // A signal left from earlier would otherwise pass for the answer to this command.
    s.done.Reset();
    s.unsynchronised = false;
    // The code must be in the block before the event is set, because the event tells the manager
    // to read it.
    put32(0, code);
    s.wait.Set();
    // A negative time selects the long wait for commands that may need the user.
    if (waitMs < 0) {
        if (waitLong()) return true;
    } else if (s.done.Wait(waitMs)) {
        return true;
    }
    s.unsynchronised = true;
    return false;
}

// A wait while the user works in the manager's window: it ends with the
// answer, when a manager this process started has exited, or at the limit.
bool CAddressBookLink::waitLong()
{
    LinkState& s = state();
    QDeadlineTimer deadline(s.longWaitMs);
    while (!deadline.hasExpired()) {
        // Waiting in slices of 100 ms lets the exit of a started manager be noticed soon; one
        // started elsewhere is not watched.
        if (s.done.Wait(100)) return true;
        if (s.startedPid && !processRunning(s.startedPid)) return false;
    }
    return false;
}

bool CAddressBookLink::writeText(const CString& text)
{
    const std::u16string units = text.ToU16();
    // The terminating zero needs room too: 1048576 - 4 bytes hold 524286 units, so a text may have
    // at most 524285.
    if ((units.size() + 1) * 2 > BlockSize - kTextOffset) return false;
    std::uint8_t* p = state().block.Data() + kTextOffset;
    for (char16_t c : units) {
        *p++ = static_cast<std::uint8_t>(c & 0xFF);
        *p++ = static_cast<std::uint8_t>(c >> 8);
    }
    *p++ = 0;
    *p = 0;
    return true;
}

int CAddressBookLink::OpenBook(const CString& path)
{
    if (!IsConnected() || !writeText(path)) return 0;
    if (!command(kOpenBook, -1)) return 0;
    return static_cast<int>(get32(0));
}

int CAddressBookLink::ChooseAddress(const CString& text)
{
    if (!IsConnected() || !writeText(text)) return 2;
    if (!command(kChoose, -1)) return 2;
    return static_cast<int>(get32(0));
}

CString CAddressBookLink::readField(std::uint32_t code)
{
    if (!IsConnected()) return CString();
    // Clears the first two units, so a manager that writes nothing yields an empty field and not
    // the text left there before.
    put32(kTextOffset, 0);
    if (!command(code, AnswerMs)) return CString();
    // The manager's text, up to its zero or the block's end.
    const std::uint8_t* p = state().block.Data() + kTextOffset;
    const std::uint8_t* end = state().block.Data() + BlockSize;
    std::u16string units;
    // The condition keeps both bytes of a unit inside the block; the bytes E4 00 give U+00E4.
    for (; p + 1 < end; p += 2) {
        const char16_t c = static_cast<char16_t>(p[0] | p[1] << 8);
        if (c == 0) break;
        units.push_back(c);
    }
    return CString(QString::fromStdU16String(units));
}

CAddressBookLink* OpenAddressBookLink(LPCWSTR moduleName)
{
    const CString book = CRegUtil::getAdrBuch();
    // Without a configured book no manager is contacted or started.
    if (book.IsEmpty()) return nullptr;
    return CAddressBookLink::Connect(book, moduleName);
}
