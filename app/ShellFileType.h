#pragma once
// The project file type in the desktop: a MIME type recognised by the
// project file's header ("HVACDESK-PROJEKT " at its start, a kind of plain
// text) and a desktop entry that opens such files with this program, written
// the freedesktop way into the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share). Our MIME package is replaced whenever its content
// differs (it is ours alone); the desktop entry is written only when missing,
// so a start never overrides what the user has set up there. When a file was
// written, the desktop's databases are brought up to date by their tools
// when those are installed.

#include "platform/mfc/CString.h"

#include <QStringList>

#include <functional>

class ShellFileType {
public:
    static constexpr const char* MimeType = "application/x-hvacdesk-project";

    // Runs a desktop tool (its absolute path) with its arguments, without waiting.
    using ToolRunner = std::function<void(const QString& tool, const QStringList& arguments)>;

    static CString MimePackageFile();
    static CString DesktopEntryFile();
    // True when both files exist afterwards.
    static bool Register(const CString& programPath, const CString& typeName);
    // Waits until the tools started have ended (they write into the user's
    // data folder, which must not change behind the program's back after it
    // ended); false when some still run after `maxMilliseconds`.
    static bool WaitForTools(int maxMilliseconds = 10000);
    // Tests see the tools' calls instead; null restores starting them.
    static void SetToolRunner(ToolRunner runner);
};
