// The walk through a drawn heating net, one tiny drawing per case, built in
// our database and read back through a CAD interface over it.

#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/netobjects/tests/TestDrawingCad.h"

#include <functional>
#include <ostream>

namespace {

using TestDrawing::Line;
using TestDrawing::Symbol;

// A plain copy of one of the net's messages that can be compared and printed, so that a whole run
// can be checked against a list in a single EXPECT_EQ.
struct Msg {
    int kind;
    CString text;
    CString handle;
    std::vector<CString> handles;
    // Compares all four members, and comparing vectors of Msg makes the order count too. An
    // expected message therefore has to match in text, handle and handle list, at the right
    // position.
    bool operator==(const Msg&) const = default;
};

// GoogleTest finds this function through the namespace of Msg, so it has to stay in the same
// namespace as the type.
void PrintTo(const Msg& m, std::ostream* os)
{
    *os << "{" << m.kind << ", \"" << m.text.ToUtf8() << "\", \"" << m.handle.ToUtf8() << "\", [";
    for (const CString& h : m.handles) *os << h.ToUtf8() << " ";
    *os << "]}";
}

// A loose symbol is reported through the single handle, an open pipe end through the list.
Msg error(const char* text, CString handle = CString(), std::vector<CString> handles = {})
{
    return {JozRnModule::kError, CString(text), handle, handles};
}

Msg info(const char* text, std::vector<CString> handles = {})
{
    return {JozRnModule::kInformation, CString(text), CString(), handles};
}

const char* const kFlow = "H_ROHRE_VL";
const char* const kReturn = "h_rohre_rl"; // layer names compare without case
const char* const kSymbols = "H_SYMBOLE";

// The record marks the line as one of the net's pipes with data. A line drawn with Line alone is
// still walked but is reported as a pipe without pipe data.
CString pipe(const char* layer, const AcGePoint3d& a, const AcGePoint3d& b)
{
    const CString h = Line(layer, a, b);
    TestDrawing::AddRecord(h, "TVK_HZ_BT");
    return h;
}

// A closed square of side 1000 on the flow layer.
void square()
{
    // Four sides of 1000 make 4000 drawing units, reported as 4.00 m at unit 1. The last side lies
    // on the return layer and closes the square, so ends meet across the flow and return layers as
    // well.
    pipe(kFlow, {0, 0, 0}, {1000, 0, 0});
    pipe(kFlow, {1000, 0, 0}, {1000, 1000, 0});
    pipe(kFlow, {1000, 1000, 0}, {0, 1000, 0});
    pipe(kReturn, {0, 1000, 0}, {0, 0, 0});
}

struct Case {
    const char* name;
    double unit;
    // Draws the net; answers the messages expected.
    std::function<std::vector<Msg>()> draw;
    // True in the cases that expect no error message; information messages alone do not prevent
    // it.
    bool calculated;
};

class NetWalk : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Set 1 holds the flow layer, set 2 the return layer, and set 0 all layers of the net
        // including the symbols. A layer found in set 0 only belongs to the net but carries no
        // pipes.
        cad.layerSets = {{1, {"H_ROHRE_VL"}}, {2, {"H_ROHRE_RL"}}, {0, {"H_SYMBOLE", "H_ROHRE_VL", "H_ROHRE_RL"}}};
        CadInterface::Set(&cad);
        // TinyDrawings calls SetUp again for each case on the same net object, so the results of
        // the case before have to be cleared here.
        net.ResetResults();
    }
    void TearDown() override
    {
        CadInterface::Set(nullptr);
        DrawingTest::TearDown();
    }
    std::vector<Msg> messages() const
    {
        std::vector<Msg> out;
        for (const JozRnModule::tMessage& m : net.Messages)
            out.push_back({m.Kind, m.Text, m.Handle, std::vector<CString>(m.Handles.begin(), m.Handles.end())});
        return out;
    }

    TestDrawingCad cad;
    CJozNetHeating2 net;
};

const Case kCases[] = {
    {"closed net, foreign entities skipped", 1.0,
     [] {
         square();
         pipe("S_ROHRE_KW", {5000, 0, 0}, {6000, 0, 0});  // another net's layer
         pipe(kSymbols, {7000, 0, 0}, {8000, 0, 0});      // the net's, but no pipe layer
         TestDrawing::Circle(kFlow, {9000, 0, 0});        // no pipe type
         return std::vector<Msg>{info("4 Leitungen, 0 Symbole, Gesamtlänge 4.00 m.")};
     },
     true},
    {"lone line", 1.0,
     [] {
         const CString h = pipe(kFlow, {0, 0, 0}, {500, 0, 0});
         // Both ends of the same pipe are reported, each with its position in drawing units, while
         // the total is in metres: 500 units become 0.50 m.
         return std::vector<Msg>{error("Offenes Rohrende bei (0, 0).", "", {h}),
                                 error("Offenes Rohrende bei (500, 0).", "", {h}),
                                 info("1 Leitungen, 0 Symbole, Gesamtlänge 0.50 m.")};
     },
     false},
    {"line ending on another's segment", 1.0,
     [] {
         const CString a = pipe(kFlow, {0, 0, 0}, {1000, 0, 0});
         // The lower end lies 0.8 away from the middle of a, within the tolerance of 1, so it
         // counts as connected although a has no end there. The length is 1000 + 399.2 = 1399.2
         // units, shown as 1.40 m.
         const CString b = pipe(kFlow, {500, 0.8, 0}, {500, 400, 0});
         return std::vector<Msg>{error("Offenes Rohrende bei (0, 0).", "", {a}),
                                 error("Offenes Rohrende bei (1000, 0).", "", {a}),
                                 error("Offenes Rohrende bei (500, 400).", "", {b}),
                                 info("2 Leitungen, 0 Symbole, Gesamtlänge 1.40 m.")};
     },
     false},
    {"symbol without pipe", 1.0,
     [] {
         square();
         // Neither port touches the square, so the symbol is loose. All three symbols are counted
         // in the summary, also the two that have no usable port.
         const CString s = Symbol(kSymbols, "Pumpe", {3000, 0, 0}, {{"VL1", {2950, 0, 0}}, {"RL1", {3050, 0, 0}}});
         Symbol(kSymbols, "Schild", {4000, 0, 0}, {});                    // no ports: not a loose symbol
         Symbol(kSymbols, "Notiz", {5000, 0, 0}, {{"TEXT", {5000, 0, 0}}}); // no port tag
         return std::vector<Msg>{error("Symbol 'Pumpe' ist nicht angeschlossen.", s),
                                 info("4 Leitungen, 3 Symbole, Gesamtlänge 4.00 m.")};
     },
     false},
    {"pipe between two symbols' ports", 1.0,
     [] {
         pipe(kFlow, {0, 0, 0}, {1000, 0, 0});
         Symbol(kSymbols, "Kessel", {-100, 0, 0}, {{"VL1", {0, 0, 0}}});
         // P1 lies 0.5 beyond the pipe's end and still connects. RL1 touches nothing, yet no error
         // follows: one connected port is enough for a symbol.
         Symbol(kSymbols, "Heizkoerper", {1100, 0, 0}, {{"P1", {1000.5, 0, 0}}, {"RL1", {1100, 50, 0}}});
         return std::vector<Msg>{info("1 Leitungen, 2 Symbole, Gesamtlänge 1.00 m.")};
     },
     true},
    {"pipes without the net's record", 1.0,
     [] {
         pipe(kFlow, {0, 0, 0}, {1000, 0, 0});
         // b and d are drawn without the record. They are gathered into one information message
         // instead of one each, and the net still counts as calculated.
         const CString b = Line(kFlow, {1000, 0, 0}, {1000, 1000, 0});
         pipe(kFlow, {1000, 1000, 0}, {0, 1000, 0});
         const CString d = Line(kFlow, {0, 1000, 0}, {0, 0, 0});
         return std::vector<Msg>{info("2 Leitungen ohne Leitungsdaten.", {b, d}),
                                 info("4 Leitungen, 0 Symbole, Gesamtlänge 4.00 m.")};
     },
     true},
    {"drawing unit 2 scales tolerance and length", 2.0,
     [] {
         const CString a = pipe(kFlow, {0, 0, 0}, {2000, 0, 0});
         // The gap of 1.5 is closed because the tolerance grows with the unit to 2. The length is
         // 2000 + 1998.5 = 3998.5 units, divided by 2000 units per metre, which is shown as 2.00
         // m.
         const CString b = pipe(kFlow, {2000, 1.5, 0}, {2000, 2000, 0}); // 1.5 apart: within 2
         return std::vector<Msg>{error("Offenes Rohrende bei (0, 0).", "", {a}),
                                 error("Offenes Rohrende bei (2000, 2000).", "", {b}),
                                 info("2 Leitungen, 0 Symbole, Gesamtlänge 2.00 m.")};
     },
     false},
    {"the same gap with unit 1 stays open", 1.0,
     [] {
         const CString a = pipe(kFlow, {0, 0, 0}, {2000, 0, 0});
         // At unit 1 the tolerance is 1, so the gap of 1.5 leaves both ends open. The position is
         // printed in whole units, which turns y = 1.5 into 2.
         const CString b = pipe(kFlow, {2000, 1.5, 0}, {2000, 2000, 0});
         return std::vector<Msg>{error("Offenes Rohrende bei (0, 0).", "", {a}),
                                 error("Offenes Rohrende bei (2000, 0).", "", {a}),
                                 error("Offenes Rohrende bei (2000, 2).", "", {b}),
                                 error("Offenes Rohrende bei (2000, 2000).", "", {b}),
                                 info("2 Leitungen, 0 Symbole, Gesamtlänge 4.00 m.")};
     },
     false},
    {"zero-length pipe connects nothing", 1.0,
     [] {
         const CString a = pipe(kFlow, {0, 0, 0}, {500, 0, 0});
         // Start and end coincide, so this pipe offers no ends and cannot close the open end of a
         // at (500, 0). It is still counted as a pipe, with no length.
         pipe(kFlow, {500, 0, 0}, {500, 0, 0});
         return std::vector<Msg>{error("Offenes Rohrende bei (0, 0).", "", {a}),
                                 error("Offenes Rohrende bei (500, 0).", "", {a}),
                                 info("2 Leitungen, 0 Symbole, Gesamtlänge 0.50 m.")};
     },
     false},
    {"open end names the nearest symbol", 1.0,
     [] {
         // The first end is about 300 away from this symbol and 985 from the other; the second end
         // is 600 away from the other and about 758 from this one. Each message therefore names a
         // different symbol after the pipe. The symbols have no ports, so being the nearest does
         // not depend on being connectable.
         const CString near = Symbol(kSymbols, "Schild", {-300, 10, 0}, {});
         const CString a = TestDrawing::Polyline(kFlow, {{0, 0, 0}, {400, 0, 0}, {400, 300, 0}});
         TestDrawing::AddRecord(a, "TVK_HZ_BT");
         const CString far = Symbol(kSymbols, "Schild", {400, 900, 0}, {});
         return std::vector<Msg>{error("Offenes Rohrende bei (0, 0).", "", {a, near}),
                                 error("Offenes Rohrende bei (400, 300).", "", {a, far}),
                                 info("1 Leitungen, 2 Symbole, Gesamtlänge 0.70 m.")};
     },
     false},
    {"closed polyline and one whose ends meet have no open end", 1.0,
     [] {
         // The closing segment counts as pipe: 400 + 300 + 500 = 1200 units. It runs from (400,
         // 300) back to (0, 0), and the symbol's port at (200, 150) lies on it.
         const CString a = TestDrawing::Polyline(kFlow, {{0, 0, 0}, {400, 0, 0}, {400, 300, 0}}, true);
         TestDrawing::AddRecord(a, "TVK_HZ_BT");
         // This polyline is not closed, but its last point is 0.5 away from its first, within the
         // tolerance, so neither end is open. Its length of about 1199.7 brings the total to 2.40
         // m.
         const CString b = TestDrawing::Polyline(kFlow, {{1000, 0, 0}, {1400, 0, 0}, {1400, 300, 0}, {1000, 0.5, 0}});
         TestDrawing::AddRecord(b, "TVK_HZ_BT");
         // A port on the closing segment is on the pipe.
         Symbol(kSymbols, "Entlueftung", {200, 150, 0}, {{"VL1", {200, 150, 0}}});
         return std::vector<Msg>{info("2 Leitungen, 1 Symbole, Gesamtlänge 2.40 m.")};
     },
     true},
    {"no pipe at all", 1.0,
     [] {
         // The summary follows even when nothing was found, after the error that keeps the net
         // from being calculated.
         return std::vector<Msg>{error("Keine Leitungen des Netzes in der Zeichnung gefunden."),
                                 info("0 Leitungen, 0 Symbole, Gesamtlänge 0.00 m.")};
     },
     false},
};

} // namespace

TEST_F(NetWalk, TinyDrawings)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty drawing, so the fixture is taken down and set up by hand. The
        // pairs stay balanced: the framework's SetUp is undone by the first pass, and the last
        // SetUp by the framework's TearDown.
        TearDown();
        SetUp();
        // SetUp does not reset the unit, so without this line the case after the one with unit 2
        // would still be measured with 2.
        cad.unit = c.unit;
        const std::vector<Msg> expected = c.draw();
        net.Calculate();
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(net.IsCalculated(), c.calculated ? TRUE : FALSE);
    }
}

TEST_F(NetWalk, NoAdapterGivesOneErrorAndResetEmpties)
{
    square();
    // The drawing stays as it is; only the way to reach it is taken away.
    CadInterface::Set(nullptr);
    net.Calculate();
    EXPECT_EQ(messages(), std::vector<Msg>{error("Keine CAD-Schnittstelle vorhanden.")});
    EXPECT_FALSE(net.IsCalculated());

    CadInterface::Set(&cad);
    net.Calculate();
    EXPECT_TRUE(net.IsCalculated());
    // Only the summary is left: the second run replaces the error of the first and does not add to
    // it.
    EXPECT_EQ(net.Messages.GetSize(), 1);
    net.ResetResults();
    EXPECT_TRUE(net.Messages.IsEmpty());
    EXPECT_FALSE(net.IsCalculated());
}
