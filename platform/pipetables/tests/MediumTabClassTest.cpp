// The medium file reader and the specific-heat look-up, and the water
// table the program ships.

#include "platform/arx/AcRx.h"
#include "platform/pipetables/MediumTabClass.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <string_view>

namespace {

// Mixes what the reader has to skip or accept: notes before and between the rows, a blank line, a
// CRLF ending and a tab as separator. Three rows remain. Their specific heat rises and then falls,
// so interpolating between the wrong pair of rows would show.
const char* const kSmallTable = "# a note\n"
                                "MDD 1\n"
                                "\n"
                                "0 4000\r\n"
                                "10\t4100.5\n"
                                "# between rows\n"
                                "30 4060\n";

} // namespace

TEST(MediumTabClass, TakesAWellFormedTableAndInterpolatesLinearly)
{
    MediumTabClass table;
    ASSERT_TRUE(table.LoadMediumText(kSmallTable));
    ASSERT_EQ(table.Rows().size(), 3u);
    // Besides the rows themselves, the middle of each gap is asked: 5 gives 4000 + 100.5 * 0.5 =
    // 4050.25, and 20 gives 4100.5 - 40.5 * 0.5 = 4080.25.
    const struct {
        double temperature;
        double cp;
    } rows[] = {
        {0, 4000}, {5, 4050.25}, {10, 4100.5}, {20, 4080.25}, {30, 4060},
        {-12, 4000}, // below the table: the first row
        {250, 4060}, // above it: the last row
    };
    for (const auto& row : rows) EXPECT_DOUBLE_EQ(table.Cp(row.temperature), row.cp) << row.temperature;
    // NaN compares false with everything and would slip past both end checks into the search, and
    // infinity would get the last row's value; both have to be caught before.
    EXPECT_EQ(table.Cp(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(table.Cp(std::numeric_limits<double>::infinity()), 0.0);
}

TEST(MediumTabClass, RefusesADamagedTableWholeAndIsEmptyAfterwards)
{
    // The literal is split after \0 because "\000" would be read as one octal escape, losing the
    // two digits. The view below is given its length, since one built from the bare pointer would
    // end at the zero byte; the - 1 drops the terminator.
    static constexpr char kZeroByte[] = "MDD 1\n0 4000\n10 41\0" "00\n";
    // The number cases fail at different points: "4000,5" leaves characters over, "viel" does not
    // start as a number, 1e999 is out of range for a double, while inf and nan are read and then
    // stopped as not finite.
    const struct {
        const char* name;
        std::string_view text;
    } rows[] = {
        {"empty", ""},
        {"only notes", "# nothing\n\n"},
        {"no header", "0 4000\n10 4100\n"},
        {"another format", "MDD 2\n0 4000\n10 4100\n"},
        {"header with more", "MDD 1 x\n0 4000\n10 4100\n"},
        {"one row", "MDD 1\n0 4000\n"},
        {"comma as decimal point", "MDD 1\n0 4000,5\n10 4100\n"},
        {"text for a number", "MDD 1\n0 viel\n10 4100\n"},
        {"three fields", "MDD 1\n0 4000 1\n10 4100\n"},
        {"one field", "MDD 1\n0\n10 4100\n"},
        {"temperatures falling", "MDD 1\n10 4000\n0 4100\n"},
        {"temperature twice", "MDD 1\n0 4000\n0 4100\n"},
        {"no heat", "MDD 1\n0 0\n10 4100\n"},
        {"negative heat", "MDD 1\n0 -4000\n10 4100\n"},
        {"not finite", "MDD 1\n0 inf\n10 4100\n"},
        {"not a number", "MDD 1\n0 nan\n10 4100\n"},
        {"overflowing", "MDD 1\n0 1e999\n10 4100\n"},
        {"heat too large", "MDD 1\n0 1.1e9\n10 4100\n"},
        {"temperature too high", "MDD 1\n0 4000\n1.1e6 4100\n"},
        {"a plus sign", "MDD 1\n+0 4000\n10 4100\n"},
        {"a zero byte", std::string_view(kZeroByte, sizeof kZeroByte - 1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MediumTabClass table;
        // A good table is loaded first, so the checks below prove that a refusal empties it; a
        // fresh object would be empty anyway.
        ASSERT_TRUE(table.LoadMediumText(kSmallTable));
        EXPECT_FALSE(table.LoadMediumText(row.text));
        EXPECT_FALSE(table.IsLoaded());
        // 20 lies inside the good table and would give 4080.25 if its rows had stayed.
        EXPECT_EQ(table.Cp(20), 0.0);
    }
}

TEST(MediumTabClass, ReadsItsFileByTheProgramsPathFormAndRefusesMissingOrOversizedFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // QFile creates no folders, so the subfolder has to exist before the write.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Calculation"));
    // An ASSERT returns only from the function it stands in, here the lambda, which must therefore
    // return void. The failure is still recorded, but the test goes on.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    write("Calculation/Wasser.mdd", kSmallTable);
    MediumTabClass table;
    // The path mixes '/' and '\\' and must still find the file written with '/' alone.
    EXPECT_TRUE(table.LoadMedium(CString(dir.path()) + "/Calculation\\Wasser.mdd"));
    EXPECT_DOUBLE_EQ(table.Cp(5), 4050.25);

    // The table is still filled from the load above, so a missing file has to empty it.
    EXPECT_FALSE(table.LoadMedium(CString(dir.path()) + "/Calculation\\Fehlt.mdd"));
    EXPECT_FALSE(table.IsLoaded());

    // The small table ends with a line break, so the appended '#' characters form one more note
    // line. The content stays well formed and the size alone is the reason for the refusal.
    QByteArray large(kSmallTable);
    large.append(QByteArray(MediumTabClass::kMaxFileSize, '#'));
    write("large.mdd", large);
    EXPECT_FALSE(table.LoadMedium(CString(dir.filePath("large.mdd"))));
    EXPECT_FALSE(table.LoadMedium(CString(dir.path()))); // a folder
}

TEST(MediumTabClass, TheShippedWaterTableCoversTheLiquidRangeWithKnownValues)
{
    MediumTabClass water;
    // Has to be an ASSERT: front() and back() below are undefined on an empty table.
    ASSERT_TRUE(water.LoadMedium(CString(HVAC_DATA_DIR "/Install/Calculation\\Wasser.mdd")));
    EXPECT_EQ(water.Rows().front().Temperature, 0.0);
    EXPECT_EQ(water.Rows().back().Temperature, 100.0);
    // Public values of liquid water near 1 bar, J/(kg·K), to 2 J/(kg·K).
    const struct {
        double temperature;
        double cp;
    } rows[] = {{0, 4219.9}, {20, 4184.2}, {40, 4179.6}, {60, 4185.1}, {80, 4196.9}, {100, 4215.9}};
    for (const auto& row : rows) EXPECT_NEAR(water.Cp(row.temperature), row.cp, 2.0) << row.temperature;
    // The minimum lies between 30 and 40 °C.
    EXPECT_LT(water.Cp(35), water.Cp(20));
    EXPECT_LT(water.Cp(35), water.Cp(50));
}

TEST(MediumTabClass, TheModuleEntryPointAcceptsEveryMessage)
{
    EXPECT_EQ(acrxGetApiVersion(), kAcrxApiVersion);
    // The entry point ignores both arguments, so a null pointer will do for the second.
    for (AcRx::AppMsgCode msg : {AcRx::kInitAppMsg, AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kUnloadAppMsg,
                                 AcRx::kNullMsg, AcRx::kSuspendMsg})
        EXPECT_EQ(acrxEntryPoint(msg, nullptr), AcRx::kRetOK) << msg;
}
