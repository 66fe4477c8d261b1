// The storey and strang copy dialogs: what a copy makes of the scheme, the
// storeys and strangs it creates noted for undo, and the refusals.

#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CDlgSgCopyStorey.h"
#include "scheme/editor/CDlgSgCopyStrang.h"
#include "scheme/editor/CSgUndoHistory.h"
#include "scheme/editor/CopyDialogLayout.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangSide.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

namespace {

using SG::tSymbolPos;

} // namespace

// Checks what copying a storey or strang does to a small in-memory scheme. The cases without a
// window fill the dialog's source and target members and call Copy() directly; the append case
// clicks the button in the modal dialog. Where undo is tested, the history records the scheme
// before the copy, since Undo goes back to that state. GoogleTest makes a new fixture object for
// each test, so scheme starts fresh; as a member it is built before SetUp runs.
class CopyDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        GeneratorRes::Register();
    }
    EditorScheme scheme;
};

TEST_F(CopyDialogsTest, AStoreyCopyCreatesTheStoreysItNeedsAndCopiesAtMost100Times)
{
    // The copies go to consecutive storeys from target on: 0 to 2 three times fills 2, 3 and 4,
    // which makes 5 storeys; 150 is cut to 100, filling 1 to 100, which makes 101. A count of 0
    // still returns TRUE and leaves the 3 storeys.
    const struct {
        const char* name;
        int source, target, count;
        int storeysAfter;
    } rows[] = {
        {"storey 0 to 2, three times", 0, 2, 3, 5},
        {"150 copies are 100", 0, 1, 150, 101},
        {"no copy below 1", 0, 1, 0, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme s;
        s.filer.GetStrang(0, 0).PipesPos.Set(1);
        CSgUndoHistory history(&s.filer);
        history.Record();
        CDlgSgCopyStorey dlg(&s.filer, nullptr, &history);
        dlg.m_source = row.source;
        dlg.m_strang = 0;
        dlg.m_target = row.target;
        dlg.m_count = row.count;
        EXPECT_TRUE(dlg.Copy());
        EXPECT_EQ(s.filer.GetStoreyCount(), row.storeysAfter);
        // From target to the top each storey must be a copy of storey 0, with its first symbol and
        // pipe position. A count of 0 made no copy, so the loop does not run.
        for (int t = row.target; row.count > 0 && t < s.filer.GetStoreyCount(); ++t) {
            EXPECT_EQ(s.filer.GetSymbol(tSymbolPos(t, 0, SG::eSideLeft, 0)).BlockName, CString("X_KESSELKomponente_V"));
            EXPECT_EQ(s.filer.GetStrang(t, 0).PipesPos.Value, 1);
        }
        // Undone, the project's storeys go again.
        ASSERT_EQ(history.Undo(FALSE), 1);
        EXPECT_EQ(s.filer.GetStoreyCount(), 3);
    }
}

TEST_F(CopyDialogsTest, ACopyOverItsSourceCopiesOnlyThePipePositionsThere)
{
    scheme.filer.GetStrang(1, 0).PipesPos.Set(1);
    CDlgSgCopyStorey dlg(&scheme.filer, nullptr);
    // Target 0 with 3 copies covers storeys 0, 1 and 2, so the source lies among its own targets.
    // It must keep its radiator with pin 11 and still serve as the pattern for the others.
    dlg.m_source = 1;
    dlg.m_strang = 0;
    dlg.m_target = 0;
    dlg.m_count = 3;
    const CString sourceBefore = scheme.Text();
    EXPECT_TRUE(dlg.Copy());
    EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(1, 0, SG::eSideRight, 0)).Pin, 11);
    EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(0, 0, SG::eSideRight, 0)).BlockName, CString("Radiator1"));
    for (int t = 0; t < 3; ++t) EXPECT_EQ(scheme.filer.GetStrang(t, 0).PipesPos.Value, 1);
    // An invalid source storey copies nothing.
    CDlgSgCopyStorey none(&scheme.filer, nullptr);
    none.m_source = 7;
    none.m_strang = 0;
    none.m_target = 1;
    const CString now = scheme.Text();
    EXPECT_FALSE(none.Copy());
    EXPECT_EQ(scheme.Text(), now);
}

TEST_F(CopyDialogsTest, AStrangCopyOntoTheNewEntryAppendsAStrangUnderItsOwnName)
{
    scheme.filer.GetStrangData(0).Name = "Strang Nord";
    CSgUndoHistory history(&scheme.filer);
    history.Record();
    CDlgSgCopyStrang dlg(&scheme.filer, nullptr, &history);
    // No target is set: the dialog itself preselects the third entry, the one behind the two
    // existing strangs.
    dlg.m_source = 0;
    INT_PTR result = 0;
    QTimer::singleShot(0, [&] {
        SaveDialogScreenshot(dlg, "4001");
        EXPECT_EQ(dlg.m_targetList.GetCount(), 3);
        EXPECT_EQ(dlg.m_targetList.GetCurSel(), 2); // "3. Strang (wird angelegt)"
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CopyDialog::IDC_COPY, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(CopyDialog::IDC_COPY)->GetSafeHwnd()));
        if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    result = dlg.DoModal();
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(scheme.filer.GetStrangCount(), 3);
    EXPECT_NE(scheme.filer.GetStrangData(2).Name, CString("Strang Nord"));
    EXPECT_EQ(scheme.filer.GetSymbol(tSymbolPos(0, 2, SG::eSideLeft, 0)).BlockName, CString("X_KESSELKomponente_V"));
    // One insert at index 2 went through the callback object, so the project learns of the new
    // strang too. The list is empty before, as EditorScheme clears it after building.
    EXPECT_EQ(scheme.zeq.Structural, (std::vector<std::string>{"InsertStrang 2"}));
    ASSERT_EQ(history.Undo(FALSE), 1);
    EXPECT_EQ(scheme.filer.GetStrangCount(), 2);
}

TEST_F(CopyDialogsTest, AStrangCopyOntoItselfIsRefusedWithAMessage)
{
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    CDlgSgCopyStrang dlg(&scheme.filer, nullptr);
    dlg.m_source = 1;
    dlg.m_target = 1;
    const CString before = scheme.Text();
    EXPECT_FALSE(dlg.Copy());
    EXPECT_EQ(scheme.Text(), before);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text, CString("Quelle und Ziel müssen unterschiedlich sein!"));
    // type also carries the button bits; the mask leaves the icon.
    EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
}
