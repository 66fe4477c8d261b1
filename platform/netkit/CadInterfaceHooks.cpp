#include "platform/netkit/CadInterfaceHooks.h"

CadInterfaceHooks& CadInterfaceHooks::Get()
{
    static CadInterfaceHooks hooks;
    return hooks;
}

CWnd* CadInterfaceHooks::MainWindow() { return Get().mainWindow ? Get().mainWindow() : nullptr; }

int CadInterfaceHooks::OpenHelpTopic(int topicId) { return Get().openHelpTopic ? Get().openHelpTopic(topicId) : 0; }

extern "C" void netkitSetCadInterfaceHooks(CWnd* (*mainWindow)(), int (*openHelpTopic)(int topicId))
{
    CadInterfaceHooks::Get().mainWindow = mainWindow;
    CadInterfaceHooks::Get().openHelpTopic = openHelpTopic;
}
