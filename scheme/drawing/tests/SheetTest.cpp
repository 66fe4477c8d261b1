// The drawing sheet fitted to the paper, the title-block texts, the remarks
// box measure and the overlap test of error markers.
#include "scheme/drawing/SheetFitting.h"
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbRasterImage.h"
#include "platform/model3d/TvkAppDbx.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "scheme/cadtools/EntityFunctions.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <QDir>

#include <cmath>
#include <vector>

namespace {

SG::tSchemeDrawParams A4Landscape()
{
    // 297 x 210 mm at 254 pixels per inch.
    SG::tSchemeDrawParams params;
    params.DeviceHorzRes = 2970;
    params.DeviceVertRes = 2100;
    params.DeviceLogPixelsX = 254;
    params.DeviceLogPixelsY = 254;
    return params;
}

TEST(SheetFitting, PaperOfTheDeviceAtTheSheetScale)
{
    // At scale 50 a millimetre of paper covers 50 drawing units: 297 x 50 = 14850 across and 210 x
    // 50 = 10500 up.
    const tPaper paper = PaperOfDevice(A4Landscape(), 50.0);
    EXPECT_DOUBLE_EQ(paper.X, 14850.0);
    EXPECT_DOUBLE_EQ(paper.Y, 10500.0);
    // Without pixels or without a resolution the size is 0 in that direction. The fitting and
    // counting functions take such a paper as no paper at all, as the end of the next test shows.
    SG::tSchemeDrawParams none;
    EXPECT_EQ(PaperOfDevice(none, 50.0).X, 0.0);
    SG::tSchemeDrawParams noResolution = A4Landscape();
    noResolution.DeviceVertRes = 0;
    EXPECT_EQ(PaperOfDevice(noResolution, 50.0).Y, 0.0);
}

TEST(SheetFitting, WholePagesAcrossAndThePageHeight)
{
    const tPaper paper{14850.0, 10500.0};
    // W, H and S are the width, height and title strip going in, Across and Height ask for fitting
    // in that direction, and the Want values and Pages are what must come out.
    struct Case {
        double W, H, S;
        bool Across, Height;
        double WantW, WantH, WantS;
        int Pages;
    };
    const Case cases[] = {
        // Exactly two pages wide stays two pages: one break line.
        {29700.0, 10500.0, 2900.0, true, true, 29700.0, 10500.0, 2900.0, 2},
        // A little wider becomes three whole pages.
        {29701.0, 10500.0, 2900.0, true, true, 44550.0, 10500.0, 2900.0, 3},
        // Lower than the page: stretched, the strip takes half the difference.
        {10000.0, 8300.0, 2900.0, true, true, 14850.0, 10500.0, 4000.0, 1},
        // Twice the page height: pages of twice the paper width.
        {40000.0, 21000.0, 2900.0, true, true, 59400.0, 21000.0, 2900.0, 2},
        // Not asked to fit: the sheet stays, the pages are still counted.
        {20000.0, 8300.0, 2900.0, false, false, 20000.0, 8300.0, 2900.0, 2},
    };
    // Two cases in numbers: the third is 10500 - 8300 = 2200 too low, so its strip grows by 1100
    // from 2900 to 4000. In the fourth the sheet is two pages high, so a page is 2 x 14850 = 29700
    // wide, and 40000 rounds up to two of them, 59400.
    for (const Case& c : cases) {
        tSheetSize sheet{c.W, c.H, c.S};
        // Changes the sheet in place. The pages are counted from the fitted size afterwards, so
        // the order of the two calls matters.
        FitSheetToPaper(sheet, paper, c.Across, c.Height);
        EXPECT_DOUBLE_EQ(sheet.Width, c.WantW) << c.W;
        EXPECT_DOUBLE_EQ(sheet.Height, c.WantH) << c.W;
        EXPECT_DOUBLE_EQ(sheet.Strip, c.WantS) << c.W;
        double pageWidth = 0.0;
        EXPECT_EQ(CountPagesAcross(sheet, paper, pageWidth), c.Pages) << c.W;
    }
    // A paper of size zero stands for no device: the width is kept although fitting is asked for,
    // and the count is one page instead of a division by zero.
    tSheetSize sheet{30000.0, 8000.0, 2000.0};
    FitSheetToPaper(sheet, tPaper{}, true, true);
    EXPECT_EQ(sheet.Width, 30000.0);
    double pageWidth = -1.0;
    EXPECT_EQ(CountPagesAcross(sheet, tPaper{}, pageWidth), 1);
}

// Lets each test choose the scheme extents and whether a title-block file exists. The label folder
// is the test's own folder, so the title block is found there when the test has written it and is
// missing otherwise.
class Sheet : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        doc.filer.New(1);
        drawing = std::make_unique<TestDrawing>(&doc.filer);
        drawing->State().LabelFolder = path("") + u"/";
    }

    // The title-block drawing: 200 x 50 block units with a "PROJEKT" attribute.
    void WriteTitleBlockFile()
    {
        ASSERT_TRUE(WriteDrawingFile(path("Schriftfeld_Handwerker.dxf"), [] {
            // The diagonal gives the block its size. At the sheet scale of 50 the 200 x 50 block
            // units become 10000 x 2500, the numbers behind the frame sizes expected below.
            appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(200, 50, 0)), CString());
            appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(10, 10, 0), u"", u"PROJEKT", u"PROJEKT"),
                             CString());
        }));
    }

    static std::vector<AcDbObjectId> modelSpace() { return ModelSpaceIds(); }

    void setSchemeExtents(double x0, double y0, double x1, double y1)
    {
        SG::tExtents3& e = drawing->State().SchemeExtents.Extents;
        e.Min = {x0, y0, 0.0};
        e.Max = {x1, y1, 0.0};
    }

    // Declared before the drawing that points into it, so that it is destroyed after the drawing.
    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
};

TEST_F(Sheet, FrameTwoPagesWideGetsExactlyTwoPageWidthsAndOneBreakLine)
{
    WriteTitleBlockFile();
    // Chosen so that the frame is exactly two pages wide: 28900 + 2 x 400 = 29700 = 2 x 14850. One
    // unit more would need a third page.
    setSchemeExtents(0.0, 0.0, 28900.0, 5000.0);
    drawing->SetTitleBlockAttribute(u"PROJEKT", u"Haus\r\nam See   ");
    drawing->DrawTitleBlock(A4Landscape());

    const CSgDrawing::tState& st = drawing->State();
    ASSERT_FALSE(st.TitleBlockRef.isNull());
    AcGePoint3d at;
    ASSERT_TRUE(GetBlockRefPos(st.TitleBlockRef, at));
    // Frame 28900 + 2 x 400 wide; 8300 high, stretched to the page's 10500,
    // the title block lowered by half the difference.
    EXPECT_DOUBLE_EQ(at.x, 29300.0);
    // The height of 8300 is 5000 of scheme, 800 of margins and 2500 of title block. The sheet
    // therefore starts at -400 - 2500 = -2900 and moves down by (10500 - 8300) / 2 = 1100 to
    // -4000. The top moves up by the same amount, from 5400 to 6500.
    EXPECT_DOUBLE_EQ(at.y, -4000.0);
    EXPECT_DOUBLE_EQ(st.SchemeExtents.Extents.Min.X, -400.0);
    EXPECT_DOUBLE_EQ(st.SchemeExtents.Extents.Max.Y, 6500.0);
    // Break lines stand between pages, so two pages have one. It is measured from the frame's left
    // edge, not from x 0: -400 + 14850 = 14450.
    ASSERT_EQ(st.PageBreakLines.GetSize(), 1);
    EXPECT_DOUBLE_EQ(st.PageBreakLines[0].start.x, -400.0 + 14850.0);
    EXPECT_EQ(doc.filer.Settings.SheetCount, 2);

    AcDbObjectId attribute;
    ASSERT_TRUE(FindAttributeOfBlockRef(attribute, st.TitleBlockRef, u"PROJEKT"));
    AcDbAttribute* a = nullptr;
    ASSERT_EQ(acdbOpenObject(a, attribute, AcDb::kForRead), Acad::eOk);
    // An attribute holds a single line, so the line break becomes one blank and the blanks at the
    // end are dropped.
    EXPECT_EQ(CString(a->textStringConst()), CString(u"Haus am See"));
    a->close();
    EXPECT_EQ(drawing->State().TitleBlockTexts.GetCount(), 0) << "the texts went to this sheet";
    // Title block, four frame lines and the break line.
    EXPECT_EQ(modelSpace().size(), 6u);
}

TEST_F(Sheet, WithoutDeviceOnePageAndANarrowSchemeTakesTheTitleBlockWidth)
{
    WriteTitleBlockFile();
    // The scheme with its margins is 1800 wide, less than the 10800 the title block needs. The
    // right edge stays at 1000 + 400 = 1400 and the frame grows to the left, to -9400.
    setSchemeExtents(0.0, 0.0, 1000.0, 5000.0);
    drawing->DrawTitleBlock(SG::tSchemeDrawParams());
    EXPECT_EQ(doc.filer.Settings.SheetCount, 1);
    EXPECT_EQ(drawing->State().PageBreakLines.GetSize(), 0);
    // 200 block units at scale 50 plus two margins.
    EXPECT_DOUBLE_EQ(drawing->State().SchemeExtents.Extents.Min.X, 1400.0 - (10000.0 + 800.0));
}

TEST_F(Sheet, WithoutTitleBlockDrawingNoSheetAndTheTextsWait)
{
    setSchemeExtents(0.0, 0.0, 1000.0, 5000.0);
    drawing->SetTitleBlockAttribute(u"PROJEKT", u"Haus");
    drawing->SetTitleBlockAttribute(u"PROJEKT", u"");
    // The device is valid here, so the missing title-block file is the one reason why nothing is
    // drawn. The texts stay in the state for a later sheet instead of being used up.
    drawing->DrawTitleBlock(A4Landscape());
    EXPECT_TRUE(modelSpace().empty());
    EXPECT_EQ(doc.filer.Settings.SheetCount, 0) << "unchanged";
    CString kept;
    ASSERT_TRUE(drawing->State().TitleBlockTexts.Lookup(u"PROJEKT", kept));
    EXPECT_EQ(kept, CString(u"Haus")) << "an empty text leaves the earlier one";
}

TEST_F(Sheet, RemarksAreMeasuredByTheirLongestLine)
{
    CArrayEx<CString> lines;
    double width = 0.0, factor = 0.0;
    // The measure is 83.472 per character plus 180: 100 characters give 8527.2. That is over the
    // limit of 7000, so the width stops there and the factor of 0.8 shrinks in proportion, to
    // about 0.657.
    EXPECT_TRUE(drawing->MeasureRemarks(CString(QString(100, QChar('x'))), lines, width, factor));
    EXPECT_DOUBLE_EQ(width, 7000.0);
    EXPECT_DOUBLE_EQ(factor, 0.8 * 7000.0 / 8527.2);

    // The longest line counts, not the first or the sum: four characters give 333.888 + 180 =
    // 513.888, well below the limit, so the factor stays at 0.8.
    EXPECT_TRUE(drawing->MeasureRemarks(u"ab\r\nabcd\r\n", lines, width, factor));
    EXPECT_DOUBLE_EQ(width, 83.472 * 4 + 180.0);
    EXPECT_DOUBLE_EQ(factor, 0.8);

    CString ten;
    for (int i = 0; i < 10; ++i) ten += CString(u"Zeile ") + CString(QString::number(i)) + u"\r\n";
    EXPECT_TRUE(drawing->MeasureRemarks(ten, lines, width, factor));
    ASSERT_EQ(lines.GetSize(), 8);
    EXPECT_EQ(lines[7], CString(u"Zeile 7"));

    // No text and nothing but line breaks both report false, meaning there are no remarks to draw.
    EXPECT_FALSE(drawing->MeasureRemarks(u"", lines, width, factor));
    EXPECT_FALSE(drawing->MeasureRemarks(u"\r\n\r\n", lines, width, factor));
    // Very long lines: the factor stops at 0.4.
    EXPECT_TRUE(drawing->MeasureRemarks(CString(QString(400, QChar('x'))), lines, width, factor));
    // In proportion the factor would be 0.8 x 7000 / 33568.8, about 0.17, which is below the
    // limit.
    EXPECT_DOUBLE_EQ(factor, 0.4);
}

// The project's logo file as a plug-in names it.
class LogoExports : public CZeqRnModuleExports {
public:
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out; }
    // Hands out the logo's file name rather than a folder. The assignment fills the caller's
    // string and returns a reference to that same string, not to the member.
    CString& GetPrintLayoutFolder(CString& out) override { return out = Logo; }
    CString Logo;
};

TEST_F(Sheet, TheLogoFillsTheShrunkFrameOfTheTitleBlock)
{
    // The logo frame is given by two points of the title block.
    ASSERT_TRUE(WriteDrawingFile(path("Schriftfeld_Handwerker.dxf"), [] {
        appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(200, 50, 0)), CString());
        // Opposite corners of the logo frame, 40 x 30 block units. At scale 50 that is 2000 x
        // 1500, and a margin of a tenth on each side leaves 1600 x 1200 for the logo.
        appendAcDbEntity(new AcDbPoint(AcGePoint3d(150, 10, 0)), CString());
        appendAcDbEntity(new AcDbPoint(AcGePoint3d(190, 40, 0)), CString());
    }));
    LogoExports exports;
    exports.Logo = TvkAppDbx::SupportFolder() + u"ProgrammLogo.png";
    CJozUiModule::GetImplPtr()->SetZeqModule(&exports, 1);
    setSchemeExtents(0.0, 0.0, 28900.0, 5000.0);
    drawing->DrawTitleBlock(SG::tSchemeDrawParams());
    // The module is a global object and exports is local to this test, so the pointer has to be
    // taken back before the test ends.
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 1);

    AcGePoint3d low, high;
    ASSERT_TRUE(drawing->GetLogoFrame(low, high));
    AcDbRasterImage* image = nullptr;
    // Lines and block references fail the typed open, so the loop stops at the first raster image
    // and leaves it open. It is closed once its orientation has been read.
    for (const AcDbObjectId& id : modelSpace())
        if (acdbOpenObject(image, id, AcDb::kForRead) == Acad::eOk) break;
    ASSERT_NE(image, nullptr) << "a raster image in model space";
    AcGePoint3d origin;
    AcGeVector3d u, v;
    // The origin is the image's lower left corner, and u and v are its full width and height as
    // vectors, so origin + u and origin + v reach the opposite edges.
    image->getOrientation(origin, u, v);
    image->close();
    // The image must keep a tenth of the frame free on every side. Its proportions are its own, so
    // it need reach the remaining 80 percent in one direction only; the tolerance absorbs
    // rounding.
    const double w = high.x - low.x, h = high.y - low.y;
    EXPECT_GE(origin.x, low.x + 0.1 * w - 1e-6);
    EXPECT_GE(origin.y, low.y + 0.1 * h - 1e-6);
    EXPECT_LE(origin.x + u.x, high.x - 0.1 * w + 1e-6);
    EXPECT_LE(origin.y + v.y, high.y - 0.1 * h + 1e-6);
    // It fills the frame in one direction.
    EXPECT_TRUE(std::abs(u.x - 0.8 * w) < 1e-6 || std::abs(v.y - 0.8 * h) < 1e-6);
}

TEST(ErrorMarkerOverlap, TouchingCountsAsOverlap)
{
    auto box = [](double x0, double y0, double x1, double y1) {
        AcDbExtents e;
        e.addPoint(AcGePoint3d(x0, y0, 0));
        e.addPoint(AcGePoint3d(x1, y1, 0));
        return e;
    };
    struct Case {
        AcDbExtents A, B;
        BOOL Overlap;
    };
    const Case cases[] = {
        {box(0, 0, 10, 10), box(5, 5, 15, 15), TRUE},
        {box(0, 0, 10, 10), box(10, 0, 20, 10), TRUE},   // touching edges
        {box(0, 0, 10, 10), box(10.5, 0, 20, 10), FALSE},
        {box(0, 0, 10, 10), box(2, 20, 8, 30), FALSE},   // overlap in x only
        {box(0, 0, 10, 10), box(2, 2, 8, 8), TRUE},      // inside
    };
    // Each pair is tested in both orders, since the answer must not depend on which box comes
    // first.
    for (const Case& c : cases) {
        EXPECT_EQ(CSgDrawing::ExtentsOverlap(c.A, c.B), c.Overlap);
        EXPECT_EQ(CSgDrawing::ExtentsOverlap(c.B, c.A), c.Overlap);
    }
}

} // namespace
