/*
 * Checks a store of named, typed variables: what its calls answer, where values are kept and
 * whether they come back from a saved DXF file. The save type chooses the place: 0 and 5 the
 * drawing, 4 an object, 1 and 3 scopes outside the drawing, and 2 a search that falls back to the
 * drawing when it has to create. make answers 2 for a new variable, 1 for one it leaves alone and
 * 0 for a failure, while set answers 1 once it has written. The persistence tests write with one
 * store, reload the drawing and read with another.
 */
#include "platform/cadkit/TORVEKVARS.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TorvekVarsContainer.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

namespace {

// A record like the drawn scheme's extents: two points, a text, a flag and a
// point, read in the container's first read mode (types checked).
struct ExtentsRecord : TorvekVarsContainer {
    AcGePoint3d min, max, point;
    CString text;
    int flag = 0;

    // Reads by position: the two leading points are required, while text, flag and last point are
    // optional and keep their old values when absent. An item of another type is not stepped over,
    // so the next check looks at the same item.
    BOOL ReadFromResbuf(const resbuf* rb) override
    {
        // Both points are checked before either is stored, so a refused chain leaves min and max
        // untouched.
        if (!rb || rb->restype != RT3DPOINT || !rb->rbnext || rb->rbnext->restype != RT3DPOINT) return FALSE;
        min.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        rb = rb->rbnext;
        max.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        rb = rb->rbnext;
        if (rb && rb->restype == RTSTR) {
            text = CString(rb->resval.rstring);
            rb = rb->rbnext;
        }
        if (rb && rb->restype == RTSHORT) {
            flag = rb->resval.rint;
            rb = rb->rbnext;
        }
        if (rb && rb->restype == RT3DPOINT) point.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        return TRUE;
    }
    // The order must match ReadFromResbuf. The codes written here are 10, 300 and 290, whereas the
    // reader checks for RT3DPOINT, RTSTR and RTSHORT, so the round trip also relies on the chain
    // coming back with those types.
    BOOL WriteToResbuf(RESBUFCLASS& chain) const override
    {
        chain.Add(10, min);
        chain.Add(10, max);
        chain.Add(300, text);
        chain.Add(290, flag);
        chain.Add(10, point);
        return TRUE;
    }
};

CString longText()
{
    CString s;
    // Comes to 16690 characters: 21 fixed ones in each of 700 lines plus 1990 digits. Bars,
    // backslashes, quotes and line ends recur throughout, so damage at any point of a long text
    // would show.
    for (int i = 0; i < 700; ++i) s.AppendFormat("Zeile %i: ä|ö\\ü \"x\":y\r\n", i);
    return s;
}

class TorvekVarsTest : public DrawingTest {
protected:
    AcDbObjectId addLine()
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        // Both objects are closed here, because the store could not open the line for write while
        // it is still open.
        line->close();
        space->close();
        return id;
    }
    // Finds an object again after a reload: its handle is saved with the drawing, while an
    // AcDbObjectId holds only for the database in memory.
    AcDbObjectId idOfHandle(AcDbHandle handle)
    {
        AcDbObjectId id;
        EXPECT_EQ(db->getAcDbObjectId(id, false, handle), Acad::eOk);
        return id;
    }
};

TEST_F(TorvekVarsTest, EveryTypeAndDrawingSaveTypePersistsThroughDxf)
{
    ExtentsRecord extents;
    extents.min.set(-1, -2, 0);
    extents.max.set(300.5, 200.25, 0);
    extents.text = "Heizung\nStrang 1";
    extents.flag = 1;
    extents.point.set(5, 6, 7);
    // Texts that a line-based file could damage: none at all, blanks at the ends, a lone bar, a
    // backslash before an n, control characters, a character outside the 16-bit range and a very
    // long one.
    const CString texts[] = {CString(), CString("  Rand mit Leerzeichen  "), CString("|"), CString("\\n ist kein Umbruch"),
                             CString("\t\x01 Steuerzeichen"), CString(u"Größe 😀"), longText()};
    {
        // This store ends with the block, before the reload, so it cannot answer the reads further
        // down.
        TORVEKVARS store;
        for (int saveType : {0, 5}) {
            // Gives each save type its own names, such as INT_0 and INT_5; 0 and 5 find each
            // other's variables, so shared names would not tell them apart.
            const CString suffix = CString::Formatted("_%i", saveType);
            EXPECT_EQ(store.make("INT" + suffix, -17, saveType), 2);
            // The sum is 0.30000000000000004 and is compared exactly after the reload; writing it
            // with 15 digits would bring back 0.3 and fail.
            EXPECT_EQ(store.make("REAL" + suffix, 0.1 + 0.2, saveType), 2);
            EXPECT_EQ(store.make("EXTENTS" + suffix, extents, saveType), 2);
            for (size_t i = 0; i < std::size(texts); ++i)
                EXPECT_EQ(store.make(CString::Formatted("TEXT%i", static_cast<int>(i)) + suffix, texts[i], saveType), 2);
        }
    }
    saveAndReload();
    TORVEKVARS store;
    for (int saveType : {0, 5}) {
        const CString suffix = CString::Formatted("_%i", saveType);
        // Either drawing save type finds both, and so does 2.
        for (int readAs : {0, 5, 2}) {
            EXPECT_EQ(store.getInt("INT" + suffix, readAs, 0), -17);
            EXPECT_EQ(store.getDouble("REAL" + suffix, readAs, 0.0), 0.1 + 0.2);
            ExtentsRecord back;
            ASSERT_TRUE(store.get("EXTENTS" + suffix, back, readAs));
            EXPECT_EQ(back.min, extents.min);
            EXPECT_EQ(back.max, extents.max);
            EXPECT_EQ(back.text, extents.text);
            EXPECT_EQ(back.flag, 1);
            EXPECT_EQ(back.point, extents.point);
            for (size_t i = 0; i < std::size(texts); ++i)
                EXPECT_EQ(store.getString(CString::Formatted("TEXT%i", static_cast<int>(i)) + suffix, readAs, "?"),
                          texts[i])
                    << i;
        }
    }
}

TEST_F(TorvekVarsTest, TheDrawingKeepsTheVariablesInItsTorvekDictionary)
{
    TORVEKVARS store;
    ASSERT_EQ(store.make("MASSSTAB", 50.0, 0), 2);
    ASSERT_EQ(store.make("MODB_LAYERMASKE", CString("<<GG>>_<<KKKKKKKK>>_<<MMM>>"), 0), 2);
    const CString file = path("vars.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    // ezdxf reads the file independently of this code, so a mistake made alike in writing and
    // reading cannot hide here.
    const QString out = ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
torvek = doc.rootdict['Torvek']
print(len(auditor.errors), sorted(torvek.keys()))
rec = torvek['MODB_LAYERMASKE']
print([(t.code, t.value) for t in rec.tags])
)");
    // No audit errors, both names in the dictionary, and the text kept under code 300 between two
    // bars.
    EXPECT_EQ(out, QStringLiteral("0 ['MASSSTAB', 'MODB_LAYERMASKE']\n[(90, 3), (70, 0), (300, '|<<GG>>_<<KKKKKKKK>>_<<MMM>>|')]"));
}

TEST_F(TorvekVarsTest, MakeKeepsWhatExistsAndSetWrites)
{
    TORVEKVARS store;
    EXPECT_EQ(store.make("MODB_ZEICHNUNGSTYP", 3, 0), 2);
    // The answer 1 means that the 3 from the first call stays, as the getInt below confirms.
    EXPECT_EQ(store.make("MODB_ZEICHNUNGSTYP", 1, 0), 1);
    EXPECT_EQ(store.make("modb_zeichnungstyp", CString("x"), 0), 1); // names ignore case; the type stays too
    EXPECT_EQ(store.getInt("MODB_ZEICHNUNGSTYP", 0, 0), 3);
    EXPECT_EQ(store.set("MODB_ZEICHNUNGSTYP", 2, 0), 1);
    EXPECT_EQ(store.getInt("MODB_ZEICHNUNGSTYP", 0, 0), 2);
    // make_set writes in either case, and its answer tells which one it was: 1 for a variable
    // already there, 2 for a new one.
    EXPECT_EQ(store.make_set("MODB_ZEICHNUNGSTYP", 4, 0), 1);
    EXPECT_EQ(store.make_set("MODB_LAST_ASSISTENT_PROFILE", CString("Profil"), 0), 2);
    EXPECT_EQ(store.getInt("MODB_ZEICHNUNGSTYP", 2, 0), 4);
    EXPECT_EQ(store.getString("MODB_LAST_ASSISTENT_PROFILE", 2), CString("Profil"));
    // The same holds in the memory scopes.
    EXPECT_EQ(store.make("FITWARNING", 1, 1), 2);
    EXPECT_EQ(store.make("FITWARNING", 0, 1), 1);
    EXPECT_EQ(store.getInt("FITWARNING", 1, -1), 1);
}

TEST_F(TorvekVarsTest, SaveTypeTwoFindsEachScopeAndCreatesInTheDrawing)
{
    TORVEKVARS store;
    ASSERT_EQ(store.make("FITWARNING", 1, 1), 2);
    ASSERT_EQ(store.make("FITKREUZTSTUECKE", 0, 3), 2);
    ASSERT_EQ(store.make("ZEICHNUNGSEINHEIT", 1.0, 0), 2);
    ASSERT_EQ(store.make("EINBAUART_CATALOGID", CString("Kat1"), 5), 2);
    EXPECT_EQ(store.getInt("FITWARNING", 2, -1), 1);
    EXPECT_EQ(store.getInt("FITKREUZTSTUECKE", 2, -1), 0);
    EXPECT_EQ(store.getDouble("ZEICHNUNGSEINHEIT", 2, -1.0), 1.0);
    // A name in two scopes: the drawing comes first.
    ASSERT_EQ(store.make("DOPPELT", 10, 3), 2);
    // The same name in another scope is a separate variable, so this make answers 2 and the 10
    // under save type 3 survives.
    ASSERT_EQ(store.make("DOPPELT", 20, 0), 2);
    EXPECT_EQ(store.getInt("DOPPELT", 2, -1), 20);
    EXPECT_EQ(store.getInt("DOPPELT", 3, -1), 10);
    // Setting with 2 changes the variable where it lives.
    EXPECT_EQ(store.set("FITWARNING", 0, 2), 1);
    EXPECT_EQ(store.getInt("FITWARNING", 1, -1), 0);
    // The default comes back, which shows that the set with 2 made no second FITWARNING in the
    // drawing.
    EXPECT_EQ(store.getInt("FITWARNING", 0, -1), -1);
    // ... and an undeclared name becomes a drawing variable.
    EXPECT_EQ(store.set("MASSSTAB", 50.0, 2), 1);
    EXPECT_EQ(store.getDouble("MASSSTAB", 0, -1.0), 50.0);
    // Scope 1 still lacks the name, so the new variable went to the drawing alone.
    EXPECT_EQ(store.getDouble("MASSSTAB", 1, -1.0), -1.0);
    // A concrete save type creates in its own scope.
    EXPECT_EQ(store.set("NEU_WERKZEUG", 7, 3), 1);
    EXPECT_EQ(store.getInt("NEU_WERKZEUG", 3, -1), 7);
    EXPECT_EQ(store.getInt("NEU_WERKZEUG", 0, -1), -1);
    // Written with 0, read with 0: a variable declared with 5.
    EXPECT_EQ(store.set("EINBAUART_CATALOGID", CString("Kat2"), 0, 0), 1);
    EXPECT_EQ(store.getString("EINBAUART_CATALOGID", 0), CString("Kat2"));
}

TEST_F(TorvekVarsTest, ObjectVariablesFollowTheirObject)
{
    const AcDbObjectId a = addLine();
    const AcDbObjectId b = addLine();
    // Taken before the reload, since the ids of a and b do not lead to the reloaded lines.
    const AcDbHandle handleA = a.handle();
    const AcDbHandle handleB = b.handle();
    {
        TORVEKVARS store;
        EXPECT_EQ(store.make("Marker", 1, 4, a), 2);
        EXPECT_EQ(store.make("Marker", 2, 4, b), 2);
        EXPECT_EQ(store.make_set("TVK_ATTR_DATA", CString("Baum:\n  Wert"), 4, b), 2);
        // The 9 is dropped because the line already has a Marker; the read after the reload still
        // finds 1.
        EXPECT_EQ(store.make("Marker", 9, 4, a), 1);
        // The drawing has no variable of that name, and a null id with 4 is the drawing.
        EXPECT_EQ(store.getInt("Marker", 0, -1), -1);
        EXPECT_EQ(store.make("Marker", 5, 4), 2);
        EXPECT_EQ(store.getInt("Marker", 0, -1), 5);
    }
    saveAndReload();
    TORVEKVARS store;
    const AcDbObjectId a2 = idOfHandle(handleA);
    const AcDbObjectId b2 = idOfHandle(handleB);
    int value = 0;
    EXPECT_TRUE(store.get("Marker", value, 4, a2));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(store.get("MARKER", value, 2, b2)); // save type 2 looks at the object first
    EXPECT_EQ(value, 2);
    // Without an object id the search passes over the Marker of both lines and finds the drawing's
    // 5.
    EXPECT_EQ(store.getInt("Marker", 2, -1), 5);
    CString tree;
    EXPECT_TRUE(store.get("TVK_ATTR_DATA", tree, 4, b2));
    EXPECT_EQ(tree, CString("Baum:\n  Wert"));
    // The first line has variables of its own but not this one, and nothing is borrowed from the
    // other line.
    EXPECT_FALSE(store.get("TVK_ATTR_DATA", tree, 4, a2));
}

TEST_F(TorvekVarsTest, IntegersOnAnOpenObject)
{
    const AcDbObjectId id = addLine();
    TORVEKVARS store;
    AcDbObject* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    // This form works on the object the caller holds open, so it needs neither an id nor a save
    // type.
    EXPECT_EQ(store.make("RedrawPump", 3, line), 2);
    EXPECT_EQ(store.make("RedrawPump", 4, line), 1);
    int value = 0;
    EXPECT_TRUE(store.get("RedrawPump", value, line));
    EXPECT_EQ(value, 3);
    line->close();
    // Once the line is closed, the form with save type 4 and the id finds the same variable.
    EXPECT_TRUE(store.get("RedrawPump", value, 4, id));
    EXPECT_EQ(value, 3);
    // Read-only, an object without variables cannot get its first one.
    const AcDbObjectId other = addLine();
    ASSERT_EQ(acdbOpenObject(line, other, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(store.make("RedrawPump", 1, line), 0);
    EXPECT_FALSE(store.get("RedrawPump", value, line));
    line->close();
}

TEST_F(TorvekVarsTest, ReadsAnswerDefaultsAndTypesMustFit)
{
    TORVEKVARS store;
    ASSERT_EQ(store.make("HK_BH", 500, 0), 2);
    ASSERT_EQ(store.make("HK_RAUMNR", CString("R 1.01"), 0), 2);
    EXPECT_EQ(store.getInt("FEHLT", 2, 2147483647), 2147483647);
    EXPECT_EQ(store.getDouble("FEHLT", 2, 1.5), 1.5);
    EXPECT_EQ(store.getString("FEHLT", 2, "vorgabe"), CString("vorgabe"));
    EXPECT_EQ(store.getDouble("HK_BH", 2, 0.0), 500.0); // an int reads as a real
    // A text does not turn into a number: the default is the answer, as for a missing name.
    EXPECT_EQ(store.getInt("HK_RAUMNR", 2, -1), -1);
    double d = 7.0;
    EXPECT_FALSE(store.get("HK_RAUMNR", d, 2));
    // A get that fails leaves the caller's variable as it was.
    EXPECT_EQ(d, 7.0);

    // Filled without a terminator, so the comparison below holds only if get writes one.
    char16_t buffer[5] = {u'x', u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(store.get("HK_RAUMNR", buffer, 5, 0));
    // Five places hold four characters and the terminator, so "R 1.01" is cut to "R 1." and the
    // call still answers TRUE. With a size of 0 not even the terminator fits, and it answers
    // FALSE.
    EXPECT_EQ(std::u16string(buffer), u"R 1.");
    EXPECT_FALSE(store.get("HK_RAUMNR", buffer, 0, 0));
}

TEST_F(TorvekVarsTest, FailuresAnswerZero)
{
    TORVEKVARS store;
    EXPECT_EQ(store.make("", 1, 0), 0);
    // Numbers outside the save types 0 to 5 are refused, here 7, -1 and 6.
    EXPECT_EQ(store.make("X", 1, 7), 0);
    EXPECT_EQ(store.set("X", 1, -1), 0);
    int value = 0;
    EXPECT_FALSE(store.get("X", value, 6));
    // Without a working database there is no drawing to keep variables in;
    // the memory scopes still work.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(store.make("X", 1, 0), 0);
    // Has to run before X is made in scope 1. As yet no scope has an X, so save type 2 would have
    // to create it in the drawing, and there is none; later it would find the X in scope 1.
    EXPECT_EQ(store.set("X", 1, 2), 0);
    EXPECT_EQ(store.make("X", 1, 1), 2);
    // The search passes over the absent drawing and reaches scope 1.
    EXPECT_EQ(store.getInt("X", 2, -1), 1);
    // A store fixed to its own database does not need the working one.
    TORVEKVARS own(db.get());
    EXPECT_EQ(own.make("Y", 1, 0), 2);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    // Both stores now work on the same drawing, so this one sees what the other wrote.
    EXPECT_EQ(store.getInt("Y", 0, -1), 1);
}

} // namespace
