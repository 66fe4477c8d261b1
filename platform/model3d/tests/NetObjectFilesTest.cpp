// The 3D model's objects in files: a contour area keeps its type, contour,
// stamp, units and catalogue data through DXF; damaged fields refuse the
// file whole.
#include "platform/model3d/tvkDbContourArea.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <QFile>

namespace {

using NetObjectFiles = DrawingTest;

AcDbObjectId NewArea(AcDbObjectId stamp)
{
    auto* area = new tvkDbContourArea;
    AcGePoint3dArray contour;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 3000), AcGePoint3d(4000, 0, 3000), AcGePoint3d(4000, 5000, 3000)})
        contour.append(p);
    area->setKontur(contour);
    area->setTypeNumber(1);
    area->setRaumstempelId(stamp);
    area->setObjZeinh(0.1);
    area->setBauteildaten(tvkDbBaseObject::kCatalogData, tvkBauteildaten("Hersteller", "A-1", "Kurz"));
    return InsertEntity(area);
}

TEST_F(NetObjectFiles, AContourAreaKeepsItsFields)
{
    const AcDbObjectId stamp = InsertEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId id = NewArea(stamp);
    const AcDbHandle handle = id.handle();
    const AcDbHandle stampHandle = stamp.handle();
    const CString file = path("area.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
print(len(auditor.errors), [e.dxftype() for e in doc.modelspace()])
)"),
              QStringLiteral("0 ['LINE', 'tvkDbContourArea']"));
    saveAndReload();
    AcDbObjectId same;
    ASSERT_EQ(db->getAcDbObjectId(same, false, handle), Acad::eOk);
    tvkDbContourArea* area = nullptr;
    ASSERT_EQ(acdbOpenObject(area, same, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(area->getTypeNumber(), 1);
    EXPECT_EQ(area->getRaumstempelId().handle(), stampHandle);
    EXPECT_DOUBLE_EQ(area->objZeinh(), 0.1);
    ASSERT_EQ(area->getFlaeche().getKonturPointCount(), 3);
    EXPECT_EQ(area->getFlaeche().getKonturPoint(2), AcGePoint3d(4000, 5000, 3000));
    ASSERT_NE(area->getBauteildaten(tvkDbBaseObject::kCatalogData), nullptr);
    EXPECT_EQ(area->getBauteildaten(tvkDbBaseObject::kCatalogData)->getArtikelnummer(), CString("A-1"));
    EXPECT_EQ(area->getBauteildaten(14), nullptr);
    AcDbExtents extents;
    ASSERT_EQ(area->getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(4000, 5000, 3000));
    area->close();
}

TEST_F(NetObjectFiles, DamagedFieldsRefuseTheFile)
{
    NewArea(AcDbObjectId::kNull);
    const CString file = path("area.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    QFile f(file.ToQString());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const QByteArray count = " 91\n3\n";
    ASSERT_TRUE(good.contains(count)) << "the point count as written";
    const struct {
        const char* what;
        QByteArray from, to;
    } damages[] = {
        {"a count the points do not match", count, " 91\n4\n"},
        {"a factor that is no number", " 40\n0.1\n", " 40\nzehn\n"},
    };
    for (const auto& d : damages) {
        QByteArray bad = good;
        ASSERT_TRUE(bad.contains(d.from)) << d.what;
        bad.replace(bad.indexOf(d.from), d.from.size(), d.to);
        const CString damaged = path("damaged.dxf");
        QFile out(damaged.ToQString());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bad);
        out.close();
        AcDbDatabase back(false, true);
        EXPECT_NE(back.dxfIn(damaged.GetString()), Acad::eOk) << d.what;
    }
    // A unit factor that is not positive counts as 1.
    auto* area = new tvkDbContourArea;
    area->setObjZeinh(-2);
    EXPECT_DOUBLE_EQ(area->objZeinh(), 1.0);
    delete area;
}

} // namespace
