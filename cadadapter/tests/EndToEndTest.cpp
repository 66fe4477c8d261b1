// A drawing written through the adapter survives its file: saved as DXF,
// audited by the independent reader, read back with every value in place.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/model3d/NetObjectClasses.h"
#include "platform/model3d/TvkReportDict.h"
#include "platform/model3d/tvkDbContourArea.h"
#include "platform/netkit/LabelLine.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <tuple>

namespace {

using EndToEnd = AdapterTest;

// Each kind of storage gets one value: drawing variable, entity variable, extended data, block
// attribute and attribute record. The file is first checked from outside and then reloaded, so a
// fault in writing can be told from one in reading.
TEST_F(EndToEnd, WrittenValuesSurviveTheDxfFile)
{
    const AcDbObjectId lineId = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    const AcDbObjectId refId = blockReference("H_701", AcGePoint3d(5, 5, 0), {{"D+N", "15"}, {"BEM", ""}});
    // Both objects are kept as handle strings, because the same strings are used to find them
    // again after the reload.
    const CString line = handleStringFromObjId(lineId), ref = handleStringFromObjId(refId);

    ASSERT_EQ(cad->MakeVarDouble(0, CString("ZEICHNUNGSEINHEIT"), 2.0, kVarSaveDrawing), 2);
    // The bar, the umlaut and the line break are in the value on purpose, since characters like
    // these are easily lost through separators, encoding or the line structure of DXF.
    ASSERT_EQ(cad->MakeSetVarString(0, CString("NETZNAME"), CString("Heizung | Süd\n2"), kVarSaveDrawing), 2);
    ASSERT_EQ(cad->MakeSetEntityVarString(0, CString("TEC_INSNAME"), CString("H_620"), kVarSaveObject, line), 2);
    ASSERT_TRUE(cad->RegisterApplication(u"TVK_HZ_BT"));
    // acutBuildList takes variable arguments, so nothing converts a value to the type its group
    // code calls for. The 1071 item is a 32-bit integer, hence the explicit Adesk::Int32.
    resbuf* chain = acutBuildList(1001, u"TVK_HZ_BT", 1000, u"Vorlauf", 1071, Adesk::Int32(4), 1040, 12.5, 0);
    ASSERT_TRUE(cad->SetXData(line, ResultBufferList(chain)));
    // The temporary list was built from the chain, but the chain itself still belongs to the test
    // and is released here.
    acutRelRb(chain);
    ASSERT_TRUE(cad->SetAttributeText(ref, u"BEM", u"Kessel 1"));
    CArray<tvkAttribute> records;
    tvkAttribute length;
    length.name = CString("Laenge");
    length.kind = tvkAttribute::kReal;
    length.real = 1.25;
    // The unit code is stored with the value and matters when it is read: 1.25 written under 1003
    // is read under 1001 below as 1250, a factor of 1000.
    length.unit = 1003;
    length.isNew = true;
    records.Add(length);
    ASSERT_TRUE(cad->UpdateAttributeData(0, line, records));

    const CString file = path("adapter.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    // The script prints one line, so a single comparison covers the audit's error count, the first
    // string of the extended data and the attributes. The tag stands in the file as D+N, with its
    // plus sign.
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
    // An answer of 1 means here that the variable was found with the value written, whereas the
    // calls that created it answered 2.
    EXPECT_EQ(cad->GetVarString(0, CString("NETZNAME"), text, kVarSaveDrawing), 1);
    EXPECT_EQ(text, "Heizung | Süd\n2");
    EXPECT_EQ(cad->GetEntityVarString(0, CString("TEC_INSNAME"), text, kVarSaveObject, line), 1);
    EXPECT_EQ(text, "H_620");
    ResultBufferList items;
    ASSERT_TRUE(cad->GetXData(line, items, u"TVK_HZ_BT"));
    // The four items are the application name, the string, the 32-bit integer and the real, so
    // Last() is the 12.5.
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
    // The folder is set through a static call and not on the test's own drawing, which is why the
    // last statement of the test sets it again.
    TvkAppDbx::SetSupportFolder(CString(RERERUDU_SYMLIB_DIR) + "/");
    tvkLayerUtil::getLayerId(CString("LINIEN"));
    // Three points give two segments. DrawLines makes a LINE of each, and the script below counts
    // exactly two in the file.
    CArray<tvkBasePoint3d> run;
    run.Add(tvkBasePoint3d(0, 0, 0));
    run.Add(tvkBasePoint3d(1000, 0, 0));
    run.Add(tvkBasePoint3d(1000, 500, 0));
    const double width = 0.35;
    ASSERT_TRUE(cad->DrawLines(CString(), run, "LINIEN", nullptr, &width));
    const double at[3] = {10, 20, 0};
    ASSERT_TRUE(cad->InsertPoint(at, "PUNKTE", nullptr, true));
    // Both sizes go into the name of the block the reducer inserts, Reduzierung_DN40_DN25, which
    // is looked up later in the drawing and in the file.
    const int dn1 = 40, dn2 = 25;
    tvkBasePlane3d plane;
    // The reducer is centred on this origin: its extents later run from 1980 to 2020 in x.
    plane.origin = tvkBasePoint3d(2000, 0, 0);
    const CString reducer = cad->InsertReducer("REDUZIER", &dn1, &dn2, plane, nullptr, nullptr);
    ASSERT_TRUE(cad->IsValidHandle(reducer));
    CList<LabelLine> lines;
    LabelLine name;
    name.tag = "NAME";
    name.text = "Strang 1";
    lines.AddTail(name);
    // The returned string serves as a block name, and HasBlock is asked for it before and after
    // the reload.
    const CString label = cad->CreateLabelBlock(true, lines, false, CString());
    ASSERT_FALSE(label.IsEmpty());
    const double marker[3] = {500, 500, 0};
    cad->InsertReportDrawing(marker, "Error");

    // The stamp's texts reappear as room values. RNAME is passed on as it stands, while a
    // RHEATLOAD of 1.5 becomes a roomHeatingLoad of 1500.
    const AcDbObjectId stamp = blockReference("RAUMSTEMPEL", AcGePoint3d(100, 100, 0), {{"RNAME", "Küche"}, {"RHEATLOAD", "1.5"}});
    auto* area = new tvkDbContourArea;
    AcGePoint3dArray contour;
    // The outline measures 4000 by 5000 drawing units. The room reports length 4 and area 20, so
    // lengths are divided by 1000 and the area by 1000 squared.
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 0, 0), AcGePoint3d(4000, 5000, 0),
                                 AcGePoint3d(0, 5000, 0)})
        contour.append(p);
    area->setKontur(contour);
    area->setTypeNumber(1);
    area->setRaumstempelId(stamp);
    area->setBauteildaten(15, tvkBauteildaten("Hersteller", "R-1", "Raum"));
    const CString areaHandle = handleStringFromObjId(append(area));

    // A pipe, a reducer and a second pipe, connected, and a valve.
    const auto port = [](const AcGePoint3d& at, int dn) {
        TvkAnschluss p;
        p.setPosition(at);
        p.setDn(dn);
        p.setVerbindungsTyp(1);
        // The diameter is the nominal size plus 5, so a port of size 25 has 30. That is the 30.0
        // which the connection records show.
        p.setDurchmesser(dn + 5.0);
        return p;
    };
    // Neighbouring ports share a position: pipe one runs from x 0 to 1000, the reducer from 1000
    // to 1040, and pipe two from 1040 to 2000, where the valve sits.
    auto* pipe1 = new tvkDbRohr;
    pipe1->addAnschluss(port({0, 1000, 0}, 25));
    pipe1->addAnschluss(port({1000, 1000, 0}, 25));
    auto* reducer3d = new tvkDbUebergang;
    reducer3d->addAnschluss(port({1000, 1000, 0}, 25));
    reducer3d->addAnschluss(port({1040, 1000, 0}, 20));
    auto* pipe2 = new tvkDbRohr;
    pipe2->addAnschluss(port({1040, 1000, 0}, 20));
    pipe2->addAnschluss(port({2000, 1000, 0}, 20));
    auto* valve = new tvkDbNetComponent;
    valve->addAnschluss(port({2000, 1000, 0}, 20));
    valve->setTexts("Kugelhahn DN 20, Rp 3/4", "Rp 3/4");
    // The components must be in the drawing before they are linked, since a connection refers to
    // its partner by object id.
    const AcDbObjectId p1 = append(pipe1), r3 = append(reducer3d), p2 = append(pipe2), v = append(valve);
    const auto link = [](AcDbObjectId a, int pa, AcDbObjectId b, int pb) {
        // A connection is stored at both ends, so the loop runs twice with the roles exchanged:
        // first a points to b, then b points to a.
        for (const auto& [id, port, to, toPort] : {std::tuple{a, pa, b, pb}, std::tuple{b, pb, a, pa}}) {
            tvkDbConnectedObject* o = nullptr;
            ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
            // The port is copied, changed and set back as a whole, so its position, size and
            // diameter are kept and the object itself takes in the change.
            TvkAnschluss changed = *o->getAnschluss(port);
            changed.setConnection(to, toPort);
            o->setAnschluss(port, changed);
            // The reducer and the second pipe each take part in two links, so an object must be
            // closed before the next link opens it for write.
            o->close();
        }
    };
    link(p1, 1, r3, 0);
    link(r3, 1, p2, 0);
    link(p2, 1, v, 0);
    const CString pipeHandle = handleStringFromObjId(p1), reducerHandle = handleStringFromObjId(r3),
                  valveHandle = handleStringFromObjId(v);

    // What the adapter answers, before and after the file.
    const auto answers = [&] {
        // All answers go into one string, so the state before the file and the state after it can
        // be compared in a single step.
        CADWrapper::AirTerminalMap terminals;
        CADWrapper::RoomMap rooms;
        CString text;
        text += CString::Formatted("rooms %d;", cad->CollectRooms(terminals, rooms));
        CNode* room = nullptr;
        if (rooms.Lookup(areaHandle, room) && room) {
            for (const char* key : {"roomArea", "roomLength", "roomName", "roomHeatingLoad"})
                text += CString(key) + "=" + room->GetStrValue(CString(key)) + ";";
            // The room nodes in the map belong to the caller. The one room collected here is
            // deleted once its values are copied into the text.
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
        CArray<tvkNetAnschluss*> records;
        cad->GetConnections(pipeHandle, "*", 0, records);
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            // The pipe's second port lies at x 1000 but is reported at 1020. That is the middle of
            // the connected reducer, which spans 1000 to 1040, so the connections made above show
            // in this answer.
            text += CString::Formatted("(%.0f %.0f %.1f)", records[i]->position.x, records[i]->position.y,
                                       records[i]->firstDim);
            // The caller also owns the connection records, and each is deleted after its numbers
            // have been formatted.
            delete records[i];
        }
        CString key;
        cad->GetInsertName(1, reducerHandle, key);
        text += ";" + key + ";" + cad->GetEntityTypeName(pipeHandle) + ";";
        cad->GetInsertName(1, valveHandle, key);
        text += key;
        return text;
    };
    const CString before = answers();
    // Comparing with fixed text first matters: if only before and after were compared, an answer
    // wrong in both would pass.
    EXPECT_EQ(before, CString("rooms 1;roomArea=20.000000;roomLength=4.000000;roomName=Küche;roomHeatingLoad=1500;"
                              "Hersteller;reducer 1980.000 2020.000 0.000;label;reducer block;marker;"
                              "(0 1000 30.0)(1020 1000 30.0);H_620;LINE;MAP:Kugelhahn"));

    const CString file = path("drawn.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    // The types are gathered in a set, so each appears once however many entities there are.
    // Python sorts capitals before small letters, which puts the two tvkDb names last.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
msp = doc.modelspace()
types = sorted({e.dxftype() for e in msp})
print(len(auditor.errors), types, len(msp.query('LINE')), [b.name for b in doc.blocks if b.name.startswith('Reduzierung')])
)"),
              QStringLiteral("0 ['INSERT', 'LINE', 'POINT', 'TVKDBNETCOMPONENT', 'TVKDBUEBERGANG', 'tvkDbContourArea', "
                             "'tvkDbRohr'] 2 ['Reduzierung_DN40_DN25']"));
    saveAndReload();
    // The lambda asks again by the handles and names it captured, so the reloaded drawing must
    // give the same text under the same handles.
    EXPECT_EQ(answers(), before);
    TvkAppDbx::SetSupportFolder(CString());
}

} // namespace
