/*
 * Starts the CAD host with chosen modules for a whole test suite and gives each test a drawing,
 * the adapter's interface and helpers that fill model space. Start brings up the host, then the
 * net modules, then the adapter, and Stop takes the host down again. SetUp fetches the interface
 * after the base fixture is ready. TearDown first checks that no object or selection set is still
 * open, so a test or helper must close whatever it opens.
 */
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/ArxSelection.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/netkit/CadInterface.h"

namespace AdapterHost {

CString NetModuleName(const char* stem)
{
    return CString(RERERUDU_TEST_MODULE_DIR) + "\\" + CString(stem) + "_140x64.dll";
}

CString AdapterModuleName() { return CString(RERERUDU_MODULE_DIR) + "\\Rererudu_2k7x64.dbx"; }

bool Start(std::initializer_list<const char*> netModules)
{
    if (!HostbridgeInterface::initHostbridge(FALSE, CString())) {
        ADD_FAILURE() << "host";
        return false;
    }
    // The net modules go in before the adapter, which binds the nets it finds loaded. The first
    // refusal ends the start with the host's error text.
    for (const char* stem : netModules)
        if (!HostbridgeInterface::loadCadModule(NetModuleName(stem))) {
            ADD_FAILURE() << HostbridgeInterface::lastError();
            return false;
        }
    if (!HostbridgeInterface::loadCadModule(AdapterModuleName())) {
        ADD_FAILURE() << HostbridgeInterface::lastError();
        return false;
    }
    return true;
}

void Stop() { HostbridgeInterface::uninitHostbridge(); }

} // namespace AdapterHost

// The result of Start is not passed on. After a failed start, SetUp stops each test at its null
// check.
void AdapterTest::SetUpTestSuite() { AdapterHost::Start(); }

void AdapterTest::TearDownTestSuite() { AdapterHost::Stop(); }

void AdapterTest::SetUp()
{
    DrawingFixture::SetUp();
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr) << "the adapter is not loaded";
}

void AdapterTest::TearDown()
{
    // The counts are read before the base teardown runs, so they show what the test itself left
    // open.
    EXPECT_EQ(acdbOpenObjectCount(), 0) << "an object was left open";
    if (AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase()) {
        EXPECT_EQ(working->openObjectCount(), 0) << "an object of the drawing was left open";
    }
    EXPECT_EQ(arxSelectionSetCount(), 0) << "a selection set was left open";
    DrawingFixture::TearDown();
}

AcDbObjectId AdapterTest::blockReference(const char* block, const AcGePoint3d& at,
                                         std::initializer_list<std::pair<const char*, const char*>> attributes,
                                         double rotation)
{
    AcDbObjectId definition = getBlockDefId(CString(block));
    // An unknown block name gets an empty definition, and later references to that name share it.
    if (definition.isNull()) {
        auto* record = new AcDbBlockTableRecord;
        record->setName(CString(block).GetString());
        definition = InsertBlockDef(record);
        EXPECT_FALSE(definition.isNull()) << block;
    }
    auto* ref = new AcDbBlockReference(at, definition);
    ref->setRotation(rotation);
    const AcDbObjectId id = append(ref);
    // append() returns only an id, so the reference is opened again to take its attributes. If
    // that fails, the id is still returned, with the failure recorded.
    AcDbBlockReference* open = nullptr;
    EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
    if (!open) return id;
    double x = 0.0;
    for (const auto& [tag, text] : attributes) {
        auto* attribute = new AcDbAttribute(AcGePoint3d(x++, 0, 0), CString(text).GetString(), CString(tag).GetString());
        EXPECT_EQ(open->appendAttribute(attribute), Acad::eOk);
        // Each attribute is closed at once, or the open-object count in TearDown would fail the
        // test.
        attribute->close();
    }
    open->close();
    return id;
}

AcDbObjectId AdapterTest::lwpolyline(std::initializer_list<AcGePoint3d> points)
{
    auto* pline = new AcDbPolyline;
    unsigned int i = 0;
    // The z of each point is dropped, and the index keeps the vertices in the order given.
    for (const AcGePoint3d& p : points) pline->addVertexAt(i++, AcGePoint2d(p.x, p.y));
    return append(pline);
}

AcDbObjectId AdapterTest::onLayer(AcDbObjectId id, const char* layer)
{
    EXPECT_TRUE(tvkLayerUtil::setLayerId(id, tvkLayerUtil::getLayerId(CString(layer))));
    return id;
}
