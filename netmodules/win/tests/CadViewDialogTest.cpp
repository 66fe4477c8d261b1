// The CAD view dialog end to end through the loaded heating plug-in: a
// scheme whose frame takes two A4 pages across is drawn with "ohne
// Beschriftung", shown, printed as a PDF of two sheets, saved as a DXF file
// and redrawn for the paper and the printer setup.

#include "netmodules/win/tests/SchemeViewFixture.h"

#include "netmodules/tests/HeadlessRoad.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/storeymgr/win/tvkGsCtrl.h"

#include <algorithm>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QWidget>

namespace {

using namespace SgMessages;

constexpr char kModuleKey[] = "netheating";
constexpr int kRisers = 6;

// A main window that answers the printer setup as the program's does:
// confirmed (1) after the user chose landscape, or cancelled (0).
class SetupMainWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_KIV_PRINTER_SETUP) return CWnd::WindowProc(message, wParam, lParam);
        ++asked;
        if (answer) AfxGetApp()->AppPrinter().setPageOrientation(QPageLayout::Landscape);
        return answer;
    }
    int asked = 0;
    LRESULT answer = 0;
};

CWnd* TopWindowTitled(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != title) continue;
        const QVariant h = w->property("hvac_hwnd");
        if (h.isValid()) return CWnd::FromHandle(reinterpret_cast<HWND>(h.toULongLong()));
    }
    return nullptr;
}

int PdfPages(const QString& pdf, double* width = nullptr, double* height = nullptr)
{
    QProcess p;
    p.start("/usr/bin/pdfinfo", {pdf});
    if (!p.waitForFinished(30000)) return -1;
    int pages = -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:")) pages = line.mid(6).trimmed().toInt();
        if (line.startsWith("Page size:") && width && height) {
            const QStringList parts = line.mid(10).simplified().split(' ');
            if (parts.size() >= 3) {
                *width = parts[0].toDouble();
                *height = parts[2].toDouble();
            }
        }
    }
    return pages;
}

// The share of page 1's pixels that are not white.
double InkOfFirstPage(const QString& pdf, const QString& stem)
{
    QProcess p;
    p.start("/usr/bin/pdftoppm", {"-r", "30", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, stem});
    if (!p.waitForFinished(30000)) return -1;
    const QImage img(stem + ".png");
    if (img.isNull()) return -1;
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ink += qGray(img.pixel(x, y)) < 200 ? 1 : 0;
    return static_cast<double>(ink) / (img.width() * img.height());
}

// The page-break lines of the module's drawing (dashed lines across the
// frame, drawn in colour 7): how many, and how many are erased.
struct BreakLines {
    int live = 0, erased = 0;
};
BreakLines PageBreakLines()
{
    BreakLines n;
    AcDbDatabase* db = HostbridgeInterface::getDb(kModuleKey);
    if (!db) return n;
    AcDbStub* ms = db->modelSpaceId().stub();
    auto* btr = ms && ms->object ? AcDbBlockTableRecord::cast(ms->object) : nullptr;
    if (!btr) return n;
    for (AcDbStub* s : btr->entities()) {
        auto* line = s->object ? AcDbLine::cast(s->object) : nullptr;
        if (!line || line->colorIndex() != 7 || line->linetypeId() == db->byLayerLinetype()) continue;
        if (line->startPoint().x != line->endPoint().x) continue;
        ++(s->erased ? n.erased : n.live);
    }
    return n;
}

Adesk::UInt64 FirstEntityHandle()
{
    AcDbDatabase* db = HostbridgeInterface::getDb(kModuleKey);
    AcDbStub* ms = db ? db->modelSpaceId().stub() : nullptr;
    auto* btr = ms && ms->object ? AcDbBlockTableRecord::cast(ms->object) : nullptr;
    if (!btr) return 0;
    for (AcDbStub* s : btr->entities())
        if (!s->erased) return s->handle;
    return 0;
}

class CadViewDialogTest : public SchemeViewFixture {
protected:
    std::vector<const char*> CadModules() const override
    {
        return std::vector<const char*>(std::begin(RoadTest::kCadModules), std::end(RoadTest::kCadModules));
    }
    QByteArray ProjectData() override
    {
        // Risers side by side, each with a consumer on both storeys: wider than a portrait page.
        return RoadTest::WriteSmallestSchemeProject(SG::eNetHeating, true, true, [](NetTestProject& p) {
            CSgFiler& scheme = NetModules::SchemeDocument();
            for (int i = 2; i <= kRisers; ++i) p.AddRiser(CString::Formatted("Strang %d", i), i);
            for (int storey = 0; storey < 2; ++storey)
                for (int riser = 1; riser < kRisers; ++riser) {
                    scheme.GetSymbol(SG::tSymbolPos(storey, riser, SG::eSideRight, 0)).BlockName = u"H_VERBRAUCHER";
                    p.Zeq().GetStorey(storey).Strangs[riser].Section.Length = 2.75;
                }
            scheme.Settings.DrawSheetFormat = 1;
        });
    }
    void SetUp() override
    {
        for (size_t i = 0; i < std::size(RoadTest::kNetObjectNames); ++i)
            published[i] = NamedObjectLookup(RoadTest::kNetObjectNames[i]);
        AfxEnsureQtApplication();
        app = std::make_unique<CWinApp>();
        ASSERT_TRUE(folder.isValid());
        QPrinter& printer = app->AppPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("Vorgabe.pdf"));
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                          QPageLayout::Millimeter));
        SchemeViewFixture::SetUp();
        if (HasFatalFailure()) return;
        prj->SetWorkingPath(CString(folder.path() + "/"));
        prj->SetTitle("Muster");
    }
    void TearDown() override
    {
        SchemeViewFixture::TearDown();
        app.reset();
        for (size_t i = 0; i < std::size(RoadTest::kNetObjectNames); ++i)
            if (published[i]) NamedObjectRegister(RoadTest::kNetObjectNames[i], published[i]);
    }
    // The root's scheme view with its drawing shown in "Schema: ohne Beschriftung".
    CWnd* DrawAndShow(CView*& view)
    {
        view = MakeView(PRO_GEBAEUDE_ROOT, 0);
        if (!view) return nullptr;
        CUiScriptScope script;
        script->ChooseMenuItem(1); // "ohne Beschriftung"
        view->SendMessage(WM_COMMAND, 13003);
        return TopWindowTitled("Schema: ohne Beschriftung");
    }
    static tvkGsCtrl* Control(CWnd* dialog) { return dynamic_cast<tvkGsCtrl*>(dialog->GetDlgItem(13000)); }
    static CString Text(CWnd* dialog, int id)
    {
        CString text;
        if (CWnd* item = dialog->GetDlgItem(id)) item->GetWindowText(text);
        return text;
    }

    std::unique_ptr<CWinApp> app;
    QTemporaryDir folder;
    void* published[std::size(RoadTest::kNetObjectNames)] = {};
};

} // namespace

TEST_P(CadViewDialogTest, ShowsTheDrawingAndPrintsItsTwoSheets)
{
    CView* view = nullptr;
    CWnd* dialog = DrawAndShow(view);
    ASSERT_NE(dialog, nullptr) << "the dialog \"Schema: ohne Beschriftung\"";
    EXPECT_TRUE(dialog->IsWindowVisible());
    // The paper of the application's printer, in the DC's sizes: A4 less 5 mm on every side.
    EXPECT_EQ(Text(dialog, 13014), CString("Hochformat, A4 (200 x 287 mm)"));
    tvkGsCtrl* ctrl = Control(dialog);
    ASSERT_NE(ctrl, nullptr);
    const DisplayList& list = ctrl->displayList();
    ASSERT_FALSE(list.extents.isEmpty());
    // Two page widths across: the page-break line stands between them.
    EXPECT_EQ(PageBreakLines().live, 1);

    // The frame's bottom and right edges, and a riser's supply pipe.
    dialog->MoveWindow(CRect(0, 0, 1280, 960));
    ctrl->zoomExtents();
    CRecordingDC dc(1280, 960);
    ctrl->PaintTo(dc);
    const QImage& img = dc.Image();
    auto background = [&](const DlPoint& d) {
        const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
        return !img.valid(x, y) || (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    };
    const DlBox& e = list.extents;
    struct Probe {
        const char* what;
        DlPoint world;
        double dx, dy; // device offset to a pixel with no line
    };
    const double midY = (e.min.y + e.max.y) / 2;
    // Left of the page break and the title block, and above the title block.
    const double quarterX = e.min.x + (e.max.x - e.min.x) / 4;
    std::vector<Probe> probes = {{"frame bottom", {quarterX, e.min.y}, 0, -6}, {"frame right", {e.max.x, midY}, -6, 0}};
    // The longest vertical line inside the frame stands for a riser's supply pipe.
    const DlPrimitive* riser = nullptr;
    double longest = 0;
    for (const DlPrimitive& p : list.primitives) {
        if (p.kind != DlPrimitive::Polyline || p.points.size() != 2 || p.points[0].x != p.points[1].x) continue;
        if (p.points[0].x <= e.min.x + 1 || p.points[0].x >= e.max.x - 1) continue;
        const double len = std::fabs(p.points[1].y - p.points[0].y);
        if (len > longest && len < (e.max.y - e.min.y) * 0.9) {
            longest = len;
            riser = &p;
        }
    }
    ASSERT_NE(riser, nullptr);
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const DlPoint d = ctrl->WorldToDevice(p.world);
        EXPECT_FALSE(background(d));
        EXPECT_TRUE(background({d.x + p.dx, d.y + p.dy}));
    }
    // The supply pipe runs beside its return: the side away from it is free.
    const DlPoint r = ctrl->WorldToDevice({riser->points[0].x, (riser->points[0].y + riser->points[1].y) / 2});
    EXPECT_FALSE(background(r));
    EXPECT_TRUE(background({r.x - 6, r.y}) || background({r.x + 6, r.y}));
    if (const QByteArray out = qgetenv("HVAC_CAD_VIEW_PNG"); !out.isEmpty()) {
        EXPECT_TRUE(AfxSaveWindowPng(dialog, CString(QString::fromUtf8(out))));
    }

    // Printed through the print dialog to its PDF target: two A4 sheets.
    const QString pdf = folder.filePath("Schema.pdf");
    {
        CUiScriptScope script;
        script->AnswerPrintDialog(1, CString(pdf));
        dialog->SendMessage(WM_COMMAND, 13009);
        ASSERT_EQ(script->PrintDialogs().size(), 1u);
        EXPECT_EQ(script->PrintDialogs()[0].paper, CString("A4"));
        EXPECT_FALSE(script->PrintDialogs()[0].pageRanges);
    }
    double w = 0, h = 0;
    EXPECT_EQ(PdfPages(pdf, &w, &h), 2);
    EXPECT_NEAR(w, 595.28, 0.5);
    EXPECT_NEAR(h, 841.89, 0.5);
    EXPECT_GT(InkOfFirstPage(pdf, folder.filePath("seite1")), 0.001) << "page 1 is not blank";
    EXPECT_EQ(PageBreakLines().live, 1) << "the page-break line is back";
    EXPECT_EQ(PageBreakLines().erased, 0);

    // A cancelled dialog prints nothing and restores the lines.
    const QString cancelled = folder.filePath("Abbruch.pdf");
    {
        CUiScriptScope script;
        script->AnswerPrintDialog(0, CString(cancelled));
        dialog->SendMessage(WM_COMMAND, 13009);
    }
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_EQ(PageBreakLines().live, 1);
    EXPECT_EQ(PageBreakLines().erased, 0);

    // The PDF target without a file: the message, nothing printed, the lines back.
    app->AppPrinter().setOutputFileName(QString());
    {
        CUiScriptScope script;
        script->AnswerPrintDialog(1);
        dialog->SendMessage(WM_COMMAND, 13009);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Für den Ausdruck als PDF wurde keine Datei angegeben."));
    }
    EXPECT_EQ(PageBreakLines().live, 1);
    EXPECT_EQ(PageBreakLines().erased, 0);

    // Another drawing current: the dialog still prints its own.
    ASSERT_TRUE(HostbridgeInterface::setCurDb("andere", 1));
    const QString own = folder.filePath("Eigene.pdf");
    {
        CUiScriptScope script;
        script->AnswerPrintDialog(1, CString(own));
        dialog->SendMessage(WM_COMMAND, 13009);
    }
    EXPECT_EQ(PdfPages(own), 2);
    EXPECT_GT(InkOfFirstPage(own, folder.filePath("eigene1")), 0.001);
}

TEST_P(CadViewDialogTest, SavesTheDrawingAsADxfFile)
{
    CView* view = nullptr;
    CWnd* dialog = DrawAndShow(view);
    ASSERT_NE(dialog, nullptr);
    const QString dwg = folder.filePath("Muster_HZ.dwg"), dxf = folder.filePath("Muster_HZ.dxf");
    {
        CUiScriptScope script;
        script->ChooseFile(CString(dwg));
        dialog->SendMessage(WM_COMMAND, 13010);
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        const CUiScript::ShownFileDialog& shown = script->FileDialogs()[0];
        EXPECT_EQ(shown.title, CString("Zeichnung speichern"));
        EXPECT_EQ(shown.proposedName, CString(folder.path() + "/Muster_HZ"));
        EXPECT_TRUE(script->Boxes().empty()) << "a new file is not asked about";
    }
    ASSERT_TRUE(QFileInfo::exists(dxf));
    EXPECT_FALSE(QFileInfo::exists(dwg));
    // The scheme went into the drawing with it.
    {
        QFile f(dxf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("SchemeDefinition_H"));
    }
    // An independent reader audits it and counts what model space holds.
    QProcess audit;
    audit.start("/usr/bin/python3",
                {"-c", "import ezdxf,sys\nfrom ezdxf import recover\ndoc=ezdxf.readfile(sys.argv[1])\n"
                       "a=doc.audit()\nprint(len(a.errors), len(a.fixes), len(doc.modelspace()))",
                 dxf});
    ASSERT_TRUE(audit.waitForFinished(60000));
    const QStringList counts = QString::fromUtf8(audit.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(counts.size(), 3) << audit.readAllStandardError().toStdString();
    EXPECT_EQ(counts[0].toInt(), 0) << "audit errors";
    EXPECT_EQ(counts[1].toInt(), 0) << "audit fixes";
    EXPECT_EQ(counts[2].trimmed().toInt(), RoadTest::ModelSpaceCount());

    // Saved again, answered No: the file stays as it was.
    const QDateTime time = QFileInfo(dxf).lastModified();
    QFile before(dxf);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    {
        CUiScriptScope script;
        script->ChooseFile(CString(dwg));
        script->AnswerMessageBox(IDNO);
        dialog->SendMessage(WM_COMMAND, 13010);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Muster_HZ.dxf ist bereits vorhanden.\nMöchten Sie sie ersetzen?"));
    }
    QFile after(dxf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(QFileInfo(dxf).lastModified(), time);

    // A folder that does not exist.
    {
        CUiScriptScope script;
        script->ChooseFile(CString(folder.filePath("fehlt/Muster_HZ.dwg")));
        dialog->SendMessage(WM_COMMAND, 13010);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Ein Fehler ist aufgetreten!"));
        EXPECT_EQ(script->Boxes()[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
    }
}

TEST_P(CadViewDialogTest, PaperFitAndPrinterSetupRedraw)
{
    CView* view = nullptr;
    CWnd* dialog = DrawAndShow(view);
    ASSERT_NE(dialog, nullptr);
    CWnd* width = dialog->GetDlgItem(13012);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->SendMessage(BM_GETCHECK), BST_CHECKED);
    const Adesk::UInt64 first = FirstEntityHandle();
    width->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    dialog->SendMessage(WM_COMMAND, 13012);
    EXPECT_NE(FirstEntityHandle(), first) << "redrawn";

    // The printer setup: cancelled, nothing redrawn; confirmed, redrawn for the new page.
    SetupMainWindow main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"Hauptfenster", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0));
    app->m_pMainWnd = &main;
    const CString portrait = Text(dialog, 13014);
    Adesk::UInt64 handle = FirstEntityHandle();
    dialog->SendMessage(WM_COMMAND, 13017);
    EXPECT_EQ(main.asked, 1);
    EXPECT_EQ(FirstEntityHandle(), handle);
    EXPECT_EQ(Text(dialog, 13014), portrait);
    main.answer = 1;
    dialog->SendMessage(WM_COMMAND, 13017);
    EXPECT_EQ(main.asked, 2);
    EXPECT_NE(FirstEntityHandle(), handle);
    EXPECT_EQ(Text(dialog, 13014), CString("Querformat, A4 (287 x 200 mm)"));
    app->m_pMainWnd = nullptr;
    main.DestroyWindow();

    // The unchecked width reaches the registry when the view goes (and
    // deletes itself with its window: the fixture must not touch it again).
    view->DestroyWindow();
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
    int stored = -1;
    EXPECT_TRUE(CRegUtil::readInt(RegistryKey(), "FullPaperX", stored));
    EXPECT_EQ(stored, 0);
}

// A redraw that fails the scheme check has the generator show the problems;
// the dialog keeps its last picture.
TEST_P(CadViewDialogTest, AFailedRedrawKeepsTheLastPicture)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr);
    {
        CUiScriptScope script;
        script->ChooseMenuItem(1);
        view->SendMessage(WM_COMMAND, 13003);
    }
    CWnd* dialog = TopWindowTitled("Schema: ohne Beschriftung");
    ASSERT_NE(dialog, nullptr);
    tvkGsCtrl* ctrl = Control(dialog);
    ASSERT_NE(ctrl, nullptr);
    const size_t shown = ctrl->displayList().primitives.size();
    ASSERT_GT(shown, 0u);
    EXPECT_EQ(recorder->Count(WM_SG_SHOW_DRAW_ERRORS), 0);
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDYES);
        view->SendMessage(WM_COMMAND, 13007); // the scheme is emptied
    }
    dialog->SendMessage(WM_COMMAND, 13013);
    EXPECT_EQ(recorder->Count(WM_SG_SHOW_DRAW_ERRORS), 1);
    EXPECT_EQ(ctrl->displayList().primitives.size(), shown);
}

INSTANTIATE_TEST_SUITE_P(HeatingPlugin, CadViewDialogTest, ::testing::Values(kPlugins[0]),
                         [](const ::testing::TestParamInfo<PluginRow>&) { return std::string("netheating"); });
