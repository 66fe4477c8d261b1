// Run-time classes: descriptors, kinds and casts, the class dictionary, and
// a module's own entity class that files carry under its DXF name.
#include "ArxDxfSupport.h"
#include "ArxTestSupport.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcRxService.h"
#include "platform/arx/ArxText.h"

namespace {

// A module's entity: a pipe with a nominal diameter, derived from a line.
class tvkDbRohr : public AcDbLine {
public:
    // The macro declares the run-time class members used below: desc(), cast(), isA() and
    // rxInit().
    ACRX_DECLARE_MEMBERS(tvkDbRohr);
    int diameter = 0;

    // Writes the line's own data first, then the 100 marker with the class name, then the diameter
    // under 90. dxfInFields expects exactly this order, so the two must change together.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
    {
        AcDbLine::dxfOutFields(filer);
        filer->writeString(100, u"tvkDbRohr");
        filer->writeInt32(90, diameter);
        return Acad::eOk;
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
    {
        // The line's fields have to be consumed first, because the marker for this class comes
        // after them in the file.
        if (const Acad::ErrorStatus es = AcDbLine::dxfInFields(filer); es != Acad::eOk) return es;
        if (!filer->atSubclassData(u"tvkDbRohr")) return Acad::eBadDxfSequence;
        resbuf rb;
        // Takes 90 groups until another code turns up. A file without a 90 leaves the diameter at
        // 0, and a repeated 90 keeps the last value.
        while (filer->readResBuf(&rb) == Acad::eOk) {
            if (rb.restype == 90) diameter = rb.resval.rlong;
            else {
                // The group read belongs to whoever reads next, so it goes back to the filer
                // before the loop ends.
                filer->pushBackItem();
                break;
            }
        }
        return filer->filerStatus();
    }
};

// The DXF name is the class name itself, so lookups by DXF name use tvkDbRohr, while appName()
// answers TORVEK.
ACRX_DXF_DEFINE_MEMBERS(tvkDbRohr, AcDbLine, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, tvkDbRohr, TORVEK)

class DazozuroRuVur : public AcRxService {
public:
    ACRX_DECLARE_MEMBERS(DazozuroRuVur);
};

ACRX_NO_CONS_DEFINE_MEMBERS(DazozuroRuVur, AcRxService)

} // namespace

TEST(RxClasses, KindsCastsAndNames)
{
    AcDbLine line;
    AcDbCircle circle;
    EXPECT_TRUE(line.isKindOf(AcDbCurve::desc()));
    EXPECT_TRUE(line.isKindOf(AcDbEntity::desc()));
    EXPECT_FALSE(line.isKindOf(AcDbCircle::desc()));
    EXPECT_EQ(AcDbLine::cast(&line), &line);
    // Line and circle are both curves but neither derives from the other, so this cast gives null
    // while the cast to AcDbCurve below succeeds.
    EXPECT_EQ(AcDbLine::cast(&circle), nullptr);
    EXPECT_EQ(AcDbCurve::cast(&circle), &circle);
    EXPECT_EQ(AcDbLine::cast(nullptr), nullptr);
    EXPECT_EQ(line.isA(), AcDbLine::desc());
    EXPECT_EQ(std::u16string(AcDbLine::desc()->name()), u"AcDbLine");
    EXPECT_EQ(std::u16string(AcDbLine::desc()->dxfName()), u"LINE");
    EXPECT_EQ(std::u16string(AcDbBlockReference::desc()->dxfName()), u"INSERT");
    EXPECT_EQ(AcDbLine::desc()->myParent(), AcDbCurve::desc());
    EXPECT_TRUE(AcDbLine::desc()->isDerivedFrom(AcRxObject::desc()));
    EXPECT_EQ(acrxClassDictionary->at(u"AcDbLine"), AcDbLine::desc());
    EXPECT_EQ(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY), acrxClassDictionary);
}

TEST(RxClasses, ModuleClassesRegisterAndLeave)
{
    // Registration comes first: rxInit() enters the class that the dictionary lookup then finds.
    DazozuroRuVur::rxInit();
    EXPECT_EQ(acrxClassDictionary->at(u"DazozuroRuVur"), DazozuroRuVur::desc());
    DazozuroRuVur service;
    EXPECT_TRUE(service.isKindOf(AcRxService::desc()));
    EXPECT_TRUE(service.unloadable());
    // One dependency is enough to turn unloadable() from true to false.
    service.addDependency();
    EXPECT_FALSE(service.unloadable());
    tvkDbRohr::rxInit();
    EXPECT_EQ(acrxFindClassByDxfName(u"tvkDbRohr"), tvkDbRohr::desc());
    EXPECT_EQ(std::u16string(tvkDbRohr::desc()->appName()), u"TORVEK");
    // The descriptor makes the object without naming its C++ type. It is in no database, so the
    // test deletes it.
    AcRxObject* made = tvkDbRohr::desc()->create();
    ASSERT_NE(tvkDbRohr::cast(made), nullptr);
    delete made;
}

TEST_F(ArxDbTest, ModuleEntitiesGoThroughFilesUnderTheirDxfName)
{
    tvkDbRohr::rxInit();
    auto* pipe = new tvkDbRohr;
    pipe->setStartPoint(AcGePoint3d(0, 0, 0));
    pipe->setEndPoint(AcGePoint3d(5, 0, 0));
    pipe->diameter = 25;
    const AcDbObjectId id = append(pipe);
    std::unique_ptr<AcDbDatabase> back = writeAndRead(*db, "module_entity");
    AcDbObjectId same;
    // Ids belong to one database, so the entity is found again in the other by its handle, which
    // the file carries.
    ASSERT_EQ(back->getAcDbObjectId(same, false, id.handle()), Acad::eOk);
    tvkDbRohr* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, same, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->diameter, 25);
    EXPECT_EQ(read->endPoint(), AcGePoint3d(5, 0, 0));
    read->close();
    EXPECT_TRUE(sameDrawing(*db, *back));

    // Without the module the entity is kept as read and written back as it was.
    deleteAcRxClass(tvkDbRohr::desc());
    AcDbDatabase without(false);
    // Reads the file that the first writeAndRead left under this name, now with no class
    // registered for the entity's DXF name.
    ASSERT_EQ(without.dxfIn(arxTestDxfPathU("module_entity").c_str()), Acad::eOk);
    AcDbEntity* kept = nullptr;
    ASSERT_EQ(without.getAcDbObjectId(same, false, id.handle()), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbEntity(kept, same, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(kept->dxfTypeName(), "tvkDbRohr");
    kept->close();
    std::unique_ptr<AcDbDatabase> again = writeAndRead(without, "module_entity_kept");
    EXPECT_TRUE(sameDrawing(without, *again));
    // The class registry is shared by the whole process, so the class is entered again for tests
    // that run later.
    tvkDbRohr::rxInit(); // the module comes back
    EXPECT_EQ(acrxFindClassByDxfName(u"tvkDbRohr"), tvkDbRohr::desc());
}
