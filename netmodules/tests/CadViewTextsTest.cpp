// The CAD view dialog's paper line and the drawing name it proposes.

#include "netmodules/CadViewTexts.h"

#include <gtest/gtest.h>

using namespace NetModules;

// Pins how device name, orientation, form and size are joined into one line, and which parts drop
// out. Sizes are pixels divided by pixels per inch, times 25.4: 794 at 96 gives 210.08, shown as
// 210 mm.
TEST(CadViewTexts, PaperInfo)
{
    struct Row {
        const char* device;
        int orientation;
        const char* form;
        int horz, vert, lpx, lpy;
        const char* expected;
    };
    // A bracketed ending is cut from the device name unless nothing would remain, while a name
    // with a brace part is left out altogether. Orientation 1 and 2 have a word, 3 has none, and
    // the size is never swapped to suit it. An A4 form of 400 to 420 by 280 to 297 mm, either way
    // round, is called A3; at 421 mm it stays A4, and Letter keeps its name. At 254 pixels per
    // inch ten pixels are one millimetre, so 2095 is 209.5 and rounds to 210, while 2094 rounds to
    // 209.
    const Row rows[] = {
        // Names.
        {"Drucker (Kopie 1)", 1, "A4", 794, 1123, 96, 96, "Drucker, Hochformat, A4 (210 x 297 mm)"},
        {"(x)", 1, "A4", 794, 1123, 96, 96, "(x), Hochformat, A4 (210 x 297 mm)"},
        {"Laser{2}", 1, "A4", 794, 1123, 96, 96, "Hochformat, A4 (210 x 297 mm)"},
        {"Laser {2} (Büro)", 2, "A4", 1123, 794, 96, 96, "Querformat, A4 (297 x 210 mm)"},
        {"   ", 1, "A4", 794, 1123, 96, 96, "Hochformat, A4 (210 x 297 mm)"},
        {"", 1, "A4", 794, 1123, 96, 96, "Hochformat, A4 (210 x 297 mm)"},
        // Orientations and forms.
        {"P", 2, "A4", 794, 1123, 96, 96, "P, Querformat, A4 (210 x 297 mm)"},
        {"P", 3, "A4", 794, 1123, 96, 96, "P, A4 (210 x 297 mm)"},
        {"P", 1, "", 794, 1123, 96, 96, "P, Hochformat, Benutzerdef. (210 x 297 mm)"},
        // Sizes: the A3 range, bounds included, and rounding half up.
        {"P", 1, "A4", 4100, 2900, 254, 254, "P, Hochformat, A3 (410 x 290 mm)"},
        {"P", 1, "A4", 2900, 4100, 254, 254, "P, Hochformat, A3 (290 x 410 mm)"},
        {"P", 1, "A4", 4000, 2800, 254, 254, "P, Hochformat, A3 (400 x 280 mm)"},
        {"P", 1, "A4", 4200, 2970, 254, 254, "P, Hochformat, A3 (420 x 297 mm)"},
        {"P", 1, "A4", 4210, 2900, 254, 254, "P, Hochformat, A4 (421 x 290 mm)"},
        {"P", 1, "A3", 4100, 2900, 254, 254, "P, Hochformat, A3 (410 x 290 mm)"},
        {"P", 1, "Letter", 4100, 2900, 254, 254, "P, Hochformat, Letter (410 x 290 mm)"},
        {"P", 1, "A4", 2095, 2965, 254, 254, "P, Hochformat, A4 (210 x 297 mm)"},
        {"P", 1, "A4", 2094, 2964, 254, 254, "P, Hochformat, A4 (209 x 296 mm)"},
        // Without a usable resolution the paper is its name alone.
        {"P", 1, "A4", 794, 1123, 0, 96, "P, Hochformat, A4"},
        {"P", 1, "A4", 794, 1123, 96, 0, "P, Hochformat, A4"},
        {"P", 1, "A4", 794, 0, 96, 96, "P, Hochformat, A4"},
        {"", 0, "", 0, 0, 0, 0, "Benutzerdef."},
    };
    for (const Row& r : rows) {
        // Many rows share the device P, so a failure among them is told apart by the expected
        // text.
        SCOPED_TRACE(r.device);
        EXPECT_EQ(FormatPaperInfo(CString(r.device), r.orientation, CString(r.form), r.horz, r.vert, r.lpx, r.lpy),
                  CString(r.expected));
    }
}

// Folder, project name and net suffix are simply joined. No separator is added, so the folder has
// to end with its slash.
TEST(CadViewTexts, ProposedDrawingName)
{
    EXPECT_EQ(ProposedDrawingName("/home/planer/Projekte/", "Muster", "_HZ"), CString("/home/planer/Projekte/Muster_HZ"));
    EXPECT_EQ(ProposedDrawingName("/p/", "Muster", "_TW"), CString("/p/Muster_TW"));
    EXPECT_EQ(ProposedDrawingName("/p/", "Muster", "_Gas"), CString("/p/Muster_Gas"));
    EXPECT_EQ(ProposedDrawingName("/p/", "Muster", "_AW"), CString("/p/Muster_AW"));
    // A project without a file: the suffix alone.
    EXPECT_EQ(ProposedDrawingName("", "", "_HZ"), CString("_HZ"));
}
