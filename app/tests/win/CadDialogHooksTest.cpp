// The program's answers to the CAD interface's dialog hooks, as the
// adapter sees them: an OK box, the wait cursor, and the save question,
// answered by the UI script or cancelled.
#include "app/CadDialogHooks.h"

#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include "../PrintCString.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CadDialogHooksTest, TheBoxIsAPlainOkBox)
{
    // The scope and the prepared answer must be in place before the box is shown, so that the
    // script answers it and no user is needed.
    CUiScriptScope script;
    CUiScript::Instance().AnswerMessageBox(IDOK);
    CadDialogHooks::ShowMessage("3D-Pipe-Module is not available!");
    ASSERT_EQ(CUiScript::Instance().Boxes().size(), 1u);
    EXPECT_EQ(CUiScript::Instance().Boxes()[0].text, CString("3D-Pipe-Module is not available!"));
    // The low four bits of the type hold the set of buttons; masking them off leaves an icon or
    // other style flags out of the comparison.
    EXPECT_EQ(CUiScript::Instance().Boxes()[0].type & 0xF, static_cast<UINT>(MB_OK));
}

TEST(CadDialogHooksTest, TheWaitCursorBeginsAndEnds)
{
    // The depth is compared with its value beforehand, so the test doesn't assume that it starts
    // at zero.
    const int before = AfxWaitCursorDepth();
    CadDialogHooks::BeginWaitCursor();
    EXPECT_EQ(AfxWaitCursorDepth(), before + 1);
    CadDialogHooks::EndWaitCursor();
    EXPECT_EQ(AfxWaitCursorDepth(), before);
}

TEST(CadDialogHooksTest, TheSaveQuestionIsAnsweredOrCancelled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString target = CString(dir.filePath("Label.dwg"));
    {
        // Each half has a script scope of its own, so the prepared choice of one doesn't reach
        // into the other.
        CUiScriptScope script;
        CUiScript::Instance().ChooseFile(target);
        // A known earlier value shows whether the hook writes the result: it is replaced on a
        // choice and must survive a cancel.
        CString chosen("vorher");
        EXPECT_TRUE(CadDialogHooks::AskSaveFile("Label erstellen", "Label-Dateien (*.dwg)|*.dwg|", "Vorschlag.dwg",
                                                chosen));
        EXPECT_EQ(chosen, target);
        // Asserted first, because the reference below needs a recorded dialog to refer to.
        ASSERT_EQ(CUiScript::Instance().FileDialogs().size(), 1u);
        const CUiScript::ShownFileDialog& shown = CUiScript::Instance().FileDialogs()[0];
        EXPECT_FALSE(shown.open) << "a saving dialog";
        EXPECT_EQ(shown.title, CString("Label erstellen"));
        EXPECT_EQ(shown.proposedName, CString("Vorschlag.dwg"));
        EXPECT_EQ(shown.filter, CString("Label-Dateien (*.dwg)|*.dwg|"));
    }
    {
        CUiScriptScope script;
        CUiScript::Instance().ChooseFile(CString()); // cancels
        CString chosen("vorher");
        EXPECT_FALSE(CadDialogHooks::AskSaveFile("Label erstellen", "Label-Dateien (*.dwg)|*.dwg|", "x.dwg", chosen));
        // After a cancel the caller still has its former path, so the return value has to tell the
        // two outcomes apart.
        EXPECT_EQ(chosen, CString("vorher"));
    }
}

} // namespace
