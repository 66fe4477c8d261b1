// The scheme view's toolbar commands through the loaded plug-ins: the
// label-set menu of each net, deleting the scheme after the question, the
// ASD export's file dialog and its refusal of an empty scheme, and the
// import of the other sanitary net's scheme.

#include "SchemeViewFixture.h"

#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/UiScript.h"

#include <map>

namespace {

using namespace SgMessages;

class SchemeViewCommandsTest : public SchemeViewFixture {};

// The label sets each net offers, in menu order (the line after the first).
const std::map<int, std::vector<CString>> kLabelMenus = {
    {SG::eNetHeating,
     {"ohne Beschriftung", "", "Werkstoff + Außendurchmesser x Wandstärke", "TS-Nummer + Nennweite + Länge",
      "TS-Nummer + Nennweite + Massenstrom", "Nennweite"}},
    {SG::eNetDrinkingWater,
     {"ohne Beschriftung", "", "Werkstoff + Außendurchmesser x Wandstärke", "TS-Nummer + Nennweite + Länge",
      "TS-Nummer + Nennweite + Spitzenvolumenstrom", "TS-Nummer + Werkstoff + Außendurchmesser + Länge",
      "TS-Nummer + Werkstoff + Außendurchmesser + Spitzenvolumenstrom", "Nennweite"}},
    {SG::eNetGas,
     {"ohne Beschriftung", "", "Werkstoff + Außendurchmesser x Wandstärke", "TS-Nummer + Nennweite + Länge",
      "TS-Nummer + Nennweite + Spitzenbelastung", "Nennweite"}},
    {SG::eNetWasteWater,
     {"ohne Beschriftung", "", "Werkstoff + Außendurchmesser x Wandstärke", "TS-Nummer + Nennweite + Länge",
      "TS-Nummer + Werkstoff + Außendurchmesser + Länge", "TS-Nummer + Summe DU + Qtot + Gefälle", "Leitungstyp",
      "Nennweite"}},
};

} // namespace

// Without a calculation controller the drawing fails, so the generator is
// asked to show the drawing's problems, whichever set was chosen; a
// dismissed menu draws nothing.
TEST_P(SchemeViewCommandsTest, TheLabelSetMenuIsTheNetsAndAChoiceDraws)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr);
    CUiScriptScope script;
    script->ChooseMenuItem(1); // "ohne Beschriftung"
    script->ChooseMenuItem(3); // the first label set after the line
    script->ChooseMenuItem(0); // dismissed
    for (int i = 0; i < 3; ++i) view->SendMessage(WM_COMMAND, 13003);
    ASSERT_EQ(script->Menus().size(), 3u);
    EXPECT_EQ(script->Menus()[0].texts, kLabelMenus.at(GetParam().netType));
    EXPECT_EQ(recorder->Count(WM_SG_SHOW_DRAW_ERRORS), 2);
}

TEST_P(SchemeViewCommandsTest, DeleteAsksAndEmptiesTheSchemeOnYesOnly)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr);
    prj->SetCurrentPinel(prj->getGebaeudeRootItem()->GetPin());
    CString before;
    ASSERT_TRUE(module->GetData(2365, before)) << "the fixture's scheme has a symbol";
    CUiScriptScope script;
    script->AnswerMessageBox(IDNO);
    script->AnswerMessageBox(IDYES);
    view->SendMessage(WM_COMMAND, 13007);
    CString after;
    ASSERT_TRUE(module->GetData(2365, after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(recorder->Count(WM_SG_RELOAD), 0);
    view->SendMessage(WM_COMMAND, 13007);
    EXPECT_FALSE(module->GetData(2365, after)) << "the scheme is empty";
    EXPECT_EQ(recorder->Count(WM_SG_RELOAD), 1);
    ASSERT_EQ(script->Boxes().size(), 2u);
    for (const CUiScript::ShownBox& box : script->Boxes()) {
        EXPECT_EQ(box.text, CString("Soll das aktuelle Schema gelöscht werden?"));
        EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    }
}

// The file dialog proposes the project title with the net's suffix; a
// cancelled dialog exports nothing. An empty scheme is refused first.
TEST_P(SchemeViewCommandsTest, TheAsdExportProposesTheTitleAndRefusesAnEmptyScheme)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr);
    prj->SetTitle("Haus Lindenweg.pro");
    const std::map<int, CString> proposed = {{SG::eNetHeating, "Haus Lindenweg_HZ"},
                                             {SG::eNetDrinkingWater, "Haus Lindenweg_TW"},
                                             {SG::eNetGas, "Haus Lindenweg_Gas"},
                                             {SG::eNetWasteWater, "Haus Lindenweg"}};
    CUiScriptScope script;
    script->ChooseFile(CString());
    view->SendMessage(WM_COMMAND, 13008);
    ASSERT_EQ(script->FileDialogs().size(), 1u);
    const CUiScript::ShownFileDialog& dialog = script->FileDialogs()[0];
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(dialog.title, CString("ASD-Datei exportieren"));
    EXPECT_EQ(dialog.proposedName, proposed.at(GetParam().netType));
    EXPECT_EQ(CAusgabePage::GetLineCount(), 0);

    script->AnswerMessageBox(IDYES);
    view->SendMessage(WM_COMMAND, 13007);
    view->SendMessage(WM_COMMAND, 13008);
    ASSERT_EQ(script->Boxes().size(), 2u);
    EXPECT_EQ(script->Boxes()[1].text, CString("Das Schema ist noch leer."));
    EXPECT_EQ(script->FileDialogs().size(), 1u) << "no dialog for an empty scheme";
}

namespace {

// Drinking water beside waste water: the project holds only the other
// net's scheme, so the view's own scheme is empty at first.
class SchemeImportTest : public SchemeViewFixture {
protected:
    const PluginRow& Other() const { return GetParam().netType == SG::eNetDrinkingWater ? kPlugins[3] : kPlugins[1]; }
    int ProjectNet() const override { return Other().netType; }
    std::vector<const PluginRow*> Partners() const override { return {&Other()}; }
};

} // namespace

// Drinking water imports with 13016, waste water with 13015 (and, when its
// own scheme is empty, as soon as its view is shown); the generator gets
// the other net's type and its scheme text. A scheme of its own is only
// replaced after yes.
TEST_P(SchemeImportTest, TheOtherSanitaryNetsSchemeGoesToTheGenerator)
{
    const bool drinking = GetParam().netType == SG::eNetDrinkingWater;
    const WPARAM command = drinking ? 13016 : 13015;
    const WPARAM otherCommand = drinking ? 13015 : 13016;
    CString own;
    ASSERT_FALSE(module->GetData(2365, own)) << "the own scheme starts empty";
    CString otherText;
    ASSERT_TRUE(partners[0]->GetData(2365, otherText));
    EXPECT_EQ(otherText, schemeText);

    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr);
    CUiScriptScope script;
    view->SendMessage(WM_COMMAND, otherCommand);
    EXPECT_EQ(recorder->Count(WM_SG_IMPORT_SCHEME), 0);
    view->ShowWindow(SW_HIDE);
    view->ShowWindow(SW_SHOW);
    EXPECT_EQ(recorder->Count(WM_SG_IMPORT_SCHEME), drinking ? 0 : 1) << "waste water imports when shown empty";
    recorder->messages.clear();
    view->SendMessage(WM_COMMAND, command);
    ASSERT_EQ(recorder->Count(WM_SG_IMPORT_SCHEME), 1);
    EXPECT_EQ(recorder->messages.back().wParam, static_cast<WPARAM>(Other().netType));
    EXPECT_EQ(recorder->messages.back().text, otherText);
    EXPECT_TRUE(script->Boxes().empty()) << "an empty scheme imports without a question";
}

INSTANTIATE_TEST_SUITE_P(SanitaryPlugins, SchemeImportTest, ::testing::Values(kPlugins[1], kPlugins[3]),
                         [](const ::testing::TestParamInfo<PluginRow>& info) {
                             return std::string(info.param.key);
                         });

INSTANTIATE_TEST_SUITE_P(Plugins, SchemeViewCommandsTest, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<PluginRow>& info) {
                             return std::string(info.param.key);
                         });
