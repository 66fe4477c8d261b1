// The attribute tree an object carries: written, merged and read back in
// the four kinds, units converted; attributes written into block attributes.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/HandleUtils.h"

namespace {

// Each test starts with one fresh line entity that carries no attributes. The tests address it by
// its handle string, as the interface takes handles and not object ids.
class AttributeTree : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        line = handleStringFromObjId(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    }
    // The three makers set only the value field of their kind. isNew decides whether
    // UpdateAttributeData may add a name that the tree lacks; WriteAttributes merges the record
    // either way.
    static tvkAttribute Text(const char* name, const char* text, bool isNew = true)
    {
        tvkAttribute r;
        r.name = CString(name);
        r.kind = tvkAttribute::kText;
        r.text = CString(text);
        r.isNew = isNew;
        return r;
    }
    // The unit is the one the value is given in, and a reader may ask for another. The precision
    // is the number of decimals used when the value is written as text into a block attribute.
    static tvkAttribute Real(const char* name, double value, int unit, int precision = 2, bool isNew = true)
    {
        tvkAttribute r;
        r.name = CString(name);
        r.kind = tvkAttribute::kReal;
        r.real = value;
        r.unit = unit;
        r.precision = precision;
        r.isNew = isNew;
        return r;
    }
    static tvkAttribute Int(const char* name, int value, bool isNew = true)
    {
        tvkAttribute r;
        r.name = CString(name);
        r.kind = tvkAttribute::kInteger;
        r.integer = value;
        r.isNew = isNew;
        return r;
    }
    static void Fill(CArray<tvkAttribute>& records, std::initializer_list<tvkAttribute> items)
    {
        // Cleared first, so one array can serve several steps of a test. An empty list therefore
        // leaves it empty.
        records.RemoveAll();
        for (const tvkAttribute& r : items) records.Add(r);
    }
    CString line;
};

TEST_F(AttributeTree, UpdateThenReadEveryKind)
{
    CArray<tvkAttribute> records;
    // Aktiv is stored as the integer 1 and read back below as a bool, since there is no separate
    // maker for flags.
    Fill(records, {Text("Typ", "Ventil"), Real("Laenge", 1.5, 1003), Int("DN", 25), Int("Aktiv", 1),
                   Text("Alt", "nicht neu", false)});
    ASSERT_TRUE(cad->UpdateAttributeData(0, line, records));

    CString text;
    int number = 0;
    bool flag = false;
    double real = 0.0;
    EXPECT_TRUE(cad->GetAttributeString(line, CString("Typ"), text));
    EXPECT_EQ(text, "Ventil");
    EXPECT_TRUE(cad->GetAttributeInt(line, CString("DN"), number));
    EXPECT_EQ(number, 25);
    EXPECT_TRUE(cad->GetAttributeBool(line, CString("Aktiv"), flag));
    EXPECT_TRUE(flag);
    // Stored as 1.5 in unit 1003, the value comes back as 1500 in 1001 (times 1000) and as 150 in
    // 1002 (times 100). Asked for in 22003 or 2001 it comes back unchanged.
    const struct {
        int unit;
        double expected;
    } units[] = {{1003, 1.5}, {1001, 1500.0}, {1002, 150.0}, {22003, 1.5}, {2001, 1.5}};
    for (const auto& u : units) {
        EXPECT_TRUE(cad->GetAttributeDouble(line, CString("Laenge"), real, u.unit));
        EXPECT_DOUBLE_EQ(real, u.expected) << u.unit;
    }
    EXPECT_FALSE(cad->GetAttributeString(line, CString("Alt"), text)) << "only new entries are added";
    EXPECT_FALSE(cad->GetAttributeInt(line, CString("Fehlt"), number));

    // A second update refreshes what is there and adds what is new.
    Fill(records, {Int("DN", 32, false), Text("Neu", "dazu"), Text("Unbekannt", "x", false)});
    ASSERT_TRUE(cad->UpdateAttributeData(0, line, records));
    EXPECT_TRUE(cad->GetAttributeInt(line, CString("DN"), number));
    EXPECT_EQ(number, 32);
    EXPECT_TRUE(cad->GetAttributeString(line, CString("Neu"), text));
    EXPECT_EQ(text, "dazu");
    // Typ was not in the second list, so an update leaves names it is not given as they are.
    EXPECT_TRUE(cad->GetAttributeString(line, CString("Typ"), text)) << "kept";
    EXPECT_FALSE(cad->GetAttributeString(line, CString("Unbekannt"), text));

    // Writing merges every record, new or not.
    Fill(records, {Text("Unbekannt", "jetzt", false), Real("Laenge", 2.0, 1003)});
    ASSERT_TRUE(cad->WriteAttributes(0, line, records, false));
    EXPECT_TRUE(cad->GetAttributeString(line, CString("Unbekannt"), text));
    EXPECT_EQ(text, "jetzt");
    // The rewritten value replaces the old one and is converted like it: 2.0 in 1003 reads as 2000
    // in 1001.
    EXPECT_TRUE(cad->GetAttributeDouble(line, CString("Laenge"), real, 1001));
    EXPECT_DOUBLE_EQ(real, 2000.0);
    EXPECT_TRUE(cad->GetAttributeInt(line, CString("DN"), number));
    EXPECT_EQ(number, 32);

    // With no records there is nothing to store, and both calls report this as false.
    Fill(records, {});
    EXPECT_FALSE(cad->UpdateAttributeData(0, line, records));
    EXPECT_FALSE(cad->WriteAttributes(0, line, records, false));
}

TEST_F(AttributeTree, StaleHandlesAndUnreadableTrees)
{
    CArray<tvkAttribute> records;
    Fill(records, {Text("Typ", "Zeichnung")});
    ASSERT_TRUE(cad->UpdateAttributeData(0, CString(), records)) << "an empty handle addresses the drawing";

    // The handle is taken while the entity still exists and the entity is then erased, so the
    // string is well formed but its object is gone.
    const CString stale = handleStringFromObjId(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0))));
    ASSERT_TRUE(cad->EraseEntity(stale));
    Fill(records, {Text("Typ", "kaputt")});
    CString text;
    // Three ways for a handle to fail: an erased object, a number no object has, and zero. None of
    // them may be taken for the empty handle, which means the drawing.
    for (const CString& handle : {stale, CString("FFFFFF"), CString("0")}) {
        EXPECT_FALSE(cad->UpdateAttributeData(0, handle, records)) << handle;
        EXPECT_FALSE(cad->WriteAttributes(0, handle, records, false)) << handle;
        EXPECT_FALSE(cad->WriteAttributes(0, handle, records, true)) << handle;
        EXPECT_FALSE(cad->GetAttributeString(handle, CString("Typ"), text)) << handle;
    }
    // The loop tried to write "kaputt" under the same name. Reading "Zeichnung" proves that no
    // failed handle fell back to the drawing.
    EXPECT_TRUE(cad->GetAttributeString(CString(), CString("Typ"), text));
    EXPECT_EQ(text, "Zeichnung") << "the drawing's tree is untouched";

    // A tree text that does not parse counts as missing.
    ASSERT_NE(cad->MakeSetEntityVarString(0, CString("TVK_ATTR_DATA"), CString("{{{ kein Baum"), kVarSaveObject, line), 0);
    EXPECT_FALSE(cad->GetAttributeString(line, CString("Typ"), text));
    Fill(records, {Text("Typ", "neu")});
    // The update does not fail on the unreadable text but starts a new tree, which takes the
    // record because it is marked as new.
    EXPECT_TRUE(cad->UpdateAttributeData(0, line, records));
    EXPECT_TRUE(cad->GetAttributeString(line, CString("Typ"), text));
    EXPECT_EQ(text, "neu");
}

TEST_F(AttributeTree, WritingIntoBlockAttributes)
{
    const CString ref = handleStringFromObjId(
        blockReference("S_415", AcGePoint3d(0, 0, 0), {{"D+N", "15"}, {"BEM", "alt"}, {"TVK_L", "0"}, {"X", "bleibt"}}));
    CArray<tvkAttribute> records;
    // The name dn finds the tag D+N, so case and the plus sign do not count in the match. In BEM
    // both "\r\n" and "\n" turn into a single space. Y has no matching tag and is passed over
    // without making the call fail.
    Fill(records, {Int("dn", 20), Text("bem", "zwei\r\nZeilen\nund mehr"), Real("TVK_L", 1.23456, 1003, 1),
                   Text("Y", "nirgends")});
    // The last argument selects the target: true writes into the attributes of the block
    // reference, false into the attribute tree.
    ASSERT_TRUE(cad->WriteAttributes(0, ref, records, true));
    CString text;
    const struct {
        const char16_t* tag;
        const char* text;
    } expected[] = {{u"D+N", "20"}, {u"BEM", "zwei Zeilen und mehr"}, {u"TVK_L", "1.23456"}, {u"X", "bleibt"}};
    for (const auto& e : expected) {
        EXPECT_TRUE(cad->GetAttributeText(ref, e.tag, text));
        EXPECT_EQ(text, e.text) << CString(e.tag);
    }
    // With precision 1 the value 1.23456 becomes "1.2" in BEM, while TVK_L above kept all its
    // digits at the same precision.
    Fill(records, {Real("BEM", 1.23456, 1003, 1)});
    ASSERT_TRUE(cad->WriteAttributes(0, ref, records, true));
    EXPECT_TRUE(cad->GetAttributeText(ref, u"BEM", text));
    EXPECT_EQ(text, "1.2") << "rounded to its precision";
    EXPECT_FALSE(cad->WriteAttributes(0, line, records, true)) << "no block reference";
}

} // namespace
