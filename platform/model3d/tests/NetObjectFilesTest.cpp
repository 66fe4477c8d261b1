// The 3D model's objects in files: a contour area keeps its type, contour,
// stamp, units and catalogue data through DXF; damaged fields refuse the
// file whole.
#include "platform/model3d/tvkDbContourArea.h"

#include "platform/model3d/NetObjectClasses.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <QFile>

namespace {

using NetObjectFiles = DrawingTest;

// Builds a triangular area at height 3000 and puts it into the drawing. The stamp may be the null
// id. The tests below rely on the three points and the factor 0.1, both for reading back and for
// finding the text to damage.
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
    // Objects are found again by handle after the reload, because a handle is stored in the file
    // while an object id belongs to the database in memory.
    const AcDbHandle handle = id.handle();
    const AcDbHandle stampHandle = stamp.handle();
    const CString file = path("area.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    // A second, independent reader opens the file: its audit must report no errors, and the
    // entities must appear in the order of insertion, the stamp line before the area.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
print(len(auditor.errors), [e.dxftype() for e in doc.modelspace()])
)"),
              QStringLiteral("0 ['LINE', 'tvkDbContourArea']"));
    saveAndReload();
    AcDbObjectId same;
    // The id from before the reload is not reused; the saved handle is resolved in the database
    // that now holds the drawing.
    ASSERT_EQ(db->getAcDbObjectId(same, false, handle), Acad::eOk);
    tvkDbContourArea* area = nullptr;
    ASSERT_EQ(acdbOpenObject(area, same, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(area->getTypeNumber(), 1);
    EXPECT_EQ(area->getRaumstempelId().handle(), stampHandle);
    EXPECT_DOUBLE_EQ(area->objZeinh(), 0.1);
    // This has to stop the test on a wrong count, since the next check reads the point at index 2.
    ASSERT_EQ(area->getFlaeche().getKonturPointCount(), 3);
    EXPECT_EQ(area->getFlaeche().getKonturPoint(2), AcGePoint3d(4000, 5000, 3000));
    ASSERT_NE(area->getBauteildaten(tvkDbBaseObject::kCatalogData), nullptr);
    EXPECT_EQ(area->getBauteildaten(tvkDbBaseObject::kCatalogData)->getArtikelnummer(), CString("A-1"));
    // getBauteildaten answers with data for kCatalogData alone, so another kind gives null
    // although the area has catalogue data.
    EXPECT_EQ(area->getBauteildaten(14), nullptr);
    AcDbExtents extents;
    ASSERT_EQ(area->getGeomExtents(extents), Acad::eOk);
    // The extents take the largest value on each axis: 4000, 5000 and 3000, which here is also the
    // third contour point.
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
    // In DXF a group code stands right-aligned on its own line above its value, so this is code 91
    // with the value 3.
    const QByteArray count = " 91\n3\n";
    // Without this text in the file the replacement below would have nothing to damage, and a
    // refusal would prove nothing about the count.
    ASSERT_TRUE(good.contains(count)) << "the point count as written";
    const struct {
        const char* what;
        // The text to look for and its replacement. The second entry aims at the unit factor,
        // which tvkDbBaseObject writes as a real under code 40.
        QByteArray from, to;
    } damages[] = {
        {"a count the points do not match", count, " 91\n4\n"},
        {"a factor that is no number", " 40\n0.1\n", " 40\nzehn\n"},
    };
    for (const auto& d : damages) {
        // Every damage starts from the good bytes, so a refusal can be put down to that one
        // change. Only the first occurrence of the text is replaced.
        QByteArray bad = good;
        ASSERT_TRUE(bad.contains(d.from)) << d.what;
        bad.replace(bad.indexOf(d.from), d.from.size(), d.to);
        const CString damaged = path("damaged.dxf");
        QFile out(damaged.ToQString());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bad);
        // Closing writes out the buffered bytes before dxfIn opens the same path.
        out.close();
        // The first argument leaves out the default drawing content and the second the document,
        // as a database needs that is filled from a file.
        AcDbDatabase back(false, true);
        EXPECT_NE(back.dxfIn(damaged.GetString()), Acad::eOk) << d.what;
    }
    // A unit factor that is not positive counts as 1.
    auto* area = new tvkDbContourArea;
    // The setter stores -2 unchanged and objZeinh() puts 1.0 in its place when asked.
    area->setObjZeinh(-2);
    EXPECT_DOUBLE_EQ(area->objZeinh(), 1.0);
    // This area was not inserted into a drawing, so the test still owns it.
    delete area;
}

// Every element class goes through the file under its own name with its
// ports, values, texts and placement.
TEST_F(NetObjectFiles, ConnectedObjectsKeepPortsValuesAndTexts)
{
    // The spelling of the names, including upper and lower case, is part of the file format and is
    // compared exactly below. The objects are inserted in this order, and the checks after the
    // reload pair them with their handles by index.
    const struct {
        tvkDbConnectedObject* object;
        const char* dxfName;
    } kinds[] = {
        {new tvkDbRohr, "tvkDbRohr"},         {new tvkDbFlexRohr, "tvkDbFlexRohr"},
        {new tvkDbBogen, "tvkDbBogen"},       {new tvkDbTStueck, "tvkDbTStueck"},
        {new tvkDbUebergang, "TVKDBUEBERGANG"}, {new tvkDbFlansch, "TVKDBFlansch"},
        {new tvkDbEndbauteil, "TVKDBENDBAUTEIL"}, {new tvkDbNetComponent, "TVKDBNETCOMPONENT"},
        {new tvkDbPipeArea, "TVKDBPIPEAREA"}, {new tvkDbDuct, "TVKDBDUCT"},
        {new tvkDbVariant, "TVKDBVARIANT"},   {new tvkDbConnectedObject, "TVKDBCONNECTEDOBJECT"},
    };
    // Target of the port connections and of the detail reference. It is inserted first and is
    // therefore the extra tvkDbRohr at the head of the expected entity list.
    const AcDbObjectId neighbour = InsertEntity(new tvkDbRohr);
    std::vector<AcDbHandle> handles;
    for (const auto& k : kinds) {
        tvkDbConnectedObject* o = k.object;
        // The first port gets a distinct value in nearly every field, so that a field lost or
        // swapped in the file shows up after the reload.
        TvkAnschluss port(AcGePoint3d(1, 2, 3), TvkAnschlussBauteilData("VL", "Eingang"));
        port.setNormal(AcGeVector3d(0, 1, 0));
        port.setDn(25);
        port.setConnection(neighbour, 1);
        port.setAxes(AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0));
        port.setVerbindungsTyp(13);
        port.setSwpNr(-1);
        port.setIncluded(false);
        port.setDurchmesser(26.9);
        port.setBreite(200);
        port.setHoehe(100);
        port.setConnectionDistanceTolerance(5);
        o->addAnschluss(port);
        // The second port keeps its defaults apart from the position. After the reload it must
        // count as included, in contrast to the first one, which was switched off.
        o->addAnschluss(TvkAnschluss(AcGePoint3d(4, 5, 6), TvkAnschlussBauteilData()));
        CString text("Kugelhahn");
        double real = 2.5;
        int integer = 7;
        // The value is passed by address, and the variable has the type that belongs to the key:
        // text for 1, a real for 200, an integer for 401. Reading back below uses the same pairs.
        o->setValue(1, &text);
        o->setValue(200, &real);
        o->setValue(401, &integer);
        o->setTexts("Kugelhahn DN 25", "Rp 1");
        o->setFitting(true);
        o->setTypeText(2, "Flexrohr");
        o->setReference(AcGePoint3d(9, 8, 7), AcGeVector3d(0, 0, 1));
        o->setCoordSystem(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
        // Just the classes derived from tvkDbNetComponent have this reference; for the others the
        // cast gives null and the step is skipped.
        if (auto* component = tvkDbNetComponent::cast(o)) component->setKoerperDetailBtrId(neighbour);
        handles.push_back(InsertEntity(o).handle());
    }
    const CString file = path("net.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
print(len(auditor.errors), ','.join(e.dxftype() for e in doc.modelspace()))
)"),
              QStringLiteral("0 tvkDbRohr,tvkDbRohr,tvkDbFlexRohr,tvkDbBogen,tvkDbTStueck,TVKDBUEBERGANG,TVKDBFlansch,"
                             "TVKDBENDBAUTEIL,TVKDBNETCOMPONENT,TVKDBPIPEAREA,TVKDBDUCT,TVKDBVARIANT,TVKDBCONNECTEDOBJECT"));
    // Taken before the reload, for the same reason as the handles of the objects: the id does not
    // outlive the database.
    const AcDbHandle neighbourHandle = neighbour.handle();
    saveAndReload();
    for (size_t i = 0; i < handles.size(); ++i) {
        AcDbObjectId id;
        ASSERT_EQ(db->getAcDbObjectId(id, false, handles[i]), Acad::eOk);
        tvkDbConnectedObject* o = nullptr;
        ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk) << kinds[i].dxfName;
        EXPECT_EQ(o->dxfTypeName(), kinds[i].dxfName);
        ASSERT_EQ(o->getAnschlussCount(0), 2);
        EXPECT_EQ(o->getAnschlussCount(1), 2);
        const TvkAnschluss* port = o->getAnschluss(0);
        EXPECT_EQ(port->getPosition(), AcGePoint3d(1, 2, 3));
        EXPECT_TRUE(port->getNormal().isEqualTo(AcGeVector3d(0, 1, 0)));
        EXPECT_EQ(port->getDn(), 25);
        EXPECT_EQ(port->getVerwendung(), CString("Eingang"));
        EXPECT_EQ(port->getBauteilData().getBerechnungsTyp(), CString("VL"));
        EXPECT_EQ(port->getConnectedObjectId().handle(), neighbourHandle);
        EXPECT_EQ(port->getConnectedPortNumber(), 1);
        EXPECT_TRUE(port->getXVec().isEqualTo(AcGeVector3d(0, 0, 1)));
        EXPECT_TRUE(port->getYVec().isEqualTo(AcGeVector3d(1, 0, 0)));
        EXPECT_EQ(port->getVerbindungsTyp(), 13);
        EXPECT_EQ(port->getSwpNr(), -1);
        EXPECT_FALSE(port->isIncluded());
        EXPECT_EQ(port->getDurchmesser(), 26.9);
        EXPECT_EQ(port->getBreite(), 200);
        EXPECT_EQ(port->getHoehe(), 100);
        EXPECT_EQ(port->getConnectionDistanceTolerance(), 5);
        EXPECT_TRUE(o->getAnschluss(1)->isIncluded());
        // Two ports were added, so index 2 is past the end and gives null.
        EXPECT_EQ(o->getAnschluss(2), nullptr);
        CString text;
        double real = 0;
        int integer = 0;
        EXPECT_TRUE(o->getValue(1, &text));
        EXPECT_EQ(text, CString("Kugelhahn"));
        EXPECT_TRUE(o->getValue(200, &real));
        EXPECT_EQ(real, 2.5);
        EXPECT_TRUE(o->getValue(401, &integer));
        EXPECT_EQ(integer, 7);
        // Key 205 was not set on the object, so the lookup has to report failure.
        EXPECT_FALSE(o->getValue(205, &real));
        EXPECT_EQ(o->getBeschreibung(), CString("Kugelhahn DN 25"));
        EXPECT_EQ(o->getDimensionText(), CString("Rp 1"));
        EXPECT_TRUE(o->isFitting());
        CString types[7];
        EXPECT_TRUE(tvkBauteilKlassifizierung::getTypeInfoFromEnt(o, types));
        EXPECT_EQ(types[2], CString("Flexrohr"));
        EXPECT_EQ(o->getReferencePoint(), AcGePoint3d(9, 8, 7));
        AcGePoint3d origin = AcGePoint3d::kOrigin;
        // The coordinate system was a shift by 10 along x, which carries the origin to (10, 0, 0).
        EXPECT_EQ(origin.transformBy(o->getCoordSystem()), AcGePoint3d(10, 0, 0));
        AcDbExtents extents;
        ASSERT_EQ(o->getGeomExtents(extents), Acad::eOk);
        // The box spans the ports at (1, 2, 3) and (4, 5, 6) and the origin of the coordinate
        // system at (10, 0, 0). That gives the minimum (1, 0, 0) and the maximum (10, 5, 6); the
        // reference point (9, 8, 7) lies outside and does not count.
        EXPECT_EQ(extents.minPoint(), AcGePoint3d(1, 0, 0));
        EXPECT_EQ(extents.maxPoint(), AcGePoint3d(10, 5, 6));
        if (auto* component = tvkDbNetComponent::cast(o)) {
            EXPECT_EQ(component->getKoerperDetailBtrId().handle(), neighbourHandle);
        }
        o->close();
    }

    // A port count that does not match its ports refuses the file.
    QFile f(file.ToQString());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bad = f.readAll();
    f.close();
    const QByteArray count = " 92\n2\n";
    ASSERT_TRUE(bad.contains(count));
    // Raises the first stored port count from 2 to 3 while the ports themselves stay as they are,
    // so the reader looks for a port that is not there.
    bad.replace(bad.indexOf(count), count.size(), QByteArray(" 92\n3\n"));
    const CString damaged = path("net_damaged.dxf");
    QFile out(damaged.ToQString());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bad);
    out.close();
    AcDbDatabase back(false, true);
    EXPECT_NE(back.dxfIn(damaged.GetString()), Acad::eOk);
}

} // namespace
