// The net object's messages as output-page lines: the text's normal form
// and which kinds make a line.

#include "netmodules/CZeqRnReportExt.h"
#include "netmodules/CalcMessages.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace NetModules;

namespace {

// The cast avoids a sign conversion; n must not be negative.
std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

} // namespace

// Each case isolates one rule of the normal form: line ends, joined breaks, blank runs or the
// trimmed end.
TEST(PrintMessage, TextIsNormalisedForThePage)
{
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const std::string longLine = "Die erste Zeile ist lang genug dafür";
    // A middle line of up to 30 characters is joined to the next one with a blank. In the distance
    // case the lines have 9 and 24 characters and both are joined; counted from the last kept
    // break the second would reach 34 and stay. The 40 letters in the last comma case keep that
    // line above the limit, so only the comma rule could join its break.
    const Case cases[] = {
        {"one line break is kept", "Kurz\nZweite Zeile", "Kurz\nZweite Zeile"},
        {"CR LF becomes LF", "Kopf\r\nEine Zeile", "Kopf\nEine Zeile"},
        {"a CR before CR LF leaves no CR LF behind", "Kopf\r\r\nEine Zeile", "Kopf\nEine Zeile"},
        {"the only break after a comma becomes a blank", "Rohr 12,\nnicht angeschlossen",
         "Rohr 12, nicht angeschlossen"},
        {"a middle line of 30 characters is joined", longLine + "\n" + Repeat('m', 30) + "\nEnde",
         longLine + "\n" + Repeat('m', 30) + " Ende"},
        {"a middle line of 31 characters stays", longLine + "\n" + Repeat('m', 31) + "\nEnde",
         longLine + "\n" + Repeat('m', 31) + "\nEnde"},
        {"distances count from the previous break, joined or not",
         "Kopf\n" + Repeat('x', 9) + "\n" + Repeat('y', 24) + "\nEnde",
         "Kopf\n" + Repeat('x', 9) + " " + Repeat('y', 24) + " Ende"},
        {"blank runs collapse", "A  B        C   D", "A B C D"},
        {"trailing blanks and breaks go", "Text \r\n \r\n", "Text"},
        {"only the first comma break is joined", "A,\n" + Repeat('b', 40) + ",\nC",
         "A, " + Repeat('b', 40) + ",\nC"},
        {"empty text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NormaliseMessageText(CString::FromUtf8(c.text.c_str())).ToUtf8(), c.expected);
    }
}

TEST(PrintMessage, ErrorsAndInformationMakeLinesOtherKindsNone)
{
    // Counts the living infos through a counter outside the object, so the test can see a deletion
    // without touching freed memory.
    struct CountedInfo : CZeqRnReportExt {
        int* alive;
        explicit CountedInfo(int* counter) : CZeqRnReportExt(7), alive(counter) { ++*alive; }
        ~CountedInfo() override { --*alive; }
    };
    struct Case {
        int kind;
        int lineKind; // -2: no line
    };
    const Case cases[] = {
        {JozRnModule::kError, CAusgabePageHelper::KIND_ERROR},
        {JozRnModule::kInformation, CAusgabePageHelper::KIND_HINT},
        {3, -2},
        {0, -2},
        {-1, -2},
    };
    // The page line must carry this element's pin, so the element is made by a project and placed
    // in its tree.
    CProjekt prj;
    CProElement* element = prj.CreateProElement(PRO_GEBAEUDE);
    prj.getGebaeudeRootItem()->AddChild(element);
    int alive = 0; // outlives every info the page keeps
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Frees the info kept from the previous case, so each case starts with an empty page and a
        // count of zero.
        CAusgabePage::DeleteContents();
        ASSERT_EQ(alive, 0) << "the page frees the infos it owns";
        auto* info = new CountedInfo(&alive);
        info->Element = element;
        JozRnModule::tMessage record;
        record.Kind = c.kind;
        // The double and the trailing blank show that PrintMessage normalises the text before it
        // makes the line.
        record.Text = "Meldung  mit Leerzeichen ";
        // PrintMessage takes over the info whether or not it prints. After a false answer the
        // pointer is dangling, so that branch looks only at the counter.
        const bool printed = PrintMessage(record, info, 816);
        EXPECT_EQ(printed, c.lineKind != -2);
        if (c.lineKind == -2) {
            EXPECT_EQ(CAusgabePage::GetLineCount(), 0);
            EXPECT_EQ(alive, 0) << "an unprinted message's info is freed";
            continue;
        }
        ASSERT_EQ(CAusgabePage::GetLineCount(), 1);
        const CAusgabePageHelper* line = CAusgabePage::GetLine(0);
        EXPECT_EQ(line->m_nKind, c.lineKind);
        EXPECT_EQ(line->m_strText, CString("Meldung mit Leerzeichen"));
        EXPECT_EQ(line->m_nModulId, 816u);
        EXPECT_EQ(line->m_nPin, element->GetPin());
        // Only the address is compared; the count of 1 below shows that the info is still alive.
        EXPECT_EQ(line->GetInfo(), info) << "the page owns the info";
        EXPECT_EQ(alive, 1);
    }
    // Empties the page while the counter still exists, since the destructor of a kept info writes
    // to it.
    CAusgabePage::DeleteContents();
    EXPECT_EQ(alive, 0);
}
