// A symbol's extended data through the real drinking-water net object: the
// net's record is written once, an existing one is kept, a stale entity is
// refused, and the record survives the drawing file.

#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/ObjectHandles.h"
#include "platform/cadkit/tests/DrawingFixture.h"
#include "scheme/model/module/tests/SchemeMemory.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/XData.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/tests/TestDrawingCad.h"

#include <QDir>

#include <cstdlib>

namespace {

// Runs UpdateSymbolXData against a real net object and line entities of a test drawing, then
// compares the tree kept in the symbol with the one read from the entity, both turned into text.
// The fixture links the parts: the net object reaches the drawing through CadInterface, the module
// reaches the net object through the exports, and a symbol reaches its entity through the drawn
// id. Module and CadInterface are set up from outside the fixture's own members, so both must be
// detached at its end.
CString XDataText(const SG::tSymbol& symbol)
{
    CString text;
    if (symbol.xData) symbol.xData->WriteToString(text, false, false, false, 0, u':');
    return text;
}

// The net's record on the entity as node-tree text.
CString RecordText(AcDbObjectId entity)
{
    // A temporary symbol carries the tree so that entity and symbol pass through the same writer
    // and their texts can be compared directly.
    SG::tSymbol probe;
    probe.xData = std::shared_ptr<const CNode>(XData::SaveToNode(entity));
    return XDataText(probe);
}

class NetObjectXData : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        CadInterface::Set(&cad);
        module = CJozUiModule::GetImplPtr();
        module->SetZeqModule(&exports, SG::eNetDrinkingWater);
        InitScheme(filer, zeq, SG::eNetDrinkingWater, 1, 1);
    }
    void TearDown() override
    {
        // The exports and the net object are members of this fixture, so the module is detached
        // before they are destroyed.
        module->SetZeqModule(nullptr, SG::eNetDrinkingWater);
        CadInterface::Set(nullptr);
        DrawingFixture::TearDown();
    }
    // Symbols of one test need different keys, as with 0, 1 and 2 below; the returned reference
    // points into the fixture's scheme memory.
    SG::tSymbol& symbolDrawnAs(AcDbObjectId entity, int key)
    {
        SG::tSymbol& symbol = PutSymbol(zeq, 0, 0, 0, key, SG::eSymPotableConsumer);
        symbol.RunTime.DrawnId = ToRecordId(entity);
        return symbol;
    }

    TestDrawingCad cad;
    CJozNetDrinkwater net;
    // Declared after the net object because it takes its address, and members are built in the
    // order of declaration.
    TestNetExports exports{&net};
    CJozUiModule* module = nullptr;
    ZeqMemory zeq;
    CSgFiler filer;
};

} // namespace

TEST_F(NetObjectXData, TheFirstCallStoresTheRecordLaterOnesKeepIt)
{
    const AcDbObjectId drawn = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    SG::tSymbol& symbol = symbolDrawnAs(drawn, 0);
    ASSERT_TRUE(module->UpdateSymbolXData(&filer, &symbol, nullptr));
    const CString stored = XDataText(symbol);
    EXPECT_NE(stored.Find(CString("TVK_TW_BT")), -1) << stored.ToUtf8();
    EXPECT_EQ(stored, RecordText(drawn));
    // The return value tells whether the symbol's data changed, not whether the entity has a
    // record.
    EXPECT_FALSE(module->UpdateSymbolXData(&filer, &symbol, nullptr)) << "the record is unchanged";
    EXPECT_EQ(XDataText(symbol), stored);

    // A record the entity has already stays as it is.
    const AcDbObjectId kept = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
    TestDrawing::AddRecord(ToHandle(kept), "TVK_TW_BT");
    const CString before = RecordText(kept);
    SG::tSymbol& other = symbolDrawnAs(kept, 1);
    // TRUE although the entity is left alone: this symbol had no data yet and takes over the
    // existing record.
    EXPECT_TRUE(module->UpdateSymbolXData(&filer, &other, nullptr));
    EXPECT_EQ(RecordText(kept), before);
    EXPECT_EQ(XDataText(other), before);

    // An erased entity's handle no longer resolves.
    const AcDbObjectId gone = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    ASSERT_TRUE(EraseObject(gone));
    SG::tSymbol& stale = symbolDrawnAs(gone, 2);
    EXPECT_FALSE(module->UpdateSymbolXData(&filer, &stale, nullptr));
    EXPECT_FALSE(stale.xData);
}

TEST_F(NetObjectXData, TheRecordSurvivesTheDrawingFile)
{
    const AcDbObjectId drawn = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    SG::tSymbol& symbol = symbolDrawnAs(drawn, 0);
    ASSERT_TRUE(module->UpdateSymbolXData(&filer, &symbol, nullptr));
    // An object id belongs to its database, so the handle is what finds the line again in the
    // second one.
    const AcDbHandle handle = drawn.handle();

    // Written where the database tests' audit reads its drawings, when it runs.
    const char* auditDir = std::getenv("ARX_TEST_DXF_DIR");
    // A variable that is unset or empty leads to the fixture's own path.
    const CString file = auditDir && *auditDir ? CString(QDir(QString::fromUtf8(auditDir)).filePath("net_record.dxf"))
                                               : path("net_record.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
    // The Python library ezdxf gives an independent reading of the file. The leading 0 is the
    // number of audit errors, and the pairs are the group codes and values of the record in their
    // stored order.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
line = doc.modelspace().query('LINE')[0]
print(len(doc.audit().errors), [(t.code, t.value) for t in line.get_xdata('TVK_TW_BT')])
)"),
              QStringLiteral("0 [(1071, 1), (1071, 0), (1071, -1), (1005, '0')]"));

    // Created without default content, since dxfIn fills the database from the file.
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(back->dxfIn(file.GetString()), Acad::eOk) << back->lastDxfError();
    AcDbObjectId again;
    ASSERT_EQ(back->getAcDbObjectId(again, false, handle), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(back.get());
    EXPECT_EQ(RecordText(again), XDataText(symbol));
    // The first database becomes the working one again before the local one is destroyed at the
    // end of the test.
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}
