// The poster print: a drawing two page widths wide goes onto two sheets,
// the left half on the first and the right half on the second, at one
// scale; checked by the device lists and in a PDF read by poppler.

#include "platform/storeymgr/win/tests/GsCtrlTestSupport.h"

#include "platform/mfc/win/CDC.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A frame of 420 x 297 and a thick line across its middle.
void posterDrawing(GsCtrlFixture& f, std::function<AcDbObjectId(AcDbEntity*)> add)
{
    (void)f;
    add(new AcDbLine({0, 0, 0}, {420, 0, 0}));
    add(new AcDbLine({420, 0, 0}, {420, 297, 0}));
    add(new AcDbLine({420, 297, 0}, {0, 297, 0}));
    add(new AcDbLine({0, 297, 0}, {0, 0, 0}));
    auto* middle = new AcDbLine({0, 148.5, 0}, {420, 148.5, 0});
    middle->setLineWeight(AcDb::kLnWt050);
    add(middle);
}

using PosterTest = GsCtrlFixture;

TEST_F(PosterTest, DeviceListsOfTheSheets)
{
    posterDrawing(*this, [this](AcDbEntity* e) { return add(e); });
    DisplayList list;
    list.build(db.get());
    const DlRect printable{0, 0, 700, 1000};
    struct Row {
        int pages, page;
        double worldLeft, worldRight; // the slice
    };
    for (const Row& row : {Row{2, 1, 0, 210}, Row{2, 2, 210, 420}, Row{1, 1, 0, 420}}) {
        SCOPED_TRACE(testing::Message() << row.page << " of " << row.pages);
        const PosterSheet sheet = posterSheet(list.extents, printable, row.pages, row.page);
        // A slice's width fills the page, the height is within it.
        const double scale = std::min(700.0 / (420.0 / row.pages), 1000.0 / 297.0);
        EXPECT_DOUBLE_EQ(sheet.view.scale, scale);
        EXPECT_DOUBLE_EQ(sheet.view.worldToDevice({row.worldLeft, 297}).x, 0.0);
        EXPECT_DOUBLE_EQ(sheet.view.worldToDevice({row.worldLeft, 297}).y, 0.0);
        DeviceList dev;
        dev.build(list, sheet.view, sheet.clip);
        // The middle line is cut at the slice's edges.
        const DeviceItem* middle = nullptr;
        for (const DeviceItem& item : dev.items)
            if (item.source->weightMm == 0.5) middle = &item;
        ASSERT_NE(middle, nullptr);
        const DlPoint* p = dev.pointsOf(*middle);
        EXPECT_NEAR(p[0].x, 0.0, 1e-9);
        EXPECT_NEAR(p[1].x, (row.worldRight - row.worldLeft) * scale, 1e-9);
        EXPECT_NEAR(p[0].y, 148.5 * scale, 1e-9);
        // Nothing lies beyond the slice.
        for (const DlPoint& q : dev.points) {
            EXPECT_GE(q.x, -1e-9);
            EXPECT_LE(q.x, sheet.clip.right + 1e-9);
        }
        // The vertical frame edges: the left one on the first sheet, the right one on the last.
        int verticals = 0;
        for (const DeviceItem& item : dev.items)
            if (item.count == 2 && dev.pointsOf(item)[0].x == dev.pointsOf(item)[1].x) ++verticals;
        EXPECT_EQ(verticals, row.pages == 1 ? 2 : 1);
    }
}

QImage renderPage(const QString& pdf, int page, const QString& stem)
{
    QProcess p;
    p.start("/usr/bin/pdftoppm", {"-r", "96", "-png", "-f", QString::number(page), "-l", QString::number(page),
                                  "-singlefile", pdf, stem});
    if (!p.waitForFinished(30000)) return {};
    return QImage(stem + ".png");
}

int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start("/usr/bin/pdfinfo", {pdf});
    if (!p.waitForFinished(30000)) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

// A pixel clearly darker than the paper within two pixels across and three up or down.
bool darkNear(const QImage& img, int x, int y, int below = 200)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            if (img.valid(x + dx, y + dy) && qGray(img.pixel(x + dx, y + dy)) < below) return true;
    return false;
}

TEST_F(PosterTest, PrintsTwoSheetsOfAPdfWithTheMiddleLineAcrossTheirJoin)
{
    posterDrawing(*this, [this](AcDbEntity* e) { return add(e); });
    makeControl();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Poster.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        CDC dc;
        ASSERT_TRUE(dc.AttachDevice(&printer, true));
        CPrintInfo info;
        info.SetMaxPage(2);
        ASSERT_GT(dc.StartDoc(u"Poster"), 0);
        for (UINT page = 1; page <= 2; ++page) {
            ASSERT_GT(dc.StartPage(), 0);
            info.m_nCurPage = page;
            info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            EXPECT_TRUE(ctrl->printPoster(-1, &dc, &info, 1, 2048.0, 96.0));
            dc.EndPage();
        }
        ASSERT_GT(dc.EndDoc(), 0);
    }
    ASSERT_EQ(pdfPages(pdf), 2);
    const QImage one = renderPage(pdf, 1, dir.filePath("s1")), two = renderPage(pdf, 2, dir.filePath("s2"));
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    // At 96 per inch a pixel is a DC unit; the sheet's width holds half the drawing.
    const double scale = std::min(one.width() / 210.0, one.height() / 297.0);
    const int y = static_cast<int>(148.5 * scale);
    EXPECT_TRUE(darkNear(one, one.width() - 4, y)) << "the middle line at page 1's right edge";
    EXPECT_TRUE(darkNear(two, 3, y)) << "and at page 2's left edge";
    EXPECT_FALSE(darkNear(one, one.width() / 2, y + 40)) << "nothing else there";
    EXPECT_FALSE(darkNear(two, 20, y + 40));
    // The frame's left edge is on the first sheet only, its right edge on the second only.
    EXPECT_TRUE(darkNear(one, 0, y + 40));
    EXPECT_FALSE(darkNear(one, one.width() - 4, y + 40));
    EXPECT_FALSE(darkNear(two, 3, y + 40));
    // The frame's outer edges lie on the printable area's border, which cuts them to half their width.
    EXPECT_TRUE(darkNear(two, two.width() - 1, y + 40, 250));
}

TEST_F(PosterTest, AnEmptyDrawingPrintsOneBlankSheet)
{
    makeControl();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Leer.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        CDC dc;
        ASSERT_TRUE(dc.AttachDevice(&printer, true));
        CPrintInfo info;
        info.SetMaxPage(1);
        ASSERT_GT(dc.StartDoc(u"Leer"), 0);
        ASSERT_GT(dc.StartPage(), 0);
        info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        EXPECT_TRUE(ctrl->printPoster(-1, &dc, &info, 1, 2048.0, 96.0));
        dc.EndPage();
        ASSERT_GT(dc.EndDoc(), 0);
    }
    ASSERT_EQ(pdfPages(pdf), 1);
    const QImage page = renderPage(pdf, 1, dir.filePath("leer"));
    ASSERT_FALSE(page.isNull());
    for (int y = 0; y < page.height(); y += 7)
        for (int x = 0; x < page.width(); x += 7) ASSERT_FALSE(darkNear(page, x, y, 250));
}

TEST_F(PosterTest, WithoutDcOrInfoNothingIsPrinted)
{
    makeControl();
    CPrintInfo info;
    EXPECT_FALSE(ctrl->printPoster(-1, nullptr, &info, 1, 2048.0, 96.0));
    CRecordingDC dc(100, 100);
    EXPECT_FALSE(ctrl->printPoster(-1, &dc, nullptr, 1, 2048.0, 96.0));
}

} // namespace
