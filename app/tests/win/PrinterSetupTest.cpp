// The printer setup in the real main window, offscreen: the print dialog as
// a setup form that never prints, the device stored under the key the
// caller chose, and a cancel that changes nothing; printing is offered only
// while the shown view prints.
#include "HvacdeskWindowFixture.h"
#include "platform/mfc/win/tests/ModalWindows.h"

#include "app/CPrintDialogExt.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CHtmlView.h"
#include "workbench/CMainView.h"
#include "workbench/CStartView.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/PdfWords.h"
#include "platform/projectcore/KivDeviceConfig.h"

#include "../PrintCString.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// Opens the print dialog through messages and commands to the real frame. Most tests answer it by
// script and read what it offered; two catch the real Qt dialog while it is modal.
class PrinterSetupTest : public HvacdeskWindowTest {
protected:
    void SetUp() override
    {
        HvacdeskWindowTest::SetUp();
        // The configuration is shared by the whole process, so a value set by one test, such as
        // the three copies below, would otherwise reach the next.
        kivDeviceConfig() = KivDeviceConfig{};
    }
    // Tells whether a device was saved under the key for this configuration value. A missing entry
    // reads as 0 and so as not stored.
    static bool stored(BOOL configuration)
    {
        return CRegUtil::getInt(kivDeviceConfigKey(configuration), "Gespeichert", 0) == 1;
    }
};

TEST_F(PrinterSetupTest, TheSetupFormOffersOnlyTheSetupAndStoresTheChosenKey)
{
    for (BOOL configuration : {TRUE, FALSE}) {
        SCOPED_TRACE(configuration);
        // A new script for each pass, so that exactly one dialog is expected each time.
        CUiScriptScope script;
        script->AnswerPrintDialog(PD_RESULT_APPLY);
        // The first parameter chooses the key the device is stored under; the result is 1 when the
        // form was applied and 0 when it was cancelled.
        EXPECT_EQ(app->GetMainFrame()->SendMessage(WM_KIV_PRINTER_SETUP, configuration ? 1 : 0, 0), 1);
        ASSERT_EQ(script->PrintDialogs().size(), 1u);
        const auto& shown = script->PrintDialogs()[0];
        EXPECT_EQ(shown.title, CString("Druckereinrichtung"));
        EXPECT_NE(std::find(shown.buttons.begin(), shown.buttons.end(), CString("Übernehmen")), shown.buttons.end());
        EXPECT_FALSE(shown.printButton);
        EXPECT_FALSE(shown.copiesEditable);
        EXPECT_FALSE(shown.pageRanges);
        EXPECT_FALSE(shown.selection);
        EXPECT_FALSE(shown.currentPage);
        EXPECT_TRUE(stored(configuration));
    }
}

TEST_F(PrinterSetupTest, ACancelledSetupChangesNothing)
{
    kivDeviceConfig().copies = 3;
    CUiScriptScope script;
    script->AnswerPrintDialog(PD_RESULT_CANCEL);
    EXPECT_EQ(app->GetMainFrame()->SendMessage(WM_KIV_PRINTER_SETUP, 1, 0), 0);
    // Shows that the dialog did appear. Without this, a setup that never opened would pass as one
    // that changed nothing.
    EXPECT_EQ(script->PrintDialogs().size(), 1u);
    EXPECT_FALSE(stored(TRUE));
    EXPECT_FALSE(stored(FALSE));
    EXPECT_EQ(kivDeviceConfig().copies, 3);
}

TEST_F(PrinterSetupTest, TheMenuCommandSetsUpTheConfigurationsDevice)
{
    CUiScriptScope script;
    script->AnswerPrintDialog(PD_RESULT_APPLY);
    command(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(script->PrintDialogs().size(), 1u);
    // The command itself carries no choice of key, so both keys are read to show which one it
    // uses.
    EXPECT_TRUE(stored(TRUE));
    EXPECT_FALSE(stored(FALSE));
}

TEST_F(PrinterSetupTest, TheShownDialogHasNoPrintButtonAndAppliesWithoutPrinting)
{
    // Both flags start with the value that fails, so the test cannot pass if the dialog never
    // appears.
    bool printVisible = true, copiesReadOnly = false;
    QString title;
    // Set up before the message is sent, because SendMessage() does not return while the dialog is
    // open.
    whenModalWidgetShown([&](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(&modal);
        if (!dialog) return false;
        title = dialog->windowTitle();
        // A dialog without an OK button has no print button either. Boxes that belong to another
        // window inside the dialog are not counted.
        printVisible = false;
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            if (QPushButton* print = box->window() == dialog ? box->button(QDialogButtonBox::Ok) : nullptr)
                printVisible = print->isVisible();
        if (auto* copies = dialog->findChild<QSpinBox*>("copies")) copiesReadOnly = copies->isReadOnly();
        // Without an "apply" button the dialog is rejected, so the modal loop ends and the test
        // fails on the result instead of hanging.
        if (auto* apply = dialog->findChild<QPushButton*>("apply")) apply->click();
        else dialog->reject();
        return true;
    });
    EXPECT_EQ(app->GetMainFrame()->SendMessage(WM_KIV_PRINTER_SETUP, 1, 0), 1);
    EXPECT_EQ(title, QString("Druckereinrichtung"));
    EXPECT_FALSE(printVisible);
    EXPECT_TRUE(copiesReadOnly);
    EXPECT_TRUE(stored(TRUE));
    EXPECT_TRUE(QDir(home.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST_F(PrinterSetupTest, PrintShowsThePrintDialogFromTheApplicationsPrinter)
{
    CMainFrame* frame = app->GetMainFrame();
    auto* overview = dynamic_cast<CMainView*>(frame->GetActiveView());
    ASSERT_NE(overview, nullptr);
    CHtmlView* page = overview->GetStartView();
    ASSERT_NE(page, nullptr) << "the start page shows";
    const QString html = home.path() + "/seite.htm";
    {
        // The inner block closes the file, and so writes it out, before the page loads it.
        QFile f(html);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p style=\"font-size:32px\">Heizlast</p></body></html>");
    }
    page->Navigate2(CString(html).GetString());
    // Set on the application's printer only. The dialog can show landscape later only if it starts
    // from that printer.
    app->AppPrinter().setPageOrientation(QPageLayout::Landscape);
    const QString pdf = home.path() + "/Ausdruck.pdf";
    const struct {
        // The cancelled case has to come first: it expects no file, and the confirmed one leaves
        // the PDF behind.
        const char* what;
        unsigned long answer;
        bool printed;
    } cases[] = {
        {"cancelled, nothing is printed", PD_RESULT_CANCEL, false},
        {"confirmed with the PDF target", PD_RESULT_PRINT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CUiScriptScope script;
        script->AnswerPrintDialog(c.answer, CString(pdf));
        command(ID_FILE_PRINT);
        ASSERT_EQ(script->PrintDialogs().size(), 1u);
        const auto& shown = script->PrintDialogs()[0];
        EXPECT_NE(shown.title, CString("Druckereinrichtung")) << "the print dialog, not the setup form";
        EXPECT_TRUE(shown.printButton);
        EXPECT_TRUE(shown.printToFile);
        EXPECT_TRUE(shown.landscape) << "from the application's printer";
        // The target comes from the print dialog itself, so no second dialog may ask for a file
        // name.
        EXPECT_TRUE(script->FileDialogs().empty());
        EXPECT_EQ(QFile::exists(pdf), c.printed);
    }
    EXPECT_FALSE(stored(TRUE)) << "printing stores no device configuration";
    // Only the measurements below need the tool, so the dialog checks above have already run when
    // the test is skipped.
    if (!PdfWords::Available()) GTEST_SKIP() << "poppler-utils is not installed";
    const PdfWords words = readPdfWords(pdf);
    EXPECT_GT(words.pageWidth, words.pageHeight);
    QFont font = page->GetQWidget()->findChild<QTextBrowser*>()->document()->defaultFont();
    font.setPixelSize(32);
    const double screenPt = QFontMetricsF(font).height() * 72.0 / 96.0;
    ASSERT_TRUE(words.heights.count("Heizlast"));
    EXPECT_NEAR(words.heights.at("Heizlast"), screenPt, screenPt * 0.2) << "the page prints at its size on the screen";
}

TEST_F(PrinterSetupTest, TheShownPrintDialogPrintsToItsPdfTarget)
{
    const QString pdf = home.path() + "/Gewaehlt.pdf";
    app->AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    // The target is set on the printer beforehand, so the handler only has to accept the dialog.
    app->AppPrinter().setOutputFileName(pdf);
    QString title;
    whenModalWidgetShown([&](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(&modal);
        if (!dialog) return false;
        title = dialog->windowTitle();
        dialog->accept();
        return true;
    });
    command(ID_FILE_PRINT);
    // The title is filled only inside the handler, so an empty one means that no print dialog came
    // up.
    EXPECT_FALSE(title.isEmpty()) << "the print dialog showed";
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(pdf + ".part"));
}

TEST_F(PrinterSetupTest, PrintingIsOfferedOnlyWhileTheShownViewPrints)
{
    CMainFrame* frame = app->GetMainFrame();
    // The order matters: message 0 takes the view shown at the start, and the second case then
    // replaces it for good.
    const struct {
        const char* what;
        UINT message; // shows the view
        bool prints;
    } cases[] = {
        {"the start page prints its page", 0, true},
        {"the empty view prints nothing", WM_KIV_SHOW_EMPTY_VIEW, false},
    };
    for (const auto& c : cases) {
        if (c.message) frame->SendMessage(c.message);
        CTestCmdUI print;
        print.m_nID = ID_FILE_PRINT;
        // As in MFC, TRUE disables the command when no object on its route handles it, which is
        // the case for a view that does not print.
        print.DoUpdate(frame, TRUE);
        EXPECT_EQ(print.m_bEnabled != FALSE, c.prints) << c.what;
    }
}

} // namespace
