// Extended data: per application, replaced application by application,
// every value type, binary chunks of at most 127 bytes.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/ResBuf.h"

#include <cstring>

namespace {

int chainLength(const resbuf* rb)
{
    int n = 0;
    for (; rb; rb = rb->rbnext) ++n;
    return n;
}

} // namespace

// Both application names are registered before any test body runs, because setXData refuses a name
// that is not. The helpers open the line anew by its id for each call, so a test reads back what
// the object kept and not its own chain.
class XDataTest : public ArxDbTest {
protected:
    void SetUp() override
    {
        ArxDbTest::SetUp();
        registerApp(u"TVK_TW_BT");
        registerApp(u"TORVEK");
        id = append(new AcDbLine());
    }
    // Takes over `chain` and releases it whether setXData accepts or refuses it, so a test can
    // pass the result of acutBuildList straight in and must not touch it afterwards.
    Acad::ErrorStatus set(resbuf* chain)
    {
        AcDbObject* obj = nullptr;
        EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
        const Acad::ErrorStatus es = obj->setXData(chain);
        obj->close();
        acutRelRb(chain);
        return es;
    }
    // The caller releases the returned chain with acutRelRb. A null `app` asks for the records of
    // all applications in one chain.
    resbuf* get(const ACHAR* app)
    {
        AcDbObject* obj = nullptr;
        EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
        resbuf* rb = obj->xData(app);
        obj->close();
        return rb;
    }
    AcDbObjectId id;
};

TEST_F(XDataTest, EveryValueTypeComesBackAsGiven)
{
    const ads_point pt = {1.5, -2.25, 3.0};
    char bytes[127];
    // The first byte is 0 and the values wrap past 255 (126 * 3 = 378 is stored as 122), so a copy
    // that stopped at a terminator would fail the memcmp below.
    for (int i = 0; i < 127; ++i) bytes[i] = static_cast<char>(i * 3);
    ads_binary bin{127, bytes};
    // Eleven pairs of group code and value give the eleven nodes counted below; the final 0 only
    // ends the argument list.
    ASSERT_EQ(set(acutBuildList(1001, u"TVK_TW_BT", 1000, u"Größe ä", 1002, u"{", 1070, 42, 1071,
                                static_cast<Adesk::Int32>(-123456), 1040, 0.1, 1010, pt, 1004, &bin, 1005, u"1A",
                                1003, u"0", 1002, u"}", 0)),
              Acad::eOk);
    resbuf* rb = get(u"TVK_TW_BT");
    ASSERT_NE(rb, nullptr);
    ASSERT_EQ(chainLength(rb), 11);
    resbuf* p = rb;
    EXPECT_EQ(p->restype, 1001);
    EXPECT_EQ(std::u16string(p->resval.rstring), u"TVK_TW_BT");
    p = p->rbnext;
    EXPECT_EQ(std::u16string(p->resval.rstring), u"Größe ä");
    // Two steps, to pass over the opening brace (1002).
    p = p->rbnext->rbnext;
    EXPECT_EQ(p->resval.rint, 42);
    p = p->rbnext;
    EXPECT_EQ(p->resval.rlong, -123456);
    p = p->rbnext;
    // Compared exactly: the double has to come back without any rounding.
    EXPECT_EQ(p->resval.rreal, 0.1);
    p = p->rbnext;
    EXPECT_EQ(p->resval.rpoint[1], -2.25);
    p = p->rbnext;
    EXPECT_EQ(p->resval.rbinary.clen, 127);
    EXPECT_EQ(std::memcmp(p->resval.rbinary.buf, bytes, 127), 0);
    acutRelRb(rb);
}

TEST_F(XDataTest, BinaryChunksAboveLimitAreRefusedAndNothingChanges)
{
    ASSERT_EQ(set(acutBuildList(1001, u"TORVEK", 1070, 1, 0)), Acad::eOk);
    struct Case {
        short length;
        Acad::ErrorStatus expected;
    } cases[] = {{1, Acad::eOk}, {127, Acad::eOk}, {128, Acad::eInvalidInput}, {255, Acad::eInvalidInput}};
    // The order of the cases matters. The 127-byte chunk is stored just before the two refused
    // ones, so finding a 1004 node after a refusal shows that the old record survived; the record
    // set up before the loop holds a 1070 instead.
    for (const Case& c : cases) {
        std::vector<char> data(static_cast<std::size_t>(c.length), 'x');
        ads_binary bin{c.length, data.data()};
        EXPECT_EQ(set(acutBuildList(1001, u"TORVEK", 1004, &bin, 0)), c.expected) << c.length;
        resbuf* rb = get(u"TORVEK");
        ASSERT_NE(rb, nullptr);
        ASSERT_NE(rb->rbnext, nullptr);
        if (c.expected == Acad::eOk) EXPECT_EQ(rb->rbnext->resval.rbinary.clen, c.length);
        else EXPECT_EQ(rb->rbnext->restype, 1004) << "the accepted chunk before stays";
        acutRelRb(rb);
    }
}

TEST_F(XDataTest, SetReplacesOnlyTheNamedApplication)
{
    // One chain may carry several applications, each 1001 starting a new record.
    ASSERT_EQ(set(acutBuildList(1001, u"TVK_TW_BT", 1000, u"a", 1001, u"TORVEK", 1000, u"b", 0)), Acad::eOk);
    ASSERT_EQ(set(acutBuildList(1001, u"TORVEK", 1000, u"c", 1070, 7, 0)), Acad::eOk);
    resbuf* a = get(u"TVK_TW_BT");
    ASSERT_EQ(chainLength(a), 2);
    EXPECT_EQ(std::u16string(a->rbnext->resval.rstring), u"a");
    acutRelRb(a);
    // The name was registered in capitals, so this also shows that the lookup ignores letter case.
    resbuf* b = get(u"torvek");
    ASSERT_EQ(chainLength(b), 3);
    EXPECT_EQ(std::u16string(b->rbnext->resval.rstring), u"c");
    acutRelRb(b);
    // Two nodes of the first application and three of the second.
    resbuf* all = get(nullptr);
    EXPECT_EQ(chainLength(all), 5);
    acutRelRb(all);
    // An application name alone removes its record.
    ASSERT_EQ(set(acutBuildList(1001, u"TVK_TW_BT", 0)), Acad::eOk);
    EXPECT_EQ(get(u"TVK_TW_BT"), nullptr);
}

TEST_F(XDataTest, UnregisteredApplicationsAndStrayGroupsAreRefused)
{
    EXPECT_EQ(set(acutBuildList(1001, u"NOT_THERE", 1000, u"x", 0)), Acad::eRegappIdNotFound);
    EXPECT_EQ(set(acutBuildList(1000, u"no app first", 0)), Acad::eInvalidInput);
    EXPECT_EQ(set(acutBuildList(1001, u"TORVEK", 8, u"layer group", 0)), Acad::eInvalidInput);
    // Nothing was stored by the three refused chains, not even by the last, which starts with a
    // registered name.
    EXPECT_EQ(get(nullptr), nullptr);
}
