// A drawing sheet with the library's title block and riser label, the
// building-section view and error markers, drawn into a fresh drawing and
// saved for the independent reader's audit.
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbText.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

namespace {

// Gives the sheet steps a two-storey, one-riser scheme in memory and a drawing state filled in by
// hand, so that labels, title block and markers can be drawn without drawing a scheme first.
class SheetDrawing : public CadtoolsFixture {
protected:
    void SetUp() override
    {
        CadtoolsFixture::SetUp();
        // The medium layers are the layer framework's: its parts come first.
        CSgDrawing::InitLayerFramework();
        doc.filer.New(1);
        // The storeys stack by their height: storey 0 starts at 1500 and storey 1 at 1500 + 2750 =
        // 4250. Each gets a record in the layer framework under the same number, with the same
        // height and thicknesses.
        for (int s = 0; s < 2; ++s) {
            doc.filer.InitStorey(s);
            SG::tStorey& storey = doc.filer.GetStorey(s);
            storey.Height = 2750;
            storey.Bodenaufbau = 150;
            storey.Deckendicke = 200;
            storey.RunTime.BaseLevel = 1500.0 + 2750.0 * s;
            tvkGeschossRecord r;
            r.setDictKuerzel(CString(u"G") + CString(QString::number(s)));
            r.setBezeichnung(storey.Name);
            r.Height = storey.Height;
            r.Bodenaufbau = storey.Bodenaufbau;
            r.Deckendicke = storey.Deckendicke;
            tvkGeschossManager::instance()->appendRec(r, s);
        }
        doc.filer.AddStrang(0);
        doc.filer.GetStrangData(0).Name = u"1. Strang";
        drawing = std::make_unique<TestDrawing>(&doc.filer);
        CSgDrawing::tState& st = drawing->State();
        st.LabelFolder = GetUserDataFolder() + u"Labels\\";
        st.UsedStrangs.Add(0);
        // No scheme is drawn here, so the extents and the riser position are set directly. The
        // riser at x 3712.5 lies inside both boxes, which run from 2000 to 4625. The scheme box
        // starts 100 units lower than the layout box.
        st.LayoutExtents.addPoint(AcGePoint3d(2000, 1500, 0));
        st.LayoutExtents.addPoint(AcGePoint3d(4625, 7000, 0));
        st.SchemeExtents.Extents.Min = {2000, 1400, 0};
        st.SchemeExtents.Extents.Max = {4625, 7000, 0};
        drawing->GetStrangGeometry(0).X = 3712.5;
        drawing->GetStrangGeometry(0).SecondX = 3712.5;
    }

    // Must stay declared before the drawing, which is built with a pointer to doc.filer: members
    // are destroyed in reverse order, so the drawing goes first.
    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
};

TEST_F(SheetDrawing, SheetSectionViewLabelsAndMarkersPassTheAudit)
{
    // A supply riser with two open ends on its medium layer.
    const AcDbObjectId vl = drawing->GetMediumLayer(1, 0);
    ASSERT_FALSE(vl.isNull());
    AcDbObjectId riser;
    // The line stands at the riser's x and meets no symbol, so both of its ends, at y 1650 and
    // 6800, count as open. That is what gives the marker step something to draw.
    ASSERT_TRUE(InsertLine(riser, AcGePoint3d(3712.5, 1650, 0), AcGePoint3d(3712.5, 6800, 0), &vl));

    drawing->DrawRiserLabels();
    drawing->DrawGroundLine();
    drawing->DrawErrorMarkers();
    drawing->SetTitleBlockAttribute(u"PROJEKT", u"Kleinstes Schema");
    SG::tSchemeDrawParams params;
    // An A4 landscape page: 2970 pixels / 254 per inch x 25.4 = 297 mm, and 2100 pixels give 210
    // mm.
    params.DeviceHorzRes = 2970;
    params.DeviceVertRes = 2100;
    params.DeviceLogPixelsX = 254;
    params.DeviceLogPixelsY = 254;
    drawing->DrawTitleBlock(params);

    const CSgDrawing::tState& st = drawing->State();
    EXPECT_FALSE(st.TitleBlockRef.isNull()) << "the library's title block";
    // The layer's existence serves as proof of a marker, because a drawing without open ends does
    // not get it, as the next test shows.
    EXPECT_FALSE(tvkLayerUtil::getLayerId(u"Report", 257).isNull()) << "markers at the open ends";
    EXPECT_GE(doc.filer.Settings.SheetCount, 1);
    ASSERT_EQ(db->dxfOut(auditPath("scheme_sheet.dxf").GetString()), Acad::eOk);
    saveAndReload("scheme_sheet_again.dxf");
    EXPECT_FALSE(ModelSpaceIds().empty());
}

TEST_F(SheetDrawing, NoOpenEndNoMarkerAndNoReportLayer)
{
    const AcDbObjectId vl = drawing->GetMediumLayer(1, 0);
    AcDbObjectId a;
    // A pipe between the connection points of two symbols has no open end.
    const AcDbObjectId block = symbolBlock(u"XEND", {{u"P1", u"VL", {0, 0, 0}}});
    // The block's connection point P1 sits at its origin, so insertion at x 0 and x 100 puts a
    // connection point exactly on each end of the pipe.
    insert(block, AcGePoint3d(0, 0, 0));
    insert(block, AcGePoint3d(100, 0, 0));
    InsertLine(a, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), &vl);
    drawing->DrawErrorMarkers();
    // Neither the layer nor the marker block may be created ahead of need: a drawing without
    // errors has to stay free of both.
    EXPECT_TRUE(tvkLayerUtil::getLayerId(u"Report", 257).isNull());
    EXPECT_TRUE(getBlockDefId(u"Error").isNull());
}

TEST_F(SheetDrawing, AdjacentMarkersAreMovedApart)
{
    const AcDbObjectId vl = drawing->GetMediumLayer(1, 0);
    AcDbObjectId a, b;
    // Two lines give four open ends. The left ends are 10 units apart in x and the right ends
    // share x 1000, so both pairs are close in x although the lines lie 500 apart in y.
    InsertLine(a, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), &vl);
    InsertLine(b, AcGePoint3d(10, 500, 0), AcGePoint3d(1000, 500, 0), &vl);
    // Open ends at x 0 and 10: markers of 100 units would overlap there.
    drawing->DrawErrorMarkers();
    std::vector<AcDbExtents> markers;
    // The typed open fails for the two lines, which are skipped. Every block reference left is
    // taken for a marker, so this test must not insert blocks of its own.
    for (const AcDbObjectId& id : ModelSpaceIds()) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents box;
        ref->getGeomExtents(box);
        ref->close();
        markers.push_back(box);
    }
    // Two lines with two open ends each. The count is asserted first because the loop below would
    // pass without comparing anything if no marker had been drawn; four markers give six pairs.
    ASSERT_EQ(markers.size(), 4u);
    for (size_t i = 0; i < markers.size(); ++i)
        for (size_t k = i + 1; k < markers.size(); ++k)
            EXPECT_FALSE(CSgDrawing::ExtentsOverlap(markers[i], markers[k])) << i << " and " << k;
}

TEST_F(SheetDrawing, PartnerEditionSheetCarriesRemarksAndLegend)
{
    // The edition name has to be set before the title block is drawn: the remarks and the legend
    // expected below belong to this edition's sheet.
    doc.filer.EditionName = u"MorvanaSmart";
    // The line break separates two remarks, and each must arrive as a text entity of its own. Both
    // contain the word counted below.
    drawing->SetTitleBlockAttribute(u"BEMERKUNGEN", u"Erste Zeile\r\nZweite Zeile");
    drawing->DrawTitleBlock(SG::tSchemeDrawParams());
    ASSERT_FALSE(drawing->State().TitleBlockRef.isNull());
    AcGePoint3d corner;
    ASSERT_TRUE(GetBlockRefPos(drawing->State().TitleBlockRef, corner));
    int remarkLines = 0, legends = 0;
    for (const AcDbObjectId& id : ModelSpaceIds()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* text = AcDbText::cast(e))
            remarkLines += CString(text->textStringConst()).Find(u"Zeile") >= 0 ? 1 : 0;
        // Block names starting with *U are anonymous blocks. The legend is recognised by that,
        // since it has no fixed name to look up.
        if (AcDbBlockReference::cast(e) && getBlockname(id).Left(2) == CString(u"*U")) {
            ++legends;
            AcDbExtents box;
            ASSERT_EQ(e->getGeomExtents(box), Acad::eOk);
            EXPECT_GE(box.minPoint().y, corner.y - 1e-6) << "the legend stands in the strip, not below the frame";
        }
        e->close();
    }
    EXPECT_EQ(remarkLines, 2);
    EXPECT_EQ(legends, 1);
    ASSERT_EQ(db->dxfOut(auditPath("scheme_sheet_partner.dxf").GetString()), Acad::eOk);
}

TEST_F(SheetDrawing, ImageDefinitionsAreKeptByShortFileName)
{
    const CString logo = TvkAppDbx::SupportFolder() + u"ProgrammLogo.png";
    // The first call creates the definition and the second has to return the same id, so that
    // repeated use of one image does not pile up definitions. A missing file and an empty name
    // both give a null id.
    const AcDbObjectId first = CSgDrawing::GetImageDef(logo);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(CSgDrawing::GetImageDef(logo), first);
    EXPECT_TRUE(CSgDrawing::GetImageDef(path("missing.png")).isNull());
    EXPECT_TRUE(CSgDrawing::GetImageDef(CString()).isNull());
}

} // namespace
