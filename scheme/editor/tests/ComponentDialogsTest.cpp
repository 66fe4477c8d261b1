// The component dialogs' interface: the answers of a user who confirms
// unchanged until the dialogs come, and scripted answers in their place.

#include "scheme/editor/ComponentDialogs.h"

#include "platform/mfc/win/WinStyles.h"

#include <gtest/gtest.h>

namespace {

// Answers as scripted and notes what it was shown.
class ScriptedDialogs : public IComponentDialogs {
public:
    INT_PTR Answer = IDOK;
    int NewHeight = 0;  // radiator: 0 leaves the height
    int NewForm = -1;   // gas meter: -1 leaves the form
    double ShownFlow = 0, ShownReturn = 0;
    int ShownHeight = -1;

    INT_PTR EditRadiator(SG::tRadiatorData& record, double flowTemp, double returnTemp, CWnd*) override
    {
        ShownFlow = flowTemp;
        ShownReturn = returnTemp;
        ShownHeight = record.Height;
        if (NewHeight) record.Height = NewHeight;
        return Answer;
    }
    INT_PTR EditGasMeter(SG::tGasMeterData& record, CWnd*) override
    {
        if (NewForm >= 0) record.Form = NewForm;
        return Answer;
    }
};

class ComponentDialogsTest : public ::testing::Test {
protected:
    void TearDown() override { SetComponentDialogs(nullptr); }
    ScriptedDialogs script;
};

TEST_F(ComponentDialogsTest, UntilTheDialogsComeTheUserConfirmsUnchanged)
{
    SG::tSymbol radiator;
    radiator.SetBlockName(CString("Radiator1"));
    radiator.GetRadiatorData().Height = 900;
    EXPECT_TRUE(RunRadiatorDialog(radiator, 70, 55, nullptr));
    EXPECT_EQ(radiator.FindRadiatorData()->Height, 900);
    EXPECT_EQ(SharedRadiatorRecord().Height, 900);
    // A radiator without a record gets the one the last dialog kept.
    SG::tSymbol fresh;
    fresh.SetBlockName(CString("Radiator1"));
    EXPECT_TRUE(RunRadiatorDialog(fresh, 70, 55, nullptr));
    ASSERT_NE(fresh.FindRadiatorData(), nullptr);
    EXPECT_EQ(fresh.FindRadiatorData()->Height, 900);

    SG::tSymbol meter;
    meter.SetBlockName(CString("GasMeter"));
    meter.GetGasMeterData().Form = 1;
    EXPECT_TRUE(RunGasMeterDialog(meter, nullptr));
    EXPECT_EQ(meter.FindGasMeterData()->Form, 1);
}

TEST_F(ComponentDialogsTest, ScriptedAnswersTakeTheirPlace)
{
    SetComponentDialogs(&script);
    const struct {
        const char* name;
        INT_PTR answer;
        bool hasRecord;
        int height;   // of the symbol's record afterwards; 0: none
        int form;     // of the gas-meter record afterwards; -1: none
    } cases[] = {
        {"changed and confirmed", IDOK, true, 750, 1},
        {"changed and cancelled", IDCANCEL, true, 600, 0},
        {"cancelled without records", IDCANCEL, false, 0, -1},
        {"confirmed without records", IDOK, false, 750, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.Answer = c.answer;
        script.NewHeight = 750;
        script.NewForm = 1;
        SG::tSymbol radiator;
        radiator.SetBlockName(CString("Radiator1"));
        SG::tSymbol meter;
        meter.SetBlockName(CString("GasMeter"));
        if (c.hasRecord) {
            radiator.GetRadiatorData().Height = 600;
            meter.GetGasMeterData().Form = 0;
        }
        EXPECT_EQ(bool(RunRadiatorDialog(radiator, 70, 50, nullptr)), c.answer == IDOK);
        EXPECT_EQ(bool(RunGasMeterDialog(meter, nullptr)), c.answer == IDOK);
        EXPECT_EQ(script.ShownFlow, 70);
        EXPECT_EQ(script.ShownReturn, 50);
        if (c.hasRecord) {
            EXPECT_EQ(script.ShownHeight, 600);
        }
        EXPECT_EQ(radiator.FindRadiatorData() ? radiator.FindRadiatorData()->Height : 0, c.height);
        EXPECT_EQ(meter.FindGasMeterData() ? meter.FindGasMeterData()->Form : -1, c.form);
    }
}

} // namespace
