// The database's bookkeeping: handles, ids, the default drawing, symbol
// tables and dictionaries.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/arx/ArxText.h"

#include <set>

namespace {

// Puts handles, ids, symbol tables and dictionaries through their normal use and through calls
// they must refuse, comparing the returned status as well as the result. The fixture tests start
// from a new database that already holds its standard records, so the expected name lists contain
// entries such as "0" or "ACAD_GROUP" beside those a test adds. Objects reached through a table
// getter, acdbOpenObject or an append must be closed again before TearDown counts the open ones. A
// record that a table refuses stays with the test, which deletes it.
std::u16string handleText(AcDbObjectId id)
{
    // A 64-bit handle takes at most sixteen hex digits, and the terminator makes seventeen.
    ACHAR buf[17];
    id.handle().getIntoAsciiBuffer(buf);
    return buf;
}

} // namespace

TEST(AcDbHandleText, UpperCaseHexWithoutLeadingZerosAndZeroForNone)
{
    struct Case {
        Adesk::UInt64 value;
        const char16_t* text;
    } cases[] = {{0, u"0"}, {1, u"1"}, {0xabc, u"ABC"}, {0x100, u"100"}, {0xFFFFFFFFFFFFFFFFull, u"FFFFFFFFFFFFFFFF"}};
    for (const Case& c : cases) {
        ACHAR buf[17];
        EXPECT_TRUE(AcDbHandle(c.value).getIntoAsciiBuffer(buf));
        EXPECT_EQ(std::u16string(buf), c.text);
        // The same text read back must give the value again: 0xabc is written as "ABC", which
        // parses to 0xabc.
        EXPECT_EQ(AcDbHandle(c.text).value(), c.value);
    }
    // 0x1234 needs four digits and a terminator, five characters in all; with room for three the
    // call reports failure.
    ACHAR small[3];
    EXPECT_FALSE(AcDbHandle(0x1234).getIntoAsciiBuffer(small, 3));
    // One bad digit voids the whole text; the valid "12" before it is not used.
    EXPECT_TRUE(AcDbHandle(u"12G").isNull());
    EXPECT_TRUE(AcDbHandle(u"11112222333344445").isNull()); // 17 digits
}

TEST_F(ArxDbTest, DefaultDrawingHasTheStandardRecords)
{
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt), Acad::eOk);
    EXPECT_TRUE(bt->has(u"*Model_Space"));
    EXPECT_TRUE(bt->has(u"*MODEL_SPACE")); // names ignore case
    EXPECT_TRUE(bt->has(u"*Paper_Space"));
    AcDbObjectId ms;
    // The lookup by name and the database's own accessor must lead to the same record.
    EXPECT_EQ(bt->getAt(ACDB_MODEL_SPACE, ms), Acad::eOk);
    EXPECT_EQ(ms, db->modelSpaceId());
    bt->close();

    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt), Acad::eOk);
    EXPECT_TRUE(lt->has(u"0"));
    lt->close();
    EXPECT_EQ(db->clayer(), db->layerZero());
    EXPECT_EQ(db->insunits(), AcDb::kUnitsMillimeters);
    EXPECT_FALSE(db->namedObjectsDictionaryId().isNull());
}

TEST_F(ArxDbTest, HandlesAreUniqueIncreasingAndNeverReused)
{
    std::set<Adesk::UInt64> seen;
    AcDbObjectId last;
    for (int i = 0; i < 50; ++i) {
        last = append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
        // The second member of insert's result is false when the value was already in the set, so
        // a repeated handle fails here.
        EXPECT_TRUE(seen.insert(last.handle().value()).second);
    }
    // Read before the erase, so that the object appended afterwards can be measured against it.
    const Adesk::UInt64 seed = db->handseed().value();
    EXPECT_GT(seed, last.handle().value());
    // Erasing keeps the handle taken; the next object gets a new one.
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, last, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eOk);
    obj->close();
    const AcDbObjectId next = append(new AcDbLine());
    EXPECT_FALSE(seen.count(next.handle().value()));
    EXPECT_GE(next.handle().value(), seed);

    AcDbObjectId found;
    // The lookup by handle still finds an erased object and returns its old id; the erased state
    // shows only on the id. A handle that was never given out yields eUnknownHandle instead.
    EXPECT_EQ(db->getAcDbObjectId(found, false, last.handle()), Acad::eOk);
    EXPECT_EQ(found, last);
    EXPECT_TRUE(found.isErased());
    EXPECT_EQ(db->getAcDbObjectId(found, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
    // A seed of 1 lies below handles already given out, and accepting it would let them be issued
    // a second time.
    EXPECT_EQ(db->setHandseed(AcDbHandle(1)), Acad::eHandleInUse);
}

TEST_F(ArxDbTest, IdsAnswerNullValidErased)
{
    AcDbObjectId none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.isValid());
    // A null id has no object to ask, yet its handle can be read and prints as zero.
    EXPECT_EQ(handleText(none), u"0");
    const AcDbObjectId id = append(new AcDbLine());
    EXPECT_TRUE(id.isValid());
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(id.database(), db.get());
    EXPECT_EQ(id.objectClass(), AcDbLine::desc());
    EXPECT_EQ(AcDbHandle(handleText(id).c_str()), id.handle());
}

TEST_F(ArxDbTest, SymbolTableAddRefusesDuplicatesAndBadNames)
{
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* a = new AcDbLayerTableRecord;
    EXPECT_EQ(a->setName(u"Rohre"), Acad::eOk);
    AcDbObjectId aId;
    EXPECT_EQ(lt->add(aId, a), Acad::eOk);
    // "Rohre" stays in the table, which is what makes "ROHRE" a duplicate in the first case below.
    a->close();

    struct Case {
        const char16_t* name;
        Acad::ErrorStatus expected;
    } cases[] = {{u"ROHRE", Acad::eDuplicateRecordName},
                 {u"", Acad::eInvalidSymbolTableName},
                 {u"a<b", Acad::eInvalidSymbolTableName},
                 {u"*star", Acad::eInvalidSymbolTableName},
                 {u"Heizkörper äöü", Acad::eOk}};
    for (const Case& c : cases) {
        auto* rec = new AcDbLayerTableRecord;
        // The refusal tested is the one from add, so the name is put on the record beforehand and
        // only the status of add is compared.
        rec->setNameInternal(c.name);
        const Acad::ErrorStatus es = lt->add(rec);
        EXPECT_EQ(es, c.expected) << arxToUtf8(c.name);
        // An accepted record belongs to the drawing and only needs closing; a refused one has no
        // other owner and must be deleted.
        if (es == Acad::eOk) rec->close();
        else delete rec;
    }
    lt->close();

    // Without a write open the table takes nothing.
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForRead), Acad::eOk);
    auto* late = new AcDbLayerTableRecord;
    late->setNameInternal(u"Spaet");
    // The name is valid and not yet taken, so the open mode is the only ground for refusal.
    EXPECT_EQ(lt->add(late), Acad::eNotOpenForWrite);
    delete late;
    AcDbLayerTableIterator* it = nullptr;
    lt->newIterator(it);
    std::vector<std::u16string> names;
    for (; !it->done(); it->step()) {
        AcDbLayerTableRecord* rec = nullptr;
        ASSERT_EQ(it->getRecord(rec), Acad::eOk);
        names.push_back(rec->name());
        // getRecord opens the record it returns, so each step has to close it before moving on.
        rec->close();
    }
    delete it;
    lt->close();
    // Records come in the order they were added, not sorted: "Rohre" stands before "Heizkörper
    // äöü". The refused names left no trace.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"0", u"Rohre", u"Heizkörper äöü"}));
}

TEST_F(ArxDbTest, DictionariesKeepEntriesByNameInNameOrder)
{
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    // Added out of name order and in mixed case, so the walk at the end can show the sorting.
    for (const char16_t* key : {u"Torvek", u"Alpha", u"beta"}) {
        auto* rec = new AcDbXrecord;
        AcDbObjectId id;
        ASSERT_EQ(nod->setAt(key, rec, id), Acad::eOk);
        EXPECT_EQ(rec->ownerId(), nod->objectId());
        rec->close();
    }
    EXPECT_TRUE(nod->has(u"TORVEK"));
    AcDbObjectId removed;
    EXPECT_EQ(nod->remove(u"alpha", removed), Acad::eOk);
    // The first remove matched "Alpha" despite the different case, so nothing is left for the
    // second to find.
    EXPECT_EQ(nod->remove(u"alpha"), Acad::eKeyNotFound);
    std::vector<std::u16string> names;
    AcDbDictionaryIterator* it = nod->newIterator();
    for (; !it->done(); it->next()) names.push_back(it->name());
    delete it;
    nod->close();
    // Sorting ignores case: by character code the capital T of "Torvek" would come before the
    // small b of "beta". The two ACAD entries come with the new drawing.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"ACAD_GROUP", u"ACAD_LAYOUT", u"beta", u"Torvek"}));
}

TEST_F(ArxDbTest, ExtensionDictionaryNeedsWriteAndIsCreatedOnce)
{
    const AcDbObjectId id = append(new AcDbLine());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(obj->createExtensionDictionary(), Acad::eNotOpenForWrite);
    // Turns the read open into a write open on the same pointer, so the call refused above can be
    // repeated on the same object.
    ASSERT_EQ(obj->upgradeOpen(), Acad::eOk);
    EXPECT_EQ(obj->createExtensionDictionary(), Acad::eOk);
    // A second call reports that the dictionary exists; the id read next therefore belongs to the
    // one made by the first call.
    EXPECT_EQ(obj->createExtensionDictionary(), Acad::eAlreadyInDb);
    const AcDbObjectId ext = obj->extensionDictionary();
    obj->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, ext, AcDb::kForRead), Acad::eOk);
    // The dictionary is owned by the line it extends, not by the named objects dictionary.
    EXPECT_EQ(dict->ownerId(), id);
    dict->close();
}
