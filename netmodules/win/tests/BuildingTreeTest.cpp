// The building tree of the workbench shows what the modules ask it to.

#include "netmodules/tests/PluginLoading.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementTypes.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"

#include <gtest/gtest.h>

// Heating's radiators appear in the building tree once its module starts;
// the other nets leave them out.
TEST(BuildingTree, InitModuleShowsRadiatorsOnlyForHeating)
{
    AfxEnsureQtApplication();
    for (const PluginRow& row : kPlugins) {
        SCOPED_TRACE(row.file);
        // Project, window and tree are built anew for each row, so an item left by one plug-in
        // cannot decide the result of the next.
        CProjekt prj;
        CProElement* root = prj.getGebaeudeRootItem();
        CProElement* room = root->AddChild(prj.CreateProElement(PRO_GEBAEUDE))
                                ->AddChild(prj.CreateProElement(PRO_GESCHOSS))
                                ->AddChild(prj.CreateProElement(PRO_RAUM));
        CProElement* radiator = room->AddChild(prj.CreateProElement(PRO_HEIZKOERPER));
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Besitzer", WS_POPUP, CRect(0, 0, 200, 300), nullptr, 0));
        CWBTreeCtrl tree;
        ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 200, 300), &owner, 113));
        tree.SetRootElement(root);
        tree.InsertBranch(root, nullptr);
        ASSERT_NE(tree.FindItem(room), nullptr);
        // The starting state: the room is shown and the radiator below it is not. Without this
        // check the heating row would also pass if the tree showed radiators by itself.
        ASSERT_EQ(tree.FindItem(radiator), nullptr);
        CKivExtensionModule* module = LoadModule(row);
        ASSERT_NE(module, nullptr);
        // InitModule is given no tree and the branch is not inserted again, so a radiator found
        // afterwards was added to the tree already standing.
        module->InitModule();
        // Comparing both sides tests both directions: heating must show the radiator, and any
        // other net type fails if it does.
        EXPECT_EQ(tree.FindItem(radiator) != nullptr, row.netType == SG::eNetHeating);
    }
}
