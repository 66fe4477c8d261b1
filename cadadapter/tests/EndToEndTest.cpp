// A drawing written through the adapter survives its file: saved as DXF,
// audited by the independent reader, read back with every value in place.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/HandleUtils.h"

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

} // namespace
