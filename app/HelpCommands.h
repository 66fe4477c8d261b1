#pragma once
// The help commands of the main window: context help for the window under
// a point, the help index, the context-help mode, the main help and the
// tutorials. The application registers the help folder first.

#include "platform/mfc/Types.h"
#include "platform/mfc/win/Geometry.h"

class CHvacdeskApp;
class CWnd;

namespace HelpCommands {

// The topic of the window under `screenPoint` (or of the modal window shown
// now): its group box's, else its dialog's, else the main topic.
void ShowContextHelp(CHvacdeskApp& app, CWnd* mainWindow, const CPoint& screenPoint);
// The program's help index: "1_Basics.chm::html\start.htm" of the help
// folder as its page "1_Basics/html/start.htm"; missing, nothing shows.
bool ShowHelpIndex(CHvacdeskApp& app);
void EnterContextHelpMode();
bool ShowMainHelp(CHvacdeskApp& app);
// The topic of that help id, else the main topic.
bool ShowTopic(CHvacdeskApp& app, DWORD topic);
// The help folder's "Schulungsvideos".
bool ShowTutorials(CHvacdeskApp& app);

} // namespace HelpCommands
