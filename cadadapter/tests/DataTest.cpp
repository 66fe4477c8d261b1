// Application names, extended data, object records, the keys of the
// "Torvek" dictionary and block attributes through the adapter.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <vector>

namespace {

using Data = AdapterTest;

CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }

// Builds a list from a chain and frees the chain.
ResultBufferList ListOf(resbuf* chain)
{
    // The list has to be built before the chain is released, because the constructor reads the
    // chain's items. Callers can therefore pass the result of acutBuildList straight in and need
    // not keep a pointer to free.
    ResultBufferList list(chain);
    acutRelRb(chain);
    return list;
}

// The second name differs from the first in letter case alone, so its refusal shows that names are
// compared without regard to case. A null name and an empty one are refused in the same way, by
// the return value.
TEST_F(Data, RegisterApplicationOnlyOnce)
{
    EXPECT_TRUE(cad->RegisterApplication(u"TVK_TEST"));
    EXPECT_FALSE(cad->RegisterApplication(u"tvk_test")) << "registered already";
    EXPECT_FALSE(cad->RegisterApplication(nullptr));
    EXPECT_FALSE(cad->RegisterApplication(u""));
}

TEST_F(Data, ExtendedDataRoundTripAndRefusals)
{
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    ASSERT_TRUE(cad->RegisterApplication(u"TVK_TEST"));
    // The 1001 item has to name a registered application, and the closing 0 ends the argument list
    // of acutBuildList. That leaves four items: name, string, 16-bit integer and real.
    const ResultBufferList items =
        ListOf(acutBuildList(1001, u"TVK_TEST", 1000, u"Vorlauf", 1070, 3, 1040, 2.5, 0));
    EXPECT_TRUE(cad->SetXData(line, items));

    ResultBufferList back;
    ASSERT_TRUE(cad->GetXData(line, back, u"TVK_TEST"));
    // The count includes the 1001 item, so the string is the second item and is reached through
    // First()->rbnext.
    ASSERT_EQ(back.Count(), 4);
    EXPECT_EQ(CString(back.First()->rbnext->resval.rstring), "Vorlauf");
    EXPECT_EQ(back.First()->rbnext->rbnext->resval.rint, 3);
    EXPECT_DOUBLE_EQ(back.Last()->resval.rreal, 2.5);
    EXPECT_TRUE(cad->GetXData(line, back, nullptr)) << "all applications";
    EXPECT_EQ(back.Count(), 4);

    // Refused lists leave the extended data as it was.
    EXPECT_FALSE(cad->SetXData(line, ResultBufferList())) << "empty list";
    // This application name is well formed but was not registered in this drawing, which is reason
    // enough for refusal.
    EXPECT_FALSE(cad->SetXData(line, ListOf(acutBuildList(1001, u"UNBEKANNT", 1000, u"x", 0))));
    const double origin[3] = {0.0, 0.0, 0.0};
    EXPECT_FALSE(cad->SetXData(line, ListOf(acutBuildList(1001, u"TVK_TEST", 10, origin, 0))))
        << "no extended-data group";
    EXPECT_FALSE(cad->SetXData(CString("FFFFFF"), items));
    // Reading again after the refusals shows that none of them cleared or replaced the four items
    // written first.
    ASSERT_TRUE(cad->GetXData(line, back, u"TVK_TEST"));
    EXPECT_EQ(back.Count(), 4);

    // The list still holds four items from the read before. A failed read empties it, so a caller
    // cannot mistake old items for an answer.
    EXPECT_FALSE(cad->GetXData(line, back, u"ANDERE"));
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_FALSE(cad->GetXData(line, back, u"")) << "an empty name is no application";
    EXPECT_FALSE(cad->GetXData(CString("0"), back, nullptr));
}

// Puts an xrecord with the items into the object's own dictionary.
void AddObjectRecord(AcDbObjectId objectId, const ACHAR* key, resbuf* items)
{
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, objectId, AcDb::kForWrite), Acad::eOk);
    // The second call for the same object meets a dictionary that is already there. The result is
    // not looked at, since the id read next is the one that counts in both cases.
    object->createExtensionDictionary();
    const AcDbObjectId extId = object->extensionDictionary();
    object->close();
    AcDbDictionary* ext = nullptr;
    ASSERT_EQ(acdbOpenObject(ext, extId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId ownId;
    // The first record for an object creates the inner dictionary. Later ones take this lookup's
    // id and add their key beside the earlier records.
    if (ext->getAt(u"TorvekObjectDict", ownId) != Acad::eOk) {
        auto* own = new AcDbDictionary;
        ext->setAt(u"TorvekObjectDict", own, ownId);
        // The new dictionary is open after setAt and must be closed here, because it is opened
        // again for write through its id below.
        own->close();
    }
    ext->close();
    AcDbDictionary* own = nullptr;
    ASSERT_EQ(acdbOpenObject(own, ownId, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord;
    record->setFromRbChain(*items);
    AcDbObjectId recordId;
    own->setAt(key, record, recordId);
    record->close();
    own->close();
    // The record has taken its items from the chain by now, so the chain can go. The function thus
    // takes over the chain, and callers pass acutBuildList results directly.
    acutRelRb(items);
}

// A record is accepted when its first item is the 90 integer, which becomes the kind. MIT starts
// with 90 and 17, so it yields kind 17 and leaves the text and the real. OHNE holds the same 90
// item in second place and is refused.
TEST_F(Data, ObjectRecordsNeedTheirKindFirst)
{
    const AcDbObjectId lineId = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AddObjectRecord(lineId, u"MIT", acutBuildList(90, 17, 1, u"Text", 40, 1.5, 0));
    AddObjectRecord(lineId, u"OHNE", acutBuildList(1, u"Text", 90, 17, 0));

    ResultBufferList items;
    int kind = 0;
    ASSERT_TRUE(cad->GetObjectRecord(Handle(lineId), CString("MIT"), items, kind));
    EXPECT_EQ(kind, 17);
    ASSERT_EQ(items.Count(), 2) << "the kind item is taken off";
    // The list comes back positioned on its first remaining item, so a caller can read on from
    // Current() without rewinding.
    EXPECT_EQ(items.Current(), items.First());
    EXPECT_EQ(CString(items.First()->resval.rstring), "Text");

    // The marker value -1 shows that a refused read leaves the kind as it was, while the item list
    // is emptied.
    kind = -1;
    EXPECT_FALSE(cad->GetObjectRecord(Handle(lineId), CString("OHNE"), items, kind));
    EXPECT_TRUE(items.IsEmpty());
    EXPECT_EQ(kind, -1);
    EXPECT_FALSE(cad->GetObjectRecord(Handle(lineId), CString("FEHLT"), items, kind));
    const CString bare = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0))));
    EXPECT_FALSE(cad->GetObjectRecord(bare, CString("MIT"), items, kind)) << "no extension dictionary";
    EXPECT_FALSE(cad->GetObjectRecord(CString("FFFFFF"), CString("MIT"), items, kind));
}

std::vector<CString> Keys(const CStringList& list)
{
    std::vector<CString> out;
    // GetNext returns the entry at pos and moves pos on. It becomes null after the last entry,
    // which ends the loop, and an empty list is not entered at all.
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

TEST_F(Data, DictionaryKeysSortByLeadingNumberThenText)
{
    CStringList keys;
    EXPECT_EQ(cad->GetDictionaryKeys(CString("NET*"), keys), 0) << "no \"Torvek\" dictionary yet";
    TORVEKVARS vars(db.get());
    // The names are made in an order that is neither the numeric nor the textual one, so the
    // sorted result cannot come from the order of creation. ANDERS is there to be filtered out.
    for (const char* name : {"NET10", "NET9", "NET9A", "NETX", "ANDERS"})
        ASSERT_EQ(vars.make(CString(name), 1, kVarSaveDrawing), 2);
    // This leftover entry must be gone afterwards, as the keys are compared as a whole with the
    // four expected ones.
    keys.AddTail(CString("alt"));
    EXPECT_EQ(cad->GetDictionaryKeys(CString("NET*"), keys), 4);
    // The part before the star is cut off, leaving 10, 9, 9A and X. X has no leading number and
    // comes first, 9 precedes 9A by text, and 10 follows both because numbers compare by value.
    EXPECT_EQ(Keys(keys), (std::vector<CString>{"X", "9", "9A", "10"}));
    EXPECT_EQ(cad->GetDictionaryKeys(CString("net1*"), keys), 1) << "letter case ignored";
    // The pattern's fixed part is four characters long here, so NET10 is cut down to 0.
    EXPECT_EQ(Keys(keys), (std::vector<CString>{"0"}));
    EXPECT_EQ(cad->GetDictionaryKeys(CString(), keys), 0) << "an empty pattern matches no name";
}

TEST_F(Data, BlockAttributeTexts)
{
    // Two tags differ in letter case alone, so a lookup that ignored case would find Ventil where
    // zwei is expected.
    const CString ref = Handle(blockReference("H_701", AcGePoint3d(5, 5, 0), {{"D+N", "20"}, {"Typ", "Ventil"}, {"TYP", "zwei"}}));
    CString text("alt");
    EXPECT_TRUE(cad->GetAttributeText(ref, u"TYP", text));
    EXPECT_EQ(text, "zwei") << "tags compare exactly";
    EXPECT_FALSE(cad->GetAttributeText(ref, u"FEHLT", text));
    // A tag that is not found empties the text, so the value read before does not linger.
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(cad->GetAttributeText(ref, nullptr, text));

    EXPECT_TRUE(cad->SetAttributeText(ref, u"Typ", u"Schieber"));
    EXPECT_TRUE(cad->GetAttributeText(ref, u"Typ", text));
    EXPECT_EQ(text, "Schieber");
    EXPECT_FALSE(cad->SetAttributeText(ref, u"FEHLT", u"x"));
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    EXPECT_FALSE(cad->SetAttributeText(line, u"Typ", u"x")) << "no block reference";

    CArray<tvkAttribute> attributes;
    ASSERT_TRUE(cad->GetBlockAttributes(ref, attributes));
    ASSERT_EQ(attributes.GetSize(), 3);
    // Here the tag D+N comes back as DN, so this name cannot be used for a lookup by exact tag.
    EXPECT_EQ(attributes[0].name, "DN") << "plus signs removed";
    EXPECT_EQ(attributes[0].text, "20");
    EXPECT_EQ(attributes[0].kind, tvkAttribute::kText);
    EXPECT_EQ(attributes[1].text, "Schieber");
    EXPECT_FALSE(cad->GetBlockAttributes(line, attributes));
    // The array held three entries from the call before. A line has no attributes to give, and the
    // failed call clears them.
    EXPECT_EQ(attributes.GetSize(), 0);

    double value = 0.0;
    EXPECT_FALSE(cad->GetDynamicBlockProperty(ref, CString("Länge"), value));
}

} // namespace
