#pragma once
// The pictures of the editor's dialogs that the tests take on the way:
// `<name>.png` in the folder HVAC_SCHEME_DIALOGS_DIR names, else in
// "scheme-dialogs" below the test's working folder.
#include "platform/mfc/win/Screenshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

class CWnd;

inline QString SchemeDialogsFolder()
{
    const QString dir = qEnvironmentVariableIsEmpty("HVAC_SCHEME_DIALOGS_DIR")
                            ? QDir::currentPath() + "/scheme-dialogs"
                            : qEnvironmentVariable("HVAC_SCHEME_DIALOGS_DIR");
    QDir().mkpath(dir);
    return dir;
}

inline void SaveDialogScreenshot(CWnd& wnd, const char* name)
{
    EXPECT_TRUE(AfxSaveWindowPng(&wnd, CString(SchemeDialogsFolder() + "/" + name + ".png"))) << name;
}
