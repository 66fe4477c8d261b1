/*
 * Checks that extended entity data survives being written to a line, read back as a tree or text,
 * and carried to another entity or through a saved drawing. The tests put lines into the fixture's
 * drawing, write records with XData::SetXData as a resbuf chain or as text, and inspect what
 * XData::SaveToNode returns. In the tree each application is a child of the root, and each of its
 * values is a leaf named by its group code.
 */
#include "platform/cadkit/XData.h"

#include "platform/arx/AcDbLine.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <memory>

namespace {

class XDataTest : public DrawingTest {
protected:
    AcDbObjectId addLine() { return InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))); }
    // The caller owns the node SaveToNode returns, so the unique_ptr frees it. Without extended
    // data it is null and the text stays empty; two such texts compare equal, so check for
    // emptiness before relying on a comparison.
    static CString textOf(AcDbObjectId id)
    {
        std::unique_ptr<CNode> node(XData::SaveToNode(id));
        CString text;
        if (node) node->WriteToString(text, false, false, false, 0, u':');
        return text;
    }
};

// The text form of one application's record with the leaves given.
CString recordText(const char* app, std::initializer_list<std::pair<const char*, const char*>> leaves)
{
    CNode root("XData");
    CNode* node = root.AddChild(app);
    for (const auto& [name, value] : leaves) node->AddLeaf(name, CString(value));
    CString text;
    // Must use the same arguments as textOf, so that built and read texts share one format.
    root.WriteToString(text, false, false, false, 0, u':');
    return text;
}

// The caller owns the chain and frees it with acutRelRb. The 1001 entry has to come first, because
// it names the application that the following values belong to.
resbuf* labelRecord(const char* app, int kind)
{
    RESBUFCLASS chain;
    chain.Add(1001, app);
    chain.Add(1071, kind);
    // The colon is also the character passed to WriteToString, and the line break could split a
    // line of text; both must come back unchanged.
    chain.Add(1000, "Text: mit\nUmbruch");
    chain.Add(1040, 0.1);
    chain.Add(1070, -3);
    chain.Add(1010, AcGePoint3d(1.5, -2.25, 1e-9));
    chain.Add(1005, "2F");
    return chain.Detach();
}

TEST_F(XDataTest, TheTextFormCarriesEveryValueToAnotherEntity)
{
    const AcDbObjectId a = addLine();
    const AcDbObjectId b = addLine();
    resbuf* record = labelRecord("TVK_TW_BT", 1);
    ASSERT_TRUE(XData::SetXData(a, record)); // the application is registered on the way
    acutRelRb(record);
    const CString text = textOf(a);
    ASSERT_FALSE(text.IsEmpty());
    ASSERT_TRUE(XData::SetXData(b, text));
    EXPECT_EQ(textOf(b), text);

    std::unique_ptr<CNode> node(XData::SaveToNode(b));
    ASSERT_NE(node, nullptr);
    const CNode* app = node->FindChild("TVK_TW_BT");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetStrValue("1000"), CString("Text: mit\nUmbruch"));
    EXPECT_EQ(app->GetDblValue("1040"), 0.1);
    EXPECT_EQ(app->GetIntValue("1070"), -3);
    // A point is a single leaf with its coordinates joined by colons. 1e-9 appears with 17
    // significant digits, enough to read back exactly the same double.
    EXPECT_EQ(app->GetStrValue("1010"), CString("1.5:-2.25:1.0000000000000001e-09"));
    EXPECT_EQ(app->GetStrValue("1005"), CString("2F"));
}

TEST_F(XDataTest, OnlyTheNamedApplicationsAreReplaced)
{
    const AcDbObjectId a = addLine();
    resbuf* first = labelRecord("TVK_AW_BT", 1);
    resbuf* second = labelRecord("TVK_GAS_BT", 3);
    ASSERT_TRUE(XData::SetXData(a, first));
    ASSERT_TRUE(XData::SetXData(a, second));
    acutRelRb(first);
    acutRelRb(second);
    // The text names one application only, so its six values give way to one, while the other
    // application keeps its six.
    ASSERT_TRUE(XData::SetXData(a, recordText("TVK_GAS_BT", {{"1071", "5"}})));
    std::unique_ptr<CNode> node(XData::SaveToNode(a));
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetChildCount(), 2);
    EXPECT_EQ(node->FindChild("TVK_AW_BT")->GetLeafCount(), 6);
    EXPECT_EQ(node->FindChild("TVK_GAS_BT")->GetLeafCount(), 1);
    EXPECT_EQ(node->FindChild("TVK_GAS_BT")->GetIntValue("1071"), 5);
}

TEST_F(XDataTest, TextsThatAreNoRecordChangeNothing)
{
    const AcDbObjectId a = addLine();
    // A valid record is stored first, so the comparison at the end can show that a refused text
    // neither erased nor altered it.
    ASSERT_TRUE(XData::SetXData(a, recordText("TORVEK", {{"1000", "x"}})));
    const CString before = textOf(a);
    CString noApplication;
    CNode("XData").WriteToString(noApplication, false, false, false, 0, u':');
    const CString refused[] = {
        CString(),                                // nothing
        CString("kein Baum \""),                  // not a tree
        noApplication,                            // no application
        recordText("TORVEK", {{"abc", "1"}}),     // a leaf that is no group code
        recordText("TORVEK", {{"10", "1:2:3"}}),  // not an extended-data group
        recordText("TORVEK", {{"1070", "zwei"}}), // no number
        recordText("TORVEK", {{"1010", "1:2"}}),  // a point needs three values
        recordText("TORVEK", {{"1004", "XYZ"}}),  // no hexadecimal bytes
    };
    for (const CString& text : refused) EXPECT_FALSE(XData::SetXData(a, text)) << text;
    EXPECT_EQ(textOf(a), before);
    EXPECT_EQ(XData::SaveToNode(addLine()), nullptr); // no extended data at all
    // The text itself is valid here, so only the null id can cause the refusal.
    EXPECT_FALSE(XData::SetXData(AcDbObjectId::kNull, before));
}

TEST_F(XDataTest, ExtendedDataSurvivesTheDrawingFile)
{
    const AcDbObjectId a = addLine();
    // Object ids do not outlast the reload, but the handle is saved with the drawing and finds the
    // line again.
    const AcDbHandle handle = a.handle();
    ASSERT_TRUE(XData::SetXData(a, recordText("TORVEK_DRE", {{"1000", "Ä ö"}, {"1004", "00FF10"}, {"1071", "-7"}})));
    const CString before = textOf(a);
    saveAndReload();
    AcDbObjectId back;
    ASSERT_EQ(db->getAcDbObjectId(back, false, handle), Acad::eOk);
    EXPECT_EQ(textOf(back), before);
}

} // namespace
