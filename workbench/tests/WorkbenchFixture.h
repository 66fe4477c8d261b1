/*
 * Gives each test a fresh project, main window and bar, built by SetUp in that order because the
 * tabs need root elements from the project and the bar needs its parent window. The window is
 * installed as the global main window for the length of the test, and TearDown puts the former one
 * back. SetUp does not register the modules: a test that needs them calls addModules itself, once
 * SetUp has created the project and the bar.
 */
#pragma once
// The workbench tests' ground: a project with a building of two storeys,
// two apartments on each and two rooms in each apartment; two modules that
// view rooms (one with an extension that counts calculations); a main
// window that records the elements it is asked to show; and a workbench
// bar with the frame's six tabs.

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CWorkBenchBar.h"
#include "workbench/CWorkBenchBarTabCtrl.h"
#include "workbench/CWorkBenchPaneMU.h"

#include <gtest/gtest.h>

#include <vector>

// Stands in for the main frame: it records WM_KIV_SHOW_ELEMENT.
class RecordingMainWnd : public CWnd {
public:
    // In order of arrival; repeated elements are kept, so the size equals the number of messages
    // handled.
    std::vector<CProElement*> shown;

protected:
    LRESULT OnShowElement(WPARAM wParam, LPARAM)
    {
        // The message carries the element's pointer in wParam, so the cast must match what the
        // sender packed.
        shown.push_back(reinterpret_cast<CProElement*>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A module whose switch calls are counted.
class CountingModule : public CKivExtensionModule {
public:
    CountingModule(UINT id, DWORD tabMask, const char* title) : CKivExtensionModule(id)
    {
        m_nTabMask = tabMask;
        // The item keeps the text as "Heizlast\nBeschreibung" and is given this module's address.
        // Its root element is filled in later by addModules, as no project exists yet at
        // construction.
        m_ModuleItem = CKivModuleItem(CString(title) + CString("\nBeschreibung"), id, nullptr, this);
    }
    // The conditional picks which counter to increment, so one call raises exactly one of them.
    void OnModuleActivation(int, bool active) override { ++(active ? switchedOn : switchedOff); }
    int switchedOn = 0;
    int switchedOff = 0;
};

// Counts the calculation phases it takes part in.
class CountingElex : public CProElex {
public:
    explicit CountingElex(UINT moduleId) : CProElex(CString("Zaehler"), moduleId) {}
    bool QueryTrueDefault() override { return true; }
    bool phaseCalculate(int phase) override
    {
        // Counting a single phase keeps a run through several phases from adding more than one,
        // provided phase 2 comes once.
        if (phase == 2) ++calculations();
        return true;
    }
    // One count is shared by all instances and carries over between tests in the same process. The
    // returned reference lets a test reset it to zero first.
    static int& calculations()
    {
        static int n = 0;
        return n;
    }
};

class WorkbenchFixture : public ::testing::Test {
protected:
    static constexpr UINT HeatModule = 64;   // rank 140
    static constexpr UINT CoolModule = 80;   // rank 210

    void SetUp() override
    {
        // Qt needs its application object before any widget exists, so this precedes both create
        // calls.
        AfxEnsureQtApplication();
        prj = std::make_unique<CProjekt>();
        prj->ResetData();
        buildBuilding();
        ASSERT_TRUE(main.CreateEx(0, nullptr, u"Hauptfenster", WS_POPUP, CRect(0, 0, 300, 700), nullptr, 0));
        previousMain = kivgd()->pMainWnd;
        kivgd()->pMainWnd = &main;
        bar.EnableTabCaption();
        ASSERT_TRUE(bar.Create(u"Berechnungsauswahl", &main, CSize(240, 640), TRUE, 110, WS_CHILD | WS_VISIBLE));
        bar.MoveWindow(0, 0, 240, 640);
        addFrameTabs();
        main.ShowWindow(SW_SHOW);
    }

    void TearDown() override
    {
        // Restored before the windows go, so the global pointer doesn't refer to a destroyed
        // window. The bar follows before its parent.
        kivgd()->pMainWnd = previousMain;
        bar.DestroyWindow();
        main.DestroyWindow();
    }

    void buildBuilding()
    {
        // The new project's own building.
        building = prj->getCurGebaeude();
        building->SetName(CString("Haus"));
        for (int s = 0; s < 2; ++s) {
            CProElement* storey = building->AddChild(prj->CreateProElement(PRO_GESCHOSS));
            storey->SetName(CString::Formatted("Geschoss %i", s));
            storeys.push_back(storey);
            for (int a = 0; a < 2; ++a) {
                CProElement* unit = storey->AddChild(prj->CreateProElement(PRO_WOHNUNG));
                unit->SetName(CString::Formatted("Wohnung %i.%i", s, a));
                for (int r = 0; r < 2; ++r) {
                    CProElement* room = unit->AddChild(prj->CreateProElement(PRO_RAUM));
                    room->SetName(CString::Formatted("Raum %i.%i.%i", s, a, r));
                    // Rooms are stored depth first, at index s * 4 + a * 2 + r: "Raum 1.0.1" is
                    // rooms[5].
                    rooms.push_back(room);
                }
            }
        }
    }

    void addFrameTabs()
    {
        struct Row {
            const char* title;
            CProElement* root;
            int id;
            int users;
        };
        const Row rows[] = {
            {"Startseite", nullptr, 0, 0},
            {"Projektdaten", prj->getProjdatenRootItem(), 16384, 0},
            {"Gebäudestruktur", prj->getGebaeudeRootItem(), 4, 0},
            {"Strangansicht", prj->getStrangsRootItem(), 8, 0},
            {"Stammtabellen", prj->getStammdRootItem(), 8192, -1},
            {"Wiederherstellung", prj->getAutoSaveRootItem(), 32768, 0},
        };
        for (const Row& row : rows) {
            auto* info = new CWorkBenchTabInfo;
            info->m_strTitle = CString(row.title);
            // Only the row with id 0 has a view class, and it has no root element; the other rows
            // have a root and no view class.
            info->m_pViewClass = row.id == 0 ? RUNTIME_CLASS(CWorkBenchPaneMU) : nullptr;
            info->m_pRootElement = row.root;
            info->m_nTabId = row.id;
            info->m_nUserCount = row.users;
            bar.AddTab(info);
        }
    }

    // Registers both modules with the project and the bar; rooms get a view of each.
    void addModules()
    {
        for (CountingModule* m : {&heat, &cool}) {
            // Set before the bar receives the item's address.
            m->m_ModuleItem.m_pRootElement = prj->getGebaeudeRootItem();
            prj->addModule(m);
            bar.AddModuleButton(&m->m_ModuleItem);
            prj->DefProElementView(PRO_RAUM, proEleViewParam(m->GetModulId(), CString("Ansicht"), nullptr));
        }
    }

    // Finds the tree by the same root element that addFrameTabs gave the tab with id 4.
    CWBTreeCtrl* buildingTree() { return bar.GetTreeOfElement(prj->getGebaeudeRootItem()); }

    // Declared first and so destroyed last, after the bar and the main window.
    std::unique_ptr<CProjekt> prj;
    CProElement* building = nullptr;
    std::vector<CProElement*> storeys;
    std::vector<CProElement*> rooms;
    RecordingMainWnd main;
    CWnd* previousMain = nullptr;
    CWorkBenchBar bar;
    // The mask 4 | 8 = 12 combines the ids of the "Gebäudestruktur" and "Strangansicht" tabs; cool
    // has the first alone.
    CountingModule heat{HeatModule, 4 | 8, "Heizlast"};
    CountingModule cool{CoolModule, 4, "Kühllast"};
};
