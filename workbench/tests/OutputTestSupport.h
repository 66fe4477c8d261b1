#pragma once
// Fixtures of the output-pane tests: a project with modules that ask for
// some of the output tabs, a frame, and the pane made as the modules'
// initialisation makes it.

#include "workbench/COutputPane.h"

#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProjekt.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

inline void PumpEvents(int ms = 20)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class OutputPaneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        project = std::make_unique<CProjekt>();
        ASSERT_EQ(kivPrj(), project.get());
        frame = new CFrameWndEx; // deletes itself with its window
        ASSERT_TRUE(frame->Create(nullptr, u"Ausgabetest", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    }
    void TearDown() override
    {
        pane.reset();
        if (frame) frame->DestroyWindow();
        project.reset();
    }
    // A module with these output flags; the project keeps a pointer to it.
    void addModule(UINT id, int flags)
    {
        modules.push_back(std::make_unique<CKivExtensionModule>(id));
        modules.back()->m_nModuleFlags = flags;
        project->addModule(modules.back().get());
    }
    bool makePane()
    {
        pane = std::make_unique<COutputPane>();
        return pane->CreateOutputTabs(frame);
    }

    std::unique_ptr<CProjekt> project;
    std::vector<std::unique_ptr<CKivExtensionModule>> modules;
    CFrameWndEx* frame = nullptr;
    std::unique_ptr<COutputPane> pane;
};
