// The results view: the table's placement of name, number and unit, the
// separator clamps, a results page with an escaped value, a template that
// cannot be opened, and a two-page page printed to PDF.
#include "workbench/tests/OutputTestSupport.h"

#include "workbench/CErgebnissView.h"
#include "workbench/ResultsColumns.h"
#include "workbench/ScrollBars.h"

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// A failed ASSERT here leaves just this helper, not the calling test. The file is closed when f
// goes out of scope, so its contents are complete before a view reads them.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST(ResultsColumnsTest, EntriesSplitAtTheTabAndTheUnitSeparator)
{
    // The tab ends the name; in the rest, " $ " with its blanks parts the value from the unit and
    // belongs to neither.
    const ResultsEntry e = SplitResultsEntry(CString("Heizlast\t12,5 $ kW"));
    EXPECT_EQ(e.name, CString("Heizlast"));
    EXPECT_EQ(e.value, CString("12,5"));
    EXPECT_EQ(e.unit, CString("kW"));
    EXPECT_TRUE(e.hasUnit);
    EXPECT_EQ(SplitResultsEntry(CString("\tWert")).name, CString("\tWert")); // a tab at 0: all name
    EXPECT_FALSE(SplitResultsEntry(CString("Fläche\t$ m²")).hasUnit);      // no " $ " above 0
}

TEST(ResultsColumnsTest, DragsStopBeforeTheNeighboursAndWithinTheBounds)
{
    struct Case {
        const char* name;
        int separator;
        double p;
        // Expected fractions after the drag; f[0] belongs to separator 1.
        double f[4];
    };
    // The columns start at 0.35, 0.5, 0.85 and 0.98, and a dragged separator stops 0.01 short of
    // its neighbour: 1 pulled to 0.9 ends at 0.5 - 0.01 = 0.49, and 2 pulled to 0.0 ends at 0.35 +
    // 0.01 = 0.36. The left limit for 1 is 0.02. Asking for 4 ignores the 0.2 and leaves it at
    // 1.0, not at the 0.98 of the other rows.
    const Case cases[] = {
        {"1 past 2", 1, 0.9, {0.49, 0.5, 0.85, 0.98}},
        {"3 to the far right", 3, 1.5, {0.35, 0.5, 0.97, 0.98}},
        {"2 below 1", 2, 0.0, {0.35, 0.36, 0.85, 0.98}},
        {"1 to the far left", 1, -1.0, {0.02, 0.5, 0.85, 0.98}},
        {"4 is not dragged", 4, 0.2, {0.35, 0.5, 0.85, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh columns for each case, so that one drag does not shift the limits of the next.
        ResultsColumns columns;
        columns.ApplyDrag(c.separator, c.p);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(columns.f[k], c.f[k], 1e-9) << k;
    }
    ResultsColumns columns;
    // Separator 1 lies at 0.35 * 1000 = 350. A point 5 pixels away still hits it, one 6 pixels
    // away gives 0, which means no separator.
    EXPECT_EQ(columns.HitTest(350 + 5, 1000, 0, true), 1);
    EXPECT_EQ(columns.HitTest(350 + 6, 1000, 0, true), 0);
    EXPECT_EQ(columns.HitTest(998, 1000, 0, true), 0);  // separator 4 only without a table
    EXPECT_EQ(columns.HitTest(998, 1000, 0, false), 4);
}

class ResultsViewTest : public OutputPaneFixture {
protected:
    // The module with the results flag has to be there before the pane is made, since the view is
    // taken from the finished pane.
    void SetUp() override
    {
        OutputPaneFixture::SetUp();
        addModule(100, CKivExtensionModule::FLAG_RESULTS);
        ASSERT_TRUE(makePane());
        view = pane->GetResults();
        ASSERT_NE(view, nullptr);
    }
    CErgebnissView* view = nullptr;
};

TEST_F(ResultsViewTest, TheTablePlacesNameNumberAndUnit)
{
    CStringList left, right;
    left.AddTail(CString("Heizlast\t12,5 $ kW"));
    right.AddTail(CString("Raum\tWohnen"));
    view->ShowTable(&left, &right);
    // The drawing goes to a recorder with a client area of its own, so the expected positions do
    // not depend on the real window's size.
    const CRect client(0, 0, 800, 200);
    CRecordingDC dc(800, 200);
    view->Draw(dc, client);
    const DrawOp* name = dc.Record().FindText(CString("Heizlast"));
    const DrawOp* number = dc.Record().FindText(CString("12,5"));
    const DrawOp* unit = dc.Record().FindText(CString("kW"));
    ASSERT_TRUE(name && number && unit);
    // With a width of 800, x1 is 280 + 4 = 284 and x2 is 400 + 4 = 404, so mid is 284 + 60 = 344.
    // The unit starts at 344 and the number ends at 340. The casts cut off fractions of a pixel.
    const int x1 = static_cast<int>(800 * 0.35) + 4;
    const int x2 = static_cast<int>(800 * 0.5) + 4;
    const int mid = x1 + (x2 - x1) / 2;
    EXPECT_EQ(name->points[0].x, 4);
    EXPECT_EQ(unit->points[0].x, mid);
    // The number ends 4 pixels before the middle between the first two separators.
    EXPECT_EQ(number->rect.right, mid - 4);
    // The number is right-aligned: its text starts to the left of the edge at which it ends.
    EXPECT_LT(number->points[0].x, mid - 4);
    const DrawOp* rightName = dc.Record().FindText(CString("Raum"));
    ASSERT_NE(rightName, nullptr);
    EXPECT_EQ(rightName->points[0].x, x2);
}

// Hosts the view in a bare popup window of fixed size, without project or pane, for the tests that
// depend on the window's size, its scroll bars or the mouse.
class ResultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before the first window is created.
        AfxEnsureQtApplication();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 200), nullptr, 0));
        view = new CErgebnissView; // deletes itself with its window
        ASSERT_TRUE(view->Create(nullptr, u"Ergebnisse", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &host, 117));
    }
    // Destroying the host also destroys its child, and the view then deletes itself, so view must
    // not be deleted here as well.
    void TearDown() override { host.DestroyWindow(); }
    // Appends "Zeile 0" up to "Zeile n-1", so a row's text tells its index.
    void fill(CStringList& list, int n)
    {
        for (int i = 0; i < n; ++i) list.AddTail(CString::Formatted(CString("Zeile %d"), i));
    }
    CWnd host;
    CErgebnissView* view = nullptr;
};

TEST_F(ResultsWindowTest, ShortListsStartAtTheTopAndLongOnesFillFromTheBottom)
{
    CStringList few, many;
    fill(few, 3);
    fill(many, 50);
    CRect client;
    view->GetClientRect(&client);
    view->ShowStringList(&few);
    CRecordingDC dc(600, 200);
    view->Draw(dc, client);
    const int h = view->GetRowHeight();
    // Guards the division by h below.
    ASSERT_GE(h, 2);
    ASSERT_NE(dc.Record().FindText(CString("Zeile 0")), nullptr);
    EXPECT_EQ(dc.Record().FindText(CString("Zeile 0"))->points[0].y, 0);
    view->ShowStringList(&many);
    CRecordingDC dc2(600, 200);
    view->Draw(dc2, client);
    const int area = client.Height() - OutputScrollBarExtent(); // the list's horizontal bar
    // Whole rows that fit; the pixels left over stay free above the first one. With an area of 183
    // and rows of 15, 12 rows fit and the first starts at 183 - 180 = 3. The row with the index 12
    // would be the thirteenth and must not be drawn.
    const int visible = area / h;
    const DrawOp* first = dc2.Record().FindText(CString("Zeile 0"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->points[0].y, area - visible * h);
    EXPECT_EQ(dc2.Record().FindText(CString::Formatted(CString("Zeile %d"), visible)), nullptr);
}

TEST_F(ResultsWindowTest, TheVerticalPositionNeverLeavesTheBarsRange)
{
    CStringList many;
    fill(many, 50);
    view->ShowStringList(&many);
    AfxGrabWindow(view); // measured
    view->UpdateScrollBars();
    int lo = 0, hi = 0;
    view->GetDlgItem(AFX_IDW_VSCROLL_FIRST)->GetScrollRange(SB_CTL, &lo, &hi);
    // The fifty rows must overflow the window; with an empty range the checks below would prove
    // nothing.
    ASSERT_GT(hi, 0);
    // SB_BOTTOM goes to the end of the range, and the three further line steps must not push the
    // position past it.
    view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    for (int i = 0; i < 3; ++i) view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(view->GetVerticalPosition(), hi);
    // Paging up moves away from the end first, so the last check cannot pass merely because the
    // position never changed. The thumb position 30000 is far beyond the range and has to be cut
    // back to hi.
    for (int i = 0; i < 3; ++i) view->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30000), 0);
    EXPECT_EQ(view->GetVerticalPosition(), hi);
}

TEST_F(ResultsWindowTest, DraggingASeparatorWritesTheLayoutRecord)
{
    CStringList left, right;
    left.AddTail(CString("Heizlast\t12,5 $ kW"));
    view->ShowTable(&left, &right);
    CErgebnissView::ColumnLayout layout;
    // The view is given the record's address and writes later changes of height and fractions
    // straight into it, which the checks below read back.
    view->SetColumnLayout(&layout);
    view->MoveWindow(0, 0, 600, 180);
    EXPECT_EQ(layout.height, 187); // the client height + 7
    const int x1 = static_cast<int>(600 * 0.35);
    // Separator 1 lies at 600 * 0.35 = 210; the press at 213 is within its reach of 5 pixels.
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x1 + 3, 20));
    ASSERT_TRUE(view->IsDragging());
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(590, 20)); // past separator 2
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(590, 20));
    EXPECT_FALSE(view->IsDragging());
    // The pointer went to 590 of 600, about 0.98, but separator 1 stops 0.01 before separator 2 at
    // 0.5. The record and the view's own columns must agree.
    EXPECT_NEAR(layout.fractions[0], 0.49, 1e-9);
    EXPECT_NEAR(layout.fractions[3], 0.98, 1e-9);
    EXPECT_NEAR(view->Columns().f[0], 0.49, 1e-9);
    // Near separator 4 nothing starts while a table is shown.
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<int>(600 * 0.98) - 2, 20));
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(ResultsViewTest, APageShowsMarkupInAValueAsTextAndAMissingTemplateKeepsThePage)
{
    QTemporaryDir dir;
    const QString mask = dir.filePath(QStringLiteral("Raum.msk"));
    // Names in braces are paths into the data tree, and "#page" on a line of its own starts the
    // second page.
    writeFile(mask, "# Ergebnis {Raum/Name}\nWert: {Raum/Wert}\n#page\nSeite zwei\n");
    CDataTree data("Daten");
    CNode* room = data.AddChild(CString("Raum"));
    room->AddLeaf(CString("Name"), CString("Küche"));
    room->AddLeaf(CString("Wert"), CString("<b>fett</b> & <i>mehr</i>"));
    // A variable of its own, so that the characters GetString() hands out stay valid while the
    // message is handled. The same path serves again for the third record below.
    const CString path(mask);
    KivResultsPageRecord record{path.GetString(), &data};
    EXPECT_EQ(pane->SendOutputMessage(WM_KIV_OUTPUT_COMMAND, 7, reinterpret_cast<LPARAM>(&record)), 0);
    ASSERT_EQ(view->DisplayMode(), 'p');
    // The value's markup is escaped in the page's HTML, so it reaches the drawing below as the
    // plain characters of the data.
    EXPECT_TRUE(view->GetPrintEngine()->GetHtml().ToQString().contains(QStringLiteral("&lt;b&gt;fett&lt;/b&gt; &amp;")));
    const CRect client(0, 0, 600, 400);
    CRecordingDC dc(600, 400);
    view->Draw(dc, client);
    EXPECT_TRUE(dc.Record().HasText(CString("Ergebnis Küche")));
    EXPECT_TRUE(dc.Record().HasText(CString("Wert: <b>fett</b> & <i>mehr</i>")));
    EXPECT_EQ(view->GetPrintEngine()->GetPageCount(), 2);

    // A template that cannot be opened: the message, and the page stays.
    const CString missing(dir.filePath(QStringLiteral("fehlt.msk")));
    KivResultsPageRecord bad{missing.GetString(), &data};
    // Has to be in place before the bad record is sent, so that the message box is answered at
    // once and the test does not wait for a user.
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    pane->SendOutputMessage(WM_KIV_OUTPUT_COMMAND, 7, reinterpret_cast<LPARAM>(&bad));
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text, CString("Datei: ") + missing + CString(" kann nicht geöffnet werden"));
    // A new recorder, as the text found in the first one would satisfy the check without anything
    // being drawn now.
    CRecordingDC again(600, 400);
    view->Draw(again, client);
    EXPECT_TRUE(again.Record().HasText(CString("Ergebnis Küche")));
    // A list that is still set is not drawn over the page.
    CStringList under;
    under.AddTail(CString("Liste unter der Seite"));
    KivResultsPageRecord good{path.GetString(), &data};
    // Showing the list ends the page, so the good record is sent once more while that list is
    // still set.
    view->ShowStringList(&under);
    pane->SendOutputMessage(WM_KIV_OUTPUT_COMMAND, 7, reinterpret_cast<LPARAM>(&good));
    ASSERT_EQ(view->DisplayMode(), 'p');
    CRecordingDC both(600, 400);
    view->Draw(both, client);
    EXPECT_TRUE(both.Record().HasText(CString("Ergebnis Küche")));
    EXPECT_FALSE(both.Record().HasText(CString("Liste unter der Seite")));
    // Showing a list drops the page's engine.
    CStringList list;
    // Even an empty list ends the page.
    view->ShowStringList(&list);
    EXPECT_EQ(view->GetPrintEngine(), nullptr);
}

TEST_F(ResultsViewTest, ATwoPagePagePrintsToTheApplicationsPdfFile)
{
    // Supplies the application's printer that PrintResultsPage prints to.
    CWinApp app;
    QTemporaryDir dir;
    const QString mask = dir.filePath(QStringLiteral("Zwei.msk"));
    // The template has no braces, so the record below can do without a data tree.
    writeFile(mask, "# Seite eins\nText\n#page\n# Seite zwei\n");
    const CString path(mask);
    KivResultsPageRecord record{path.GetString(), nullptr};
    pane->SendOutputMessage(WM_KIV_OUTPUT_COMMAND, 7, reinterpret_cast<LPARAM>(&record));
    ASSERT_EQ(view->GetPrintEngine()->GetPageCount(), 2);
    const QString pdf = dir.filePath(QStringLiteral("Ergebnis.pdf"));
    // Format and file name are set in advance, so printing has no reason to ask for a file; the
    // script scope would record a file dialog.
    app.AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    app.AppPrinter().setOutputFileName(pdf);
    CUiScriptScope script;
    ASSERT_TRUE(view->PrintResultsPage());
    EXPECT_TRUE(script->FileDialogs().empty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // A PDF also holds "/Type /Pages" for its page tree. Counting the word with the line break or
    // blank after it leaves that entry out and finds just the two pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2);
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
    // The application's printer names no file: nothing is printed, nothing asked.
    app.AppPrinter().setOutputFileName(QString());
    EXPECT_FALSE(view->PrintResultsPage());
    EXPECT_TRUE(script->FileDialogs().empty());
}

} // namespace
