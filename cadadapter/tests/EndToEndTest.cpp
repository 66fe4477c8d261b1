// A drawing written through the adapter survives its file: saved as DXF,
// audited by the independent reader, read back with every value in place.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/model3d/TvkReportDict.h"
#include "platform/model3d/tvkDbContourArea.h"
#include "platform/netkit/LabelLine.h"

namespace {

using EndToEnd = AdapterTest;

TEST_F(EndToEnd, WrittenValuesSurviveTheDxfFile)
{
    const AcDbObjectId lineId = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    const AcDbObjectId refId = blockReference("H_701", AcGePoint3d(5, 5, 0), {{"D+N", "15"}, {"BEM", ""}});
    const CString line = handleStringFromObjId(lineId), ref = handleStringFromObjId(refId);

    ASSERT_EQ(cad->MakeVarDouble(0, CString("ZEICHNUNGSEINHEIT"), 2.0, kVarSaveDrawing), 2);
    ASSERT_EQ(cad->MakeSetVarString(0, CString("NETZNAME"), CString("Heizung | Süd\n2"), kVarSaveDrawing), 2);
    ASSERT_EQ(cad->MakeSetEntityVarString(0, CString("TEC_INSNAME"), CString("H_620"), kVarSaveObject, line), 2);
    ASSERT_TRUE(cad->RegisterApplication(u"TVK_HZ_BT"));
    resbuf* chain = acutBuildList(1001, u"TVK_HZ_BT", 1000, u"Vorlauf", 1071, Adesk::Int32(4), 1040, 12.5, 0);
    ASSERT_TRUE(cad->SetXData(line, ResultBufferList(chain)));
    acutRelRb(chain);
    ASSERT_TRUE(cad->SetAttributeText(ref, u"BEM", u"Kessel 1"));
    CArray<tvkAttribute> records;
    tvkAttribute length;
    length.name = CString("Laenge");
    length.kind = tvkAttribute::kReal;
    length.real = 1.25;
    length.unit = 1003;
    length.isNew = true;
    records.Add(length);
    ASSERT_TRUE(cad->UpdateAttributeData(0, line, records));

    const CString file = path("adapter.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
line = doc.modelspace().query('LINE')[0]
ref = doc.modelspace().query('INSERT')[0]
print(len(auditor.errors), line.get_xdata('TVK_HZ_BT')[0][1], [(a.dxf.tag, a.dxf.text) for a in ref.attribs])
)"),
              QStringLiteral("0 Vorlauf [('D+N', '15'), ('BEM', 'Kessel 1')]"));

    saveAndReload();
    CString text;
    double real = 0.0;
    EXPECT_DOUBLE_EQ(cad->GetDrawingUnit(true), 2.0);
    EXPECT_EQ(cad->GetVarString(0, CString("NETZNAME"), text, kVarSaveDrawing), 1);
    EXPECT_EQ(text, "Heizung | Süd\n2");
    EXPECT_EQ(cad->GetEntityVarString(0, CString("TEC_INSNAME"), text, kVarSaveObject, line), 1);
    EXPECT_EQ(text, "H_620");
    ResultBufferList items;
    ASSERT_TRUE(cad->GetXData(line, items, u"TVK_HZ_BT"));
    ASSERT_EQ(items.Count(), 4);
    EXPECT_DOUBLE_EQ(items.Last()->resval.rreal, 12.5);
    EXPECT_TRUE(cad->GetAttributeText(ref, u"BEM", text));
    EXPECT_EQ(text, "Kessel 1");
    EXPECT_TRUE(cad->GetAttributeDouble(line, CString("Laenge"), real, 1001));
    EXPECT_DOUBLE_EQ(real, 1250.0);
    EXPECT_EQ(cad->GetInsertNameOf(ref), "H_701");
}

// Everything the adapter draws, a contour area with its stamp among it,
// survives the file: audited, read back, the same answers after the read.
TEST_F(EndToEnd, DrawnObjectsAndAContourAreaSurviveTheDxfFile)
{
    TvkAppDbx::SetSupportFolder(CString(RERERUDU_SYMLIB_DIR) + "/");
    tvkLayerUtil::getLayerId(CString("LINIEN"));
    CArray<tvkBasePoint3d> run;
    run.Add(tvkBasePoint3d(0, 0, 0));
    run.Add(tvkBasePoint3d(1000, 0, 0));
    run.Add(tvkBasePoint3d(1000, 500, 0));
    const double width = 0.35;
    ASSERT_TRUE(cad->DrawLines(CString(), run, "LINIEN", nullptr, &width));
    const double at[3] = {10, 20, 0};
    ASSERT_TRUE(cad->InsertPoint(at, "PUNKTE", nullptr, true));
    const int dn1 = 40, dn2 = 25;
    tvkBasePlane3d plane;
    plane.origin = tvkBasePoint3d(2000, 0, 0);
    const CString reducer = cad->InsertReducer("REDUZIER", &dn1, &dn2, plane, nullptr, nullptr);
    ASSERT_TRUE(cad->IsValidHandle(reducer));
    CList<LabelLine> lines;
    LabelLine name;
    name.tag = "NAME";
    name.text = "Strang 1";
    lines.AddTail(name);
    const CString label = cad->CreateLabelBlock(true, lines, false, CString());
    ASSERT_FALSE(label.IsEmpty());
    const double marker[3] = {500, 500, 0};
    cad->InsertReportDrawing(marker, "Error");

    const AcDbObjectId stamp = blockReference("RAUMSTEMPEL", AcGePoint3d(100, 100, 0), {{"RNAME", "Küche"}, {"RHEATLOAD", "1.5"}});
    auto* area = new tvkDbContourArea;
    AcGePoint3dArray contour;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 0, 0), AcGePoint3d(4000, 5000, 0),
                                 AcGePoint3d(0, 5000, 0)})
        contour.append(p);
    area->setKontur(contour);
    area->setTypeNumber(1);
    area->setRaumstempelId(stamp);
    area->setBauteildaten(15, tvkBauteildaten("Hersteller", "R-1", "Raum"));
    const CString areaHandle = handleStringFromObjId(append(area));

    // What the adapter answers, before and after the file.
    const auto answers = [&] {
        CADWrapper::AirTerminalMap terminals;
        CADWrapper::RoomMap rooms;
        CString text;
        text += CString::Formatted("rooms %d;", cad->CollectRooms(terminals, rooms));
        CNode* room = nullptr;
        if (rooms.Lookup(areaHandle, room) && room) {
            for (const char* key : {"roomArea", "roomLength", "roomName", "roomHeatingLoad"})
                text += CString(key) + "=" + room->GetStrValue(CString(key)) + ";";
            delete room;
        }
        text += cad->GetManufacturer(areaHandle) + ";";
        tvkBaseExtents total;
        CArray<tvkBaseExtents> parts;
        cad->GetExtents(reducer, total, parts, false);
        text += CString::Formatted("reducer %.3f %.3f %.3f;", total.minPoint().x, total.maxPoint().x, total.maxPoint().z);
        text += cad->HasBlock(label) ? "label;" : "no label;";
        text += cad->HasBlock("Reduzierung_DN40_DN25") ? "reducer block;" : "no reducer block;";
        text += cad->HasBlock("Error") ? "marker;" : "no marker;";
        return text;
    };
    const CString before = answers();
    EXPECT_EQ(before, CString("rooms 1;roomArea=20.000000;roomLength=4.000000;roomName=Küche;roomHeatingLoad=1500;"
                              "Hersteller;reducer 1980.000 2020.000 0.000;label;reducer block;marker;"));

    const CString file = path("drawn.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
msp = doc.modelspace()
types = sorted({e.dxftype() for e in msp})
print(len(auditor.errors), types, len(msp.query('LINE')), [b.name for b in doc.blocks if b.name.startswith('Reduzierung')])
)"),
              QStringLiteral("0 ['INSERT', 'LINE', 'POINT', 'tvkDbContourArea'] 2 ['Reduzierung_DN40_DN25']"));
    saveAndReload();
    EXPECT_EQ(answers(), before);
    TvkAppDbx::SetSupportFolder(CString());
}

} // namespace
