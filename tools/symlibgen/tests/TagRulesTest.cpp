// The tag rules the library's points are checked against.
#include "tools/symlibgen/TagRules.h"

#include <gtest/gtest.h>

using namespace symlib;

// Runs tables of tag and text pairs through the tag rules: first the pipe type bits and the need
// for a junction, then whether a point is accepted and which reason a refusal gives. The tests
// need neither the source tables nor the support folder.
TEST(SymlibTagRules, PipeTypesOfPoints)
{
    struct Case {
        const char* tag;
        const char* text;
        unsigned type;
        bool junction;
    };
    // A numbered point takes 1024 plus the bits of the medium in its text: "P1" with "XW" gives
    // 127 | 1024 = 1151, while "XL" adds nothing and leaves 1024. Fixed tags match whole and by
    // case, so "SWP1" and "vl" give 0 although "SW" and "VL" have a type.
    const Case cases[] = {
        {"P1", "XW", 127 | 1024, false}, {"P2", "G_", 8192 | 1024, false}, {"P3", "SW", 128 | 1024, false},
        {"P1", "", 1024, false},         {"P4", "XL", 1024, false},        {"VL", "VL", 1, false},
        {"RL", "", 2, false},            {"KW", "", 8, false},             {"WW", "", 16, false},
        {"ZK", "", 32, false},           {"SW", "", 128, false},           {"G_", "", 8192, false},
        {"XWA", "", 127, true},          {"SWP1", "", 0, false},           {"RLV_1", "", 0, false},
        {"PX", "", 0, false},            {"V", "", 0, false},              {"vl", "", 0, false},
        {"NR", "", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointPipeType(c.tag, c.text), c.type) << c.tag << "=" << c.text;
        EXPECT_EQ(NeedsJunction(c.tag), c.junction) << c.tag;
    }
}

TEST(SymlibTagRules, CheckRefusesWhatTheToolsWouldMisread)
{
    struct Case {
        const char* tag;
        const char* text;
        bool junctionAllowed;
        bool ok;
        const char* why; // a word the refusal names
    };
    // "XWA" stands here twice with the same text: only junctionAllowed decides. For "G_A1" it does
    // not help.
    const Case cases[] = {
        {"P1", "XW", false, true, ""},
        {"G_", "G_", false, true, ""},
        {"XWA", "", true, true, ""},
        {"XWA", "", false, false, "Muffe"},
        {"G_A1", "", true, false, "Gas"},
        {"TVK_VL", "", false, false, "TVK_"},
        {"NAME", "", false, false, "keinen Anschluss"},
        {"SWP1", "", false, false, "keinen Anschluss"},
        {"P1", "Wasser", false, false, "Medium"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_EQ(CheckConnectionPoint(c.tag, c.text, c.junctionAllowed, why), c.ok) << c.tag;
        if (!c.ok) {
            // Only the key word is looked for, so the rest of the message may be reworded.
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << why.toStdString();
        }
    }
}
