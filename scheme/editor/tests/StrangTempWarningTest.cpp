// The warning when a radiator moves between strangs of other temperatures,
// silenced by the registry value the user's tick writes.

#include "scheme/editor/StrangTempWarning.h"
#include "scheme/editor/tests/EditorFixture.h"

#include "platform/basekit/CRegUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers in place of the message window, so no test waits for a user. Shown collects the texts in
// call order, and its size tells how often the warning came up.
class ScriptedQuestion : public CStrangTempQuestion {
public:
    bool Tick = false;
    std::vector<CString> Shown;
    bool ShowInformation(const CString& text, const CString& checkBox) override
    {
        Shown.push_back(text);
        EXPECT_EQ(checkBox, CString("Hinweis nicht mehr anzeigen"));
        return Tick;
    }
};

class StrangTempWarning : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        // Has to come before the first registry access, so that the values go into the temporary
        // directory and not into the settings of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        ASSERT_TRUE(CRegUtil::setRegistryKey(CString("Musterfirma"), CString("Testedition")));
        // Both strangs have a flow of 70 and differ in the return alone, 55 against 50: one
        // deviating temperature is enough for the warning.
        s.filer.GetStrangData(0).HZ.VLTemp = 70;
        s.filer.GetStrangData(0).HZ.RLTemp = 55;
        s.filer.GetStrangData(1).HZ.VLTemp = 70;
        s.filer.GetStrangData(1).HZ.RLTemp = 50;
    }
    // Removes the directory when the fixture ends. GoogleTest builds a new fixture for each test,
    // so a tick saved by one test cannot silence the warning in the next.
    QTemporaryDir m_config;
    EditorScheme s;
    ScriptedQuestion question;
};

TEST_F(StrangTempWarning, ShownAtEachMoveUntilTicked)
{
    EXPECT_TRUE(WarnStrangTemperatures(s.filer, 0, 1, question));
    EXPECT_TRUE(WarnStrangTemperatures(s.filer, 1, 0, question));
    // The tick takes effect from the following move on; the message that carries it is still shown
    // and still answers TRUE.
    question.Tick = true;
    EXPECT_TRUE(WarnStrangTemperatures(s.filer, 0, 1, question));
    // Taken back so that the silence of the next call can come from the stored value alone.
    question.Tick = false;
    EXPECT_FALSE(WarnStrangTemperatures(s.filer, 0, 1, question));
    ASSERT_EQ(question.Shown.size(), 3u);
    EXPECT_EQ(question.Shown[0], CString("Heizkörper wurde an Strang mit abweichenden Strangtemperaturen "
                                         "verschoben. Bitte Heizkörper ggf. neu auslegen."));
    // The default of -1 keeps a missing value apart from a stored 0.
    EXPECT_EQ(CRegUtil::getInt(GetInfoMessagesKey(), CString("MovedToStrangTempWarning"), -1), 1);
}

TEST_F(StrangTempWarning, RegistryValueDecides)
{
    // The value is read as a number and anything but 0 silences the warning, so 7 acts like 1.
    // Text without a number, such as "ja", counts as 0 and the warning stays.
    struct Case {
        const char* value; // null: not set
        bool shown;
    } const cases[] = {{nullptr, true}, {"0", true}, {"1", false}, {"7", false}, {"ja", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        // Drops what the previous case wrote; the null case depends on it.
        CRegUtil::deleteValue(GetInfoMessagesKey(), CString("MovedToStrangTempWarning"));
        if (c.value) CRegUtil::writeString(GetInfoMessagesKey(), CString("MovedToStrangTempWarning"), CString(c.value));
        EXPECT_EQ(WarnStrangTemperatures(s.filer, 0, 1, question) == TRUE, c.shown);
    }
}

TEST_F(StrangTempWarning, SameTemperaturesOrInvalidStrangsSayNothing)
{
    // Now both strangs have 70 and 55, so there is nothing to warn about.
    s.filer.GetStrangData(1).HZ.RLTemp = 55;
    EXPECT_FALSE(WarnStrangTemperatures(s.filer, 0, 1, question));
    EXPECT_FALSE(WarnStrangTemperatures(s.filer, 0, 9, question));
    EXPECT_TRUE(question.Shown.empty());
}

} // namespace
