/*
 * Passes user-interface requests on to functions that the host installs through the two extern "C"
 * setters. The pointers sit in one shared object and are tested at each call, so requests made
 * before installation get a fallback: null, 0, false, a log entry or no action.
 */
#include "platform/netkit/CadInterfaceHooks.h"

#include "platform/basekit/CLogger.h"

CadInterfaceHooks& CadInterfaceHooks::Get()
{
    static CadInterfaceHooks hooks;
    return hooks;
}

CWnd* CadInterfaceHooks::MainWindow() { return Get().mainWindow ? Get().mainWindow() : nullptr; }

int CadInterfaceHooks::OpenHelpTopic(int topicId) { return Get().openHelpTopic ? Get().openHelpTopic(topicId) : 0; }

void CadInterfaceHooks::ShowMessage(const CString& text)
{
    if (Get().messageBox) Get().messageBox(text);
    else CLogger::Write("Meldung", text);
}

void CadInterfaceHooks::BeginWaitCursor()
{
    if (Get().beginWaitCursor) Get().beginWaitCursor();
}

void CadInterfaceHooks::EndWaitCursor()
{
    if (Get().endWaitCursor) Get().endWaitCursor();
}

bool CadInterfaceHooks::AskSaveFile(const CString& title, const CString& filter, const CString& proposed,
                                    CString& chosen)
{
    if (!Get().askSaveFile) return false;
    // The hook writes into a local text, so the caller's chosen keeps its value when the hook
    // returns false, even if the hook had already written something.
    CString answer;
    if (!Get().askSaveFile(title, filter, proposed, answer)) return false;
    chosen = answer;
    return true;
}

// Replaces both pointers together; passing null for one brings its fallback back. The dialog hooks
// are not touched.
extern "C" void netkitSetCadInterfaceHooks(CWnd* (*mainWindow)(), int (*openHelpTopic)(int topicId))
{
    CadInterfaceHooks::Get().mainWindow = mainWindow;
    CadInterfaceHooks::Get().openHelpTopic = openHelpTopic;
}

extern "C" void netkitSetCadInterfaceDialogHooks(void (*messageBox)(const CString& text), void (*beginWaitCursor)(),
                                                 void (*endWaitCursor)(),
                                                 bool (*askSaveFile)(const CString& title, const CString& filter,
                                                                     const CString& proposed, CString& chosen))
{
    CadInterfaceHooks::Get().messageBox = messageBox;
    CadInterfaceHooks::Get().beginWaitCursor = beginWaitCursor;
    CadInterfaceHooks::Get().endWaitCursor = endWaitCursor;
    CadInterfaceHooks::Get().askSaveFile = askSaveFile;
}
