// Handle texts, the constant and reserved slots, and the small operations
// that belong to no theme.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/model3d/HmVersion.h"
#include "platform/netkit/CadInterfaceHooks.h"

#include <cstdio>
#include <functional>

namespace {

using Handles = AdapterTest;

TEST_F(Handles, OnlyLiveObjectsOfTheWorkingDrawingAreValid)
{
    const AcDbObjectId live = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId erased = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
    ASSERT_EQ(cad->EraseEntity(handleStringFromObjId(erased)), true);
    const CString liveText = handleStringFromObjId(live);

    // The erased line's own handle is among the refused rows, so a well-formed number is not
    // enough. Lower-case digits pass, while G, a leading space and zero do not. A handle is a
    // 64-bit value, at most sixteen hex digits, and the last row has seventeen.
    const struct {
        CString handle;
        bool valid;
    } cases[] = {
        {liveText, true},
        {CString(liveText).MakeLower(), true},
        {CString(), false},
        {CString("0"), false},
        {CString("FFFFFF"), false},
        {handleStringFromObjId(erased), false},
        {CString("12G"), false},
        {CString(" ") + liveText, false},
        {CString("11111111111111111"), false},
    };
    // The quotes around the handle make the empty text and the leading space visible in a failure
    // message.
    for (const auto& c : cases) EXPECT_EQ(cad->IsValidHandle(c.handle), c.valid) << "'" << c.handle << "'";
}

TEST_F(Handles, AnotherDrawingsHandleResolvesInTheCurrentDrawing)
{
    const CString first = handleStringFromObjId(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    AcDbDatabase other(true, true);
    // IsValidHandle takes no drawing, so the working database alone decides where a handle is
    // looked up. It must be set back before `other` goes out of scope, or the host services would
    // keep a pointer to a destroyed drawing.
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    EXPECT_FALSE(cad->IsValidHandle(first)) << "the fresh drawing holds no object of that handle";
    EXPECT_TRUE(cad->GetLayerName(first).IsEmpty());
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    EXPECT_TRUE(cad->IsValidHandle(first));

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_FALSE(cad->IsValidHandle(first)) << "no working drawing";
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

TEST_F(Handles, ConstantSlots)
{
    // Each lambda turns its answer into a double, so flags, whole numbers and text lengths fit one
    // table. Values this small are exact in a double, which makes the plain equality below sound.
    // The two "unset" rows need the window hooks to be empty.
    const struct {
        const char* slot;
        std::function<double()> answer;
        double expected;
    } cases[] = {
        {"ReservedOne", [this] { return cad->ReservedOne(); }, 1},
        {"ReservedForward", [this] { return cad->ReservedForward(); }, 0},
        {"ReservedMinusOne", [this] { return cad->ReservedMinusOne(); }, -1},
        {"ReservedFalse1", [this] { return cad->ReservedFalse1(); }, 0},
        {"ReservedFalse18", [this] { return cad->ReservedFalse18(); }, 0},
        {"ReservedTrue1", [this] { return cad->ReservedTrue1(); }, 1},
        {"ReservedTrue5", [this] { return cad->ReservedTrue5(); }, 1},
        {"ReservedZero6", [this] { return cad->ReservedZero6(); }, 0},
        {"ReservedZeroReal", [this] { return cad->ReservedZeroReal(); }, 0.0},
        {"ReservedEmptyText3", [this] { return cad->ReservedEmptyText3().GetLength(); }, 0},
        {"GetVersionText", [this] { return cad->GetVersionText() == "22"; }, 1},
        {"CheckBetaCode(null)", [this] { return cad->CheckBetaCode(nullptr); }, 0},
        {"GetMainWindow unset", [this] { return cad->GetMainWindow() != nullptr; }, 0},
        {"OpenHelpTopic unset", [this] { return cad->OpenHelpTopic(12); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer(), c.expected) << c.slot;
}

TEST_F(Handles, WindowSlotsGoThroughTheHooks)
{
    // A lambda without captures can still write to a static local, so the topic gets out of the
    // hook this way.
    static int shownTopic = 0;
    CadInterfaceHooks::Get().openHelpTopic = [](int topic) {
        shownTopic = topic;
        return 1;
    };
    EXPECT_EQ(cad->OpenHelpTopic(4711), 1);
    EXPECT_EQ(shownTopic, 4711);
    // The hooks outlive this test, and ConstantSlots expects 0 from OpenHelpTopic with none set.
    // The checks above are EXPECT, so this line runs even when they fail.
    CadInterfaceHooks::Get() = CadInterfaceHooks();
}

TEST_F(Handles, WorkingDatabaseAddressAndVersions)
{
    // A null callback has to be tolerated without a call.
    cad->ReportWorkingDatabase(nullptr);
    static CString reported;
    cad->ReportWorkingDatabase([](const ACHAR* address) { reported = CString(address); });
    char expected[32];
    // Printing the pointer with %p here as well keeps the expected text right on platforms that
    // write addresses differently.
    std::snprintf(expected, sizeof expected, "%p", static_cast<void*>(db.get()));
    EXPECT_EQ(reported, CString(expected));

    HmVersion::SetCurrent(3);
    EXPECT_EQ(cad->GetHmVersion(), "3");
    HmVersion::SetCurrent(0);
    EXPECT_EQ(cad->GetHmVersion(), "0");
}

TEST_F(Handles, PrintMessageTakesTheTextVerbatim)
{
    arxClearPrintedText();
    // If this text were used as a format string, %s and %d would read arguments that nobody
    // passed. PrintMessage puts a line break in front and changes nothing else.
    cad->PrintMessage(CString("100 % %s %d fertig"));
    EXPECT_EQ(CString(arxPrintedText().c_str()), "\n100 % %s %d fertig");
}

} // namespace
