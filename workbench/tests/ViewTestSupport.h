#pragma once
// What the view tests share: a support folder of their own, a host window
// and a main window that records the commands posted to it.

#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

// Rectangles read as numbers in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// Stands for the main window: keeps the commands it receives.
class CCommandRecorder : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// A program folder with its support folder "data/", a host window for the
// views and the recorder as the project core's main window.
class ViewFixture {
public:
    ViewFixture()
    {
        AfxEnsureQtApplication();
        QDir(root.path()).mkpath("data");
        kivSetRootPath(CString(root.path() + "/"));
        host.CreateEx(0, nullptr, u"Host", WS_POPUP, CRect(0, 0, 900, 700), nullptr, 0);
        main.CreateEx(0, nullptr, u"Hauptfenster", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
        kivgd()->pMainWnd = &main;
    }
    ~ViewFixture()
    {
        kivgd()->pMainWnd = nullptr;
        host.DestroyWindow();
        main.DestroyWindow();
        kivSetRootPath(CString());
    }

    // Writes a page into the support folder (or any folder) and answers its path.
    QString writePage(const QString& folder, const QString& name, const QString& title)
    {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>").arg(title).toUtf8());
        return path;
    }
    QString supportFolder() const { return root.path() + "/data"; }

    // Whether `target` enables the command (its update handler asked).
    static bool enabled(CCmdTarget& target, UINT id)
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.m_bEnabled = FALSE;
        target.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        return ui.m_bEnabled != FALSE;
    }

    QTemporaryDir root;
    CWnd host;
    CCommandRecorder main;
};
