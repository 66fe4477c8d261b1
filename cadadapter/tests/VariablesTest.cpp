// Drawing variables through the adapter: the drawing's and an object's,
// stale handles kept away from the drawing, the drawing unit and type.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <functional>

namespace {

using Variables = AdapterTest;

// Checks the adapter's variable calls, and the drawing unit and type that are read from such
// variables. The first test runs a table of calls in order, each working on the state left by the
// earlier ones, and then looks at what remains. Results follow one scheme: 2 when the call created
// the variable, 1 when it was already there, 0 when nothing was found or done. The other tests
// switch the working drawing or declare a variable past the adapter to see which value is read.
TEST_F(Variables, DrawingAndObjectVariables)
{
    const CString line = handleStringFromObjId(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    const AcDbObjectId gone = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
    // The handle text is taken while the line still exists; after the erase it is well formed but
    // names no live object.
    const CString stale = handleStringFromObjId(gone);
    ASSERT_TRUE(cad->EraseEntity(stale));
    // NAME exists before the table runs, which is why its "make text" row expects 1 and not 2.
    ASSERT_EQ(cad->MakeVarString(0, CString("NAME"), CString("Zeichnung"), kVarSaveDrawing), 2);

    CString text;
    int number = 0;
    double real = 0.0;
    // The rows hold lambdas that capture by reference, so nothing runs until the loop calls them,
    // and their order matters. ZAHL goes from 3 to 4 to 5 before it is read, and WERT from 1.5 to
    // 2.5. The lookup as "name" shows that case is ignored.
    const struct {
        const char* step;
        std::function<int()> call;
        int expected;
    } cases[] = {
        {"make text", [&] { return cad->MakeVarString(0, CString("NAME"), CString("x"), kVarSaveDrawing); }, 1},
        {"get text", [&] { return cad->GetVarString(0, CString("name"), text, kVarSaveDrawing); }, 1},
        {"set text", [&] { return cad->SetVarString(0, CString("NAME"), CString("Neu"), kVarSaveDrawing); }, 1},
        {"make int", [&] { return cad->MakeVarInt(0, CString("ZAHL"), 3, kVarSaveDrawing); }, 2},
        {"set int", [&] { return cad->SetVarInt(0, CString("ZAHL"), 4, kVarSaveDrawing); }, 1},
        {"make-set int", [&] { return cad->MakeSetVarInt(0, CString("ZAHL"), 5, kVarSaveDrawing); }, 1},
        {"get int", [&] { return cad->GetVarInt(0, CString("ZAHL"), number, kVarSaveDrawing); }, 1},
        {"make real", [&] { return cad->MakeVarDouble(0, CString("WERT"), 1.5, kVarSaveDrawing); }, 2},
        {"set real", [&] { return cad->SetVarDouble(0, CString("WERT"), 2.5, kVarSaveDrawing); }, 1},
        {"make-set real new", [&] { return cad->MakeSetVarDouble(0, CString("WERT2"), 7.0, kVarSaveDrawing); }, 2},
        {"get real", [&] { return cad->GetVarDouble(0, CString("WERT"), real, kVarSaveDrawing); }, 1},
        {"make-set text", [&] { return cad->MakeSetVarString(0, CString("T2"), CString("a"), kVarSaveDrawing); }, 2},
        {"missing", [&] { return cad->GetVarInt(0, CString("FEHLT"), number, kVarSaveDrawing); }, 0},
        {"empty name", [&] { return cad->MakeVarInt(0, CString(), 1, kVarSaveDrawing); }, 0},
        // On the object.
        {"entity make", [&] { return cad->MakeEntityVarString(0, CString("NAME"), CString("Linie"), kVarSaveObject, line); }, 2},
        {"entity set", [&] { return cad->SetEntityVarString(0, CString("NAME"), CString("Linie 2"), kVarSaveObject, line); }, 1},
        {"entity make-set", [&] { return cad->MakeSetEntityVarString(0, CString("ART"), CString("Rohr"), kVarSaveObject, line); }, 2},
        // Stale or malformed handles never reach the drawing's variable.
        {"stale get", [&] { return cad->GetEntityVarString(0, CString("NAME"), text, kVarSaveObject, stale); }, 0},
        {"stale set", [&] { return cad->SetEntityVarString(0, CString("NAME"), CString("kaputt"), kVarSaveObject, stale); }, 0},
        {"stale make", [&] { return cad->MakeEntityVarString(0, CString("NEU"), CString("kaputt"), kVarSaveObject, stale); }, 0},
        {"unknown make-set", [&] { return cad->MakeSetEntityVarString(0, CString("NAME"), CString("kaputt"), kVarSaveObject, CString("FFFFFF")); }, 0},
        {"\"0\" set", [&] { return cad->SetEntityVarString(0, CString("NAME"), CString("kaputt"), kVarSaveObject, CString("0")); }, 0},
        {"not hex set", [&] { return cad->SetEntityVarString(0, CString("NAME"), CString("kaputt"), kVarSaveObject, CString("XYZ")); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.step;
    // The "missing" row also passes number, after "get int" has filled it; the value 5 shows that
    // a failed read leaves the output alone.
    EXPECT_EQ(number, 5);
    EXPECT_DOUBLE_EQ(real, 2.5);

    EXPECT_EQ(cad->GetVarString(0, CString("NAME"), text, kVarSaveDrawing), 1);
    EXPECT_EQ(text, "Neu") << "the drawing's variable is untouched by the stale calls";
    // NEU was named only by the "stale make" row; finding it here would mean that call had fallen
    // through to the drawing.
    EXPECT_EQ(cad->GetVarString(0, CString("NEU"), text, kVarSaveDrawing), 0);
    EXPECT_EQ(cad->GetEntityVarString(0, CString("NAME"), text, kVarSaveObject, line), 1);
    // The line and the drawing each keep their own NAME, so the drawing's "Neu" does not show
    // through.
    EXPECT_EQ(text, "Linie 2");
    // Only an empty handle text selects the drawing. A stale or malformed one must therefore not
    // be treated as empty, or a write meant for an object would change the drawing.
    EXPECT_EQ(cad->GetEntityVarString(0, CString("NAME"), text, kVarSaveObject, CString()), 1);
    EXPECT_EQ(text, "Neu") << "an empty handle text addresses the drawing";
}

TEST_F(Variables, DrawingUnitIsNeverCarriedIntoAnotherDrawing)
{
    EXPECT_DOUBLE_EQ(cad->GetDrawingUnit(false), 1.0) << "before any read";
    ASSERT_EQ(cad->MakeVarDouble(0, CString("ZEICHNUNGSEINHEIT"), 2.0, kVarSaveDrawing), 2);
    // True rereads the variable from the working drawing; false returns the value remembered from
    // the last read.
    EXPECT_DOUBLE_EQ(cad->GetDrawingUnit(true), 2.0);
    EXPECT_DOUBLE_EQ(cad->GetDrawingUnit(false), 2.0) << "kept without reread";

    AcDbDatabase second(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(&second);
    // The second drawing has no unit variable yet, so the reread must give the default 1.0 and not
    // the 2.0 remembered from the first.
    EXPECT_DOUBLE_EQ(cad->GetDrawingUnit(true), 1.0);
    double stored = 0.0;
    // The result 1 shows that GetDrawingUnit itself created the variable in the second drawing.
    EXPECT_EQ(cad->GetVarDouble(0, CString("ZEICHNUNGSEINHEIT"), stored, kVarSaveDrawing), 1);
    EXPECT_DOUBLE_EQ(stored, 1.0) << "declared with the default";

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_DOUBLE_EQ(cad->GetDrawingUnit(true), 1.0) << "no working drawing";
    // second is a local object, so the working drawing must no longer point to it when the test
    // ends.
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

TEST_F(Variables, DrawingTypeFindsTheSchemeDeclaration)
{
    EXPECT_EQ(cad->GetDrawingType(), 1) << "missing";
    EXPECT_FALSE(cad->IsDrawingTypeTwo());
    // The scheme module declares it as a plain drawing variable.
    TORVEKVARS vars(db.get());
    // Written directly to the drawing, not through the adapter. The result 2 also shows that
    // GetDrawingType, unlike GetDrawingUnit, did not declare the variable when it was missing.
    ASSERT_EQ(vars.make(CString("MODB_ZEICHNUNGSTYP"), 2, kVarSaveDrawing), 2);
    EXPECT_EQ(cad->GetDrawingType(), 2);
    EXPECT_TRUE(cad->IsDrawingTypeTwo());
}

} // namespace
