#pragma once
// Which help the program shows: the folder it registers with the help
// manager for the CAD connection, the help index's page, and the topics of
// the context help. No window here; the frame and the help manager show.

#include "platform/mfc/CString.h"

#include <functional>

namespace HelpTopics {

// The folder registered with the help manager; it changes only when the
// kind of help changes (the CAD program's or ours), so repeated help
// commands register once.
class Registration {
public:
    struct Places {
        CString root;        // the program's folder
        CString support;     // its support folder
        CString versionName; // the edition's version name
        bool workspace = false; // the edition names a workspace
    };
    // Registers a folder; answers the folder the help manager holds afterwards.
    using Registrar = std::function<CString(const CString& folder)>;

    void Register(bool connectedToRevit, const Places& places, const Registrar& registrar);
    const CString& Last() const { return m_last; }

private:
    CString m_last;
};

// The CAD program's help folder and ours ("HtmlHelp_<version>" when it
// exists, else "HtmlHelp").
CString RevitHelpFolder(const Registration::Places& places);
CString HtmlHelpFolder(const Registration::Places& places);

// A compiled-help address "<folder>/1_Basics.chm::html\start.htm" as the
// page of our help folders: "<folder>/1_Basics/html/start.htm".
CString PageOfCompiledHelp(const CString& chmFile, const CString& topic);

// The context help's ids: the window's id (one below 0x10000 moves into the
// high word) and the dialog's id (bits 5 to 15 cleared).
DWORD WindowTopic(DWORD contextHelpId);
DWORD DialogTopic(DWORD windowTopic);
// The developer's box: the ids and the question whether to open the help.
// A group box without an id (groupBoxId 0) says "fehlt".
CString DeveloperText(DWORD dialogTopic, int dialogId, DWORD groupBoxTopic, int groupBoxId);

} // namespace HelpTopics
