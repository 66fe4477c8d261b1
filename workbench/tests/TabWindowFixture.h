#pragma once
// A frame with the module tab window in its client area, standing in for
// the main frame towards the workbench, a document, and a project with a
// building of two storeys of two apartments with rooms. Two test modules
// (800 and 816) view rooms; a module's extension on an element carries
// whether the module is switched on for it.

#include "workbench/CDisabledView.h"
#include "workbench/CModuleTabWnd.h"
#include "workbench/CNoView.h"
#include "workbench/CWorkbenchFrame.h"

#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CAusgabePageHelper.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A view that counts its data exchanges and refuses to give up its data on demand.
class CTestView : public CView {
public:
    static inline bool s_refuse = false;
    int saves = 0;
    int loads = 0;
    int activationCommands = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (!pDX->m_bSaveAndValidate) {
            ++loads;
            return;
        }
        ++saves;
        if (s_refuse) pDX->Fail();
    }

protected:
    void OnActivationCommand() { ++activationCommands; }
    DECLARE_MESSAGE_MAP()
};

#define HVAC_TEST_VIEW(Name)                 \
    class Name : public CTestView {          \
        DECLARE_DYNCREATE(Name)              \
    };

HVAC_TEST_VIEW(CHeatingView)
HVAC_TEST_VIEW(CWaterView)
HVAC_TEST_VIEW(CSubViewA)
HVAC_TEST_VIEW(CSubViewB)

// The extension a module gives a room; it only carries the module's state.
class CRoomElex : public CProElex {
public:
    using CProElex::CProElex;
    bool QueryTrueDefault() override { return true; }
};

class CTestDocument : public CDocument {
public:
    int closes = 0;
    void OnCloseDocument() override { ++closes; }
};

class CTestFrame : public CFrameWnd, public CWorkbenchFrame {
public:
    CModuleTabWnd tabs;
    UINT currentModule = 0;
    CProElement* currentElement = nullptr;
    std::vector<std::unique_ptr<CAusgabePageHelper>> history;
    std::vector<std::pair<CProElement*, UINT>> selections;
    std::vector<std::pair<CProElement*, UINT>> remarks;
    int clearedSelections = 0;
    int treeRedraws = 0;

    bool CommitModuleView(BOOL save) override { return tabs.UpdateViewData(save != FALSE) != FALSE; }
    void AddHistoryStep(CAusgabePageHelper* step) override { history.emplace_back(step); }
    CModuleTabWnd* GetModuleTabWnd() override { return &tabs; }
    UINT GetCurrentModuleId() override { return currentModule; }
    CProElement* GetCurrentElement() override { return currentElement; }
    void SetCurrentElement(CProElement* element) override { currentElement = element; }
    void SelectElement(CProElement* element, UINT moduleId) override { selections.emplace_back(element, moduleId); }
    void LeaveFocus() override {}
    void ClearActiveTreeSelection() override { ++clearedSelections; }
    void RedrawActiveTree() override { ++treeRedraws; }
    void BindRemarks(CProElement* element, UINT moduleId) override { remarks.emplace_back(element, moduleId); }
};

class TabWindowTest : public ::testing::Test {
public:
    static constexpr UINT Heating = 800;
    static constexpr UINT Water = 816;

    void SetUp() override
    {
        AfxEnsureQtApplication();
        CModuleTabWnd::SetClock([this] { return clockMs; });
        prj.DefProElementElex(PRO_RAUM, [] { return new CRoomElex("heating", Heating); });
        prj.DefProElementElex(PRO_RAUM, [] { return new CRoomElex("water", Water); });
        prj.DefProElementElex(PRO_GEBAEUDE, [] { return new CRoomElex("heating", Heating); });
        building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
        for (int s = 0; s < 2; ++s) {
            CProElement* storey = add(building, PRO_GESCHOSS, s ? "OG" : "EG");
            for (int u = 0; u < 2; ++u) {
                CProElement* unit = add(storey, PRO_WOHNUNG, CString::Formatted("Whg %i.%i", s, u));
                for (const char* name : {"Bad", "Küche", "Wohnen"}) rooms.push_back(add(unit, PRO_RAUM, name));
            }
        }
        doc = new CTestDocument;
        prj.GetSetDocument(doc);
        frame = new CTestFrame;
        ASSERT_TRUE(frame->Create(nullptr, u"Test"));
        ASSERT_TRUE(frame->tabs.Create(frame, AFX_IDW_PANE_FIRST));
        frame->MoveWindow(0, 0, 900, 600);
        frame->tabs.MoveWindow(0, 0, 900, 600);
        CWorkbenchFrame::Set(frame);
        kivgd()->pMainWnd = nullptr;
    }
    void TearDown() override
    {
        CWorkbenchFrame::Set(nullptr);
        frame->DestroyWindow(); // the frame deletes itself
        delete doc;
        CModuleTabWnd::SetClock(nullptr);
        CTestView::s_refuse = false;
    }
    CProElement* add(CProElement* parent, int type, const CString& name)
    {
        CProElement* e = prj.CreateProElement(type);
        e->SetName(name);
        parent->AddChild(e);
        return e;
    }
    proEleViewParam* registerView(UINT module, int type, const CRuntimeClass* cls, const char* title)
    {
        proEleViewParam param(module, CString(title), cls);
        param.m_bAktivierung = 1;
        return prj.DefProElementView(type, param);
    }
    CModuleTabWnd& tabs() { return frame->tabs; }
    // The area starts as it does in the program: with a view shown.
    void startEmpty() { ASSERT_NE(tabs().SwitchView(RUNTIME_CLASS(CNoView), nullptr), nullptr); }
    // Lets the next save through (the 101 ms rule).
    void later() { clockMs += 200; }

    qint64 clockMs = 1000;
    CProjekt prj;
    CProElement* building = nullptr;
    std::vector<CProElement*> rooms;
    CTestDocument* doc = nullptr;
    CTestFrame* frame = nullptr;
};
