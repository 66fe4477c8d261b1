// The project data form: the date read on creation and on every load, a
// typed text written into the record of the selected address only when it
// differs, the Enter rule, the report list, the help page, the commands, a
// managed project, and the view's registration for the project-data root.

#include "workbench/CProjektView.h"
#include "workbench/AddressBookHook.h"
#include "workbench/KivHelpPage.h"
#include "workbench/ProjectDataViewRegistration.h"
#include "workbench/tests/ViewTestSupport.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/mfc/win/CDateTimeCtrl.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CTabCtrl.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CProjekt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QFileDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include <memory>

namespace {

// Runs a real CProjektView inside a host window and compares what its controls show with what the
// project's CAllgProdaten holds. Stored values are set before makeView, whose initial update fills
// the form; values changed later reach the controls through UpdateData(FALSE) or, for an address,
// by picking its tab. The type and pickTab helpers act on the Qt widgets below the controls, so an
// edit takes the view's own change handling into the record. Most tests clear the project's
// modified flag before the step they examine, so that the flag speaks for that step alone.
class ProjektViewTest : public ::testing::Test, public ViewFixture {
protected:
    void SetUp() override
    {
        prj = std::make_unique<CProjekt>();
        ASSERT_EQ(kivPrj(), prj.get());
        data = prj->getAllgProdaten();
        ASSERT_NE(data, nullptr);
        // The title appears in the view's report list, so it is set before any view is made.
        doc.SetTitle(u"Haus");
        prj->GetSetDocument(&doc);
    }
    void TearDown() override
    {
        // The view works on the project's data, so its window goes first, while the project and
        // the document still exist. GetSafeHwnd skips a view that has no window.
        if (view && view->GetSafeHwnd()) view->DestroyWindow();
        // The document is detached before the project ends, so the project holds no pointer to it
        // during its own destruction.
        prj->GetSetDocument(nullptr);
        prj.reset();
    }
    // Makes the view as the module area does, then hands it its data.
    CProjektView* makeView()
    {
        view = new CProjektView;
        // 4028 is also the view's dialog id, from which the context help ids are built. On failure
        // the null return stops the calling test at its assertion.
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 4028)) return nullptr;
        // Sent by hand because no frame or document template does it here; this is the step that
        // fills the controls.
        view->SendMessage(WM_INITIALUPDATE);
        return view;
    }
    CString text(int id)
    {
        CString t;
        view->GetDlgItemText(id, t);
        return t;
    }
    QDate shownDate()
    {
        auto* edit = qobject_cast<QDateTimeEdit*>(view->GetDlgItem(CProjektView::IDC_DATUM)->GetQWidget());
        // An invalid date stands for a control of another kind. It equals none of the expected
        // dates, so the comparison fails without a null pointer being followed.
        return edit ? edit->date() : QDate();
    }
    // The user picks an address tab.
    void pickTab(int index)
    {
        auto* bar = qobject_cast<QTabBar*>(view->GetDlgItem(CProjektView::IDC_ADRESS_TABS)->GetQWidget());
        ASSERT_NE(bar, nullptr);
        // Qt signals a tab change only when the index differs, so picking the tab that is already
        // current causes nothing.
        bar->setCurrentIndex(index);
    }
    // The user types into a one-line edit.
    void type(int id, const QString& t)
    {
        auto* line = qobject_cast<QLineEdit*>(view->GetDlgItem(id)->GetQWidget());
        ASSERT_NE(line, nullptr);
        // Replaces the whole text at once, so the view sees one change and not one for each key.
        line->setText(t);
    }
    void pressEnter()
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // sendEvent returns after the event has been handled, so the caller can check the new
        // focus straight away.
        QApplication::sendEvent(focus, &enter);
    }

    std::unique_ptr<CProjekt> prj;
    // Belongs to the project and is valid only as long as prj is.
    CAllgProdaten* data = nullptr;
    CDocument doc;
    CProjektView* view = nullptr;
};

TEST_F(ProjektViewTest, TheDateIsReadAsWrittenAndAnImpossibleOneShowsTodayAndStoresNothing)
{
    const struct {
        const char* stored;
        QDate shown; // invalid: today
    } cases[] = {
        {"05.03.21", QDate(2021, 3, 5)},
        {"05.03.1965", QDate(1965, 3, 5)},
        {"", QDate()},
        {"31.02.2020", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        data->m_strDatum = c.stored;
        // Cleared between storing the text and making the view, so the check below tells whether
        // filling the form marked the project.
        prj->SetModified(FALSE);
        ASSERT_NE(makeView(), nullptr);
        // For 05.03.21 the form shows 5 March 2021 while the stored text keeps its two-digit year.
        // For 31.02.2020, which names no day, the form shows today and the impossible text stays
        // stored.
        const QDate expected = c.shown.isValid() ? c.shown : QDate::currentDate();
        EXPECT_EQ(shownDate(), expected);
        EXPECT_EQ(view->GetDate().GetYear(), expected.year());
        // Filling the form changes and marks nothing.
        EXPECT_EQ(data->m_strDatum, CString(c.stored));
        EXPECT_FALSE(prj->IsModified());
        view->DestroyWindow();
        // Forgets the destroyed view, so that TearDown does not touch it if a later round stops
        // early.
        view = nullptr;
    }
}

TEST_F(ProjektViewTest, EveryLoadReadsTheDateAgainAndAPickedDateIsStored)
{
    data->m_strDatum = "05.03.1965";
    ASSERT_NE(makeView(), nullptr);
    EXPECT_EQ(shownDate(), QDate(1965, 3, 5));

    // Another project's data loaded into the same view.
    data->m_strDatum = "24.12.2020";
    // FALSE loads from the data into the form; TRUE goes the other way.
    view->UpdateData(FALSE);
    EXPECT_EQ(shownDate(), QDate(2020, 12, 24));
    // The empty text follows a valid date on purpose: a view that merely skipped it would go on
    // showing 24.12.2020.
    data->m_strDatum.Empty();
    view->UpdateData(FALSE);
    EXPECT_EQ(shownDate(), QDate::currentDate()); // not the previous project's date
    EXPECT_TRUE(data->m_strDatum.IsEmpty());
    EXPECT_FALSE(prj->IsModified());

    // The user picks a day before 1970.
    auto* edit = qobject_cast<QDateTimeEdit*>(view->GetDlgItem(CProjektView::IDC_DATUM)->GetQWidget());
    ASSERT_NE(edit, nullptr);
    // Changing the widget's date is enough to store it. The text is written with a four-digit
    // year, and no UpdateData(TRUE) is needed.
    edit->setDate(QDate(1961, 8, 13));
    EXPECT_EQ(data->m_strDatum, CString("13.08.1961"));
    EXPECT_TRUE(prj->IsModified());
}

TEST_F(ProjektViewTest, TypingChangesOnlyTheSelectedAddressAndOnlyADifferentTextMarks)
{
    data->m_adressen[CAllgProdaten::ADR_FIRMA].strasse = "Firmenweg 1";
    data->m_adressen[CAllgProdaten::ADR_ARCHITEKT].strasse = "Alte Straße 3";
    data->m_strProjektNr = "P-17";
    data->m_strBemerkungen = "Zeile 1\r\nZeile 2";
    prj->SetModified(FALSE);
    ASSERT_NE(makeView(), nullptr);
    EXPECT_EQ(text(CProjektView::IDC_PROJEKT_NR), CString("P-17"));
    EXPECT_EQ(text(CProjektView::IDC_BEMERKUNGEN), CString("Zeile 1\r\nZeile 2"));
    EXPECT_FALSE(prj->IsModified());

    // The tabs, translated, in their order.
    auto* tabs = static_cast<CTabCtrl*>(view->GetDlgItem(CProjektView::IDC_ADRESS_TABS));
    ASSERT_EQ(tabs->GetItemCount(), 5);
    const char* titles[] = {"Projekt", "Firma", "Bauherr", "Architekt", "Planer"};
    // The titles stand in record order, because a tab's index is also the index into m_adressen.
    // The ADR_ constants below serve as both.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->GetItemText(i), CString(titles[i]));

    pickTab(CAllgProdaten::ADR_ARCHITEKT);
    EXPECT_EQ(view->GetAddressTab(), static_cast<UINT>(CAllgProdaten::ADR_ARCHITEKT));
    EXPECT_EQ(text(CProjektView::IDC_ADR_STRASSE), CString("Alte Straße 3"));
    EXPECT_FALSE(prj->IsModified()); // showing the address wrote nothing

    type(CProjektView::IDC_ADR_STRASSE, "Neue Straße 5");
    EXPECT_TRUE(prj->IsModified());
    // Goes through all records to show that the text landed in one field of one address: the
    // architect's street is new, the company's keeps its stored value, and the others stay empty.
    for (int i = 0; i < CAllgProdaten::ADR_COUNT; ++i) {
        const CString expected = i == CAllgProdaten::ADR_ARCHITEKT ? "Neue Straße 5" : (i == CAllgProdaten::ADR_FIRMA ? "Firmenweg 1" : "");
        EXPECT_EQ(data->m_adressen[i].strasse, expected) << i;
        EXPECT_TRUE(data->m_adressen[i].name.IsEmpty()) << i;
    }

    // Going back shows the company's own street, so the text typed for the architect did not stay
    // in the shared edit.
    pickTab(CAllgProdaten::ADR_FIRMA);
    EXPECT_EQ(text(CProjektView::IDC_ADR_STRASSE), CString("Firmenweg 1"));

    // A stored text whose lines end in "\n" alone fills the edit and is not rewritten.
    data->m_adressen[CAllgProdaten::ADR_PLANER].name = "Planungsbüro\nSüd";
    data->m_strBemerkungen = "Erste\nZweite";
    prj->SetModified(FALSE);
    pickTab(CAllgProdaten::ADR_PLANER);
    // Loads the remarks, which were changed directly in the data. The edit shows "\r\n" where the
    // record has "\n", so "Erste\nZweite" has 12 characters stored and 13 shown. That difference
    // alone must not count as an edit, or merely opening a project would mark it as modified.
    view->UpdateData(FALSE);
    EXPECT_EQ(text(CProjektView::IDC_ADR_NAME), CString("Planungsbüro\r\nSüd"));
    EXPECT_EQ(data->m_adressen[CAllgProdaten::ADR_PLANER].name, CString("Planungsbüro\nSüd"));
    EXPECT_EQ(data->m_strBemerkungen, CString("Erste\nZweite"));
    EXPECT_FALSE(prj->IsModified());

    // The same text again marks nothing; a different one marks.
    prj->SetModified(FALSE);
    type(CProjektView::IDC_PROJEKT_NR, "P-17");
    EXPECT_FALSE(prj->IsModified());
    type(CProjektView::IDC_PROJEKT_NR, "P-18");
    // The typed text reaches the record at once, before any save.
    EXPECT_EQ(data->m_strProjektNr, CString("P-18"));
    EXPECT_TRUE(prj->IsModified());
    // The view's own field follows only when it is saved.
    ASSERT_TRUE(view->UpdateData(TRUE));
    EXPECT_EQ(data->m_strProjektNr, CString("P-18"));
}

// One-line edits pass the focus on; the remarks and the address name are multi-line, so they keep
// it and take the Enter as text.
TEST_F(ProjektViewTest, EnterMovesToTheNextFieldExceptWhereItBreaksALine)
{
    ASSERT_NE(makeView(), nullptr);
    host.ShowWindow(SW_SHOW);
    host.SetActiveWindow();
    // Activation arrives through the event loop. Until the host is active, Qt reports no focus
    // widget and pressEnter would have nowhere to send its key.
    ASSERT_TRUE(PumpUntil([&] { return CWnd::GetActiveWindow() == &host; }));
    const struct {
        int from;
        int focusAfter;
    } cases[] = {
        {CProjektView::IDC_ADR_TELEFON, CProjektView::IDC_ADR_FAX},
        {CProjektView::IDC_PROJEKT_NR, CProjektView::IDC_EDV_NR},
        {CProjektView::IDC_ADR_STRASSE, CProjektView::IDC_ADR_LKZ},
        {CProjektView::IDC_BEMERKUNGEN, CProjektView::IDC_BEMERKUNGEN},
        {CProjektView::IDC_ADR_NAME, CProjektView::IDC_ADR_NAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        CWnd* from = view->GetDlgItem(c.from);
        ASSERT_NE(from, nullptr);
        from->SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), from);
        pressEnter();
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), c.focusAfter);
    }
    // In the remarks Enter breaks the line.
    EXPECT_GE(text(CProjektView::IDC_BEMERKUNGEN).Find(CString("\r\n")), 0);
}

TEST_F(ProjektViewTest, ReportListHelpPageAndCommands)
{
    ASSERT_NE(makeView(), nullptr);
    ASSERT_EQ(CProjektView::ReportList().GetCount(), 1);
    EXPECT_EQ(CProjektView::ReportList().GetHead(), CString("Projekt ( Haus )"));
    EXPECT_EQ(CAusgabePage::GetReportStringList().GetCount(), 1);
    EXPECT_EQ(CAusgabePage::GetReportStringList().GetHead(), CString("Projekt ( Haus )"));
    // Every update makes the list anew from the document's title.
    doc.SetTitle(u"Schule");
    // Called directly, as a document update would. The count stays 1, so the old title's entry is
    // replaced and not joined by a second one.
    view->OnUpdate(nullptr, 0, nullptr);
    ASSERT_EQ(CAusgabePage::GetReportStringList().GetCount(), 1);
    EXPECT_EQ(CAusgabePage::GetReportStringList().GetHead(), CString("Projekt ( Schule )"));

    KivHelpPageRecord record;
    int marker = 0;
    // Any address will do; it is only compared afterwards, to show that the view fills in the page
    // and leaves this member alone.
    record.reserved = &marker;
    EXPECT_EQ(view->SendMessage(WM_KIV_GET_HELP_PAGE, 0, reinterpret_cast<LPARAM>(&record)), 1);
    EXPECT_EQ(record.page, CString("hvacdesk.chm::html/view_projekt.htm"));
    EXPECT_EQ(record.reserved, &marker);
    // Without a record to fill, the answer is 0 in place of 1.
    EXPECT_EQ(view->SendMessage(WM_KIV_GET_HELP_PAGE, 0, 0), 0);

    // Context help: the view's id, and the view's id plus the control's for each control.
    EXPECT_EQ(view->GetWindowContextHelpId(), 4028u * 65536u);
    for (int id : {1016, 1046, 1068, 1070, 1073, 1078, 1100, 1109})
        EXPECT_EQ(view->GetDlgItem(id)->GetWindowContextHelpId(), 4028u * 65536u + static_cast<DWORD>(id)) << id;

    // No CAD program is connected: zooming to the element stays disabled.
    EXPECT_FALSE(enabled(*view, CProjektView::ID_ZOOM_ELEMENT));

    // Select all takes the whole text of the focused edit.
    host.ShowWindow(SW_SHOW);
    host.SetActiveWindow();
    ASSERT_TRUE(PumpUntil([&] { return CWnd::GetActiveWindow() == &host; }));
    type(CProjektView::IDC_ADR_EMAIL, "info@example.org");
    auto* email = static_cast<CEdit*>(view->GetDlgItem(CProjektView::IDC_ADR_EMAIL));
    email->SetFocus();
    // Sets a bare caret in the middle, so a selection from 0 to 16, the full length of the
    // address, can only come from the command.
    email->SetSel(3, 3);
    view->SendMessage(WM_COMMAND, CProjektView::ID_EDIT_SELECT_ALL);
    int start = -1, end = -1;
    email->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 16);
}

TEST_F(ProjektViewTest, AManagedProjectIsReadOnlyAndOpensItsProgramWithThePathAsOneArgument)
{
    QTemporaryDir config;
    // Points the configuration directory at a temporary one before the first registry call, to
    // keep the test's setting out of the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ASSERT_TRUE(CRegUtil::setRegistryKey("Firma Beispiel", "Test"));
    // The management program writes down the arguments it was given.
    const QString out = root.filePath("argumente.txt");
    const QString program = root.filePath("verwaltung.sh");
    {
        // The inner block closes the file at its end, so the script is completely written before
        // anything runs it.
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script records its argument count and its first argument. It writes to a .tmp name
        // and then renames, because the test waits only for the file to exist and could otherwise
        // read it half written. The arg call replaces each %1 but leaves the shell's %s alone.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(out).toUtf8());
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getCommonRegPath(), "Projektverwaltung", CString(program)));
    // Blanks, a semicolon, a variable and backquotes are all legal in a file name. If the path
    // went through a shell, it would be split or expanded, and the recorded count or text would
    // differ.
    const CString path = CString(root.path()) + "/Haus; rm -rf $HOME `x`.pro";
    doc.SetPathName(path.GetString(), FALSE);
    // Set before the view is made, because the button caption and the read-only styles are settled
    // while the form is built and filled.
    data->m_bProjektverwaltung = TRUE;

    ASSERT_NE(makeView(), nullptr);
    EXPECT_EQ(text(CProjektView::IDC_ADRESSBUCH), CString("Projektverwaltung"));
    for (int id : {1100, 1101, 1102, 1103, 1104, 1105, 1106, 1108, 1109})
        EXPECT_TRUE(view->GetDlgItem(id)->GetStyle() & ES_READONLY) << id;
    // The lock covers the address fields; the project number stays editable in a managed project.
    EXPECT_FALSE(view->GetDlgItem(CProjektView::IDC_PROJEKT_NR)->GetStyle() & ES_READONLY);

    // Built like a real button's notification: control id in the low word, BN_CLICKED in the high
    // word, and the button's handle as the second parameter.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CProjektView::IDC_ADRESSBUCH, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(CProjektView::IDC_ADRESSBUCH)->GetSafeHwnd()));
    // The program is a process of its own, so its result arrives some time after the click, hence
    // the longer limit of 5 seconds.
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(out); }, 5000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("1\n") + path.ToQString() + "\n");

    // The environment is shared by the whole process, so the redirection is taken back for the
    // tests that follow.
    CRegUtil::setRegistryKey("", "");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProjektViewTest, AnUnmanagedProjectsAddressBookButtonChangesNothing)
{
    data->m_adressen[CAllgProdaten::ADR_PLANER].ort = "Köln";
    ASSERT_NE(makeView(), nullptr);
    prj->SetModified(FALSE);
    EXPECT_EQ(text(CProjektView::IDC_ADRESSBUCH), CString("Adressbuch"));
    EXPECT_FALSE(view->GetDlgItem(CProjektView::IDC_ADRESSBUCH)->IsWindowEnabled()); // no address manager hook
    EXPECT_FALSE(view->GetDlgItem(CProjektView::IDC_ADR_ORT)->GetStyle() & ES_READONLY);
    pickTab(CAllgProdaten::ADR_PLANER);
    // Sent to the view directly, so it gets past the disabled button and reaches the handler even
    // though no hook is set. The handler has to leave the address as it is.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CProjektView::IDC_ADRESSBUCH, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(CProjektView::IDC_ADRESSBUCH)->GetSafeHwnd()));
    EXPECT_EQ(data->m_adressen[CAllgProdaten::ADR_PLANER].ort, CString("Köln"));
    EXPECT_FALSE(prj->IsModified());
}

// With the program's address manager hook the button works: a chosen address
// replaces the selected tab's record and marks the project; nothing chosen
// changes nothing.
TEST_F(ProjektViewTest, TheAddressBookButtonFillsTheSelectedAddressThroughTheProgramsHook)
{
    int asked = 0;
    bool choose = false;
    // Set before the view is made, since the button's enabled state depends on it. Returning true
    // means the filled record is to be taken; false means nothing was chosen.
    SetAddressBookFill([&](CProjektAdresse& chosen) {
        ++asked;
        if (!choose) return false;
        chosen = CProjektAdresse{"Planbüro Nord\r\nAbteilung 2", "D", "20095", "Hamburg", "Hafenstraße 1",
                                 "040 123", "040 124", "info@planbuero.example", "Frau Meier"};
        return true;
    });
    data->m_adressen[CAllgProdaten::ADR_FIRMA].ort = "Köln";
    ASSERT_NE(makeView(), nullptr);
    prj->SetModified(FALSE);
    EXPECT_TRUE(view->GetDlgItem(CProjektView::IDC_ADRESSBUCH)->IsWindowEnabled());
    pickTab(CAllgProdaten::ADR_PLANER);
    const auto click = [this] {
        view->SendMessage(WM_COMMAND, MAKEWPARAM(CProjektView::IDC_ADRESSBUCH, BN_CLICKED),
                          reinterpret_cast<LPARAM>(view->GetDlgItem(CProjektView::IDC_ADRESSBUCH)->GetSafeHwnd()));
    };
    click(); // cancelled in the manager
    EXPECT_EQ(asked, 1);
    // The whole record is compared with a default one, so a change to any single field after a
    // cancelled choice would show.
    EXPECT_EQ(data->m_adressen[CAllgProdaten::ADR_PLANER], CProjektAdresse{});
    EXPECT_FALSE(prj->IsModified());

    choose = true;
    click();
    EXPECT_EQ(asked, 2);
    const CProjektAdresse& planer = data->m_adressen[CAllgProdaten::ADR_PLANER];
    EXPECT_EQ(planer.name, CString("Planbüro Nord\r\nAbteilung 2"));
    EXPECT_EQ(planer.ort, CString("Hamburg"));
    EXPECT_EQ(planer.sachbearbeiter, CString("Frau Meier"));
    EXPECT_EQ(text(CProjektView::IDC_ADR_STRASSE), CString("Hafenstraße 1")); // shown at once
    EXPECT_EQ(data->m_adressen[CAllgProdaten::ADR_FIRMA].ort, CString("Köln")); // the other tabs stay
    EXPECT_TRUE(prj->IsModified());
    // The hook is not tied to the view and captures this test's locals by reference. Left in
    // place, it would outlive them and would also enable the button in later tests.
    SetAddressBookFill(nullptr);
}

TEST_F(ProjektViewTest, TheViewIsRegisteredForTheProjectDataRootUnderTheMasterDataModule)
{
    proEleViewParam* reg = RegisterProjectDataView(*prj);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->m_nModulId, 0x100A0u);
    EXPECT_EQ(reg->m_nElementType, 4500);
    EXPECT_EQ(reg->m_pViewClass, RUNTIME_CLASS(CProjektView));
    EXPECT_EQ(reg->cntNoHidenViews(), 1);
    // Module id and element type together are the key under which the registration is found again.
    EXPECT_EQ(prj->FindViewParam(0x100A0, 4500), reg);
    const int count = prj->GetViewParamCount();
    EXPECT_EQ(RegisterProjectDataView(*prj), reg); // again: the same one registration
    EXPECT_EQ(prj->GetViewParamCount(), count);
    // The module area makes it by its class and gives it its dialog id.
    CObject* made = AfxCreateObject(reg->m_pViewClass);
    // The class is created through its runtime class alone, without a window, yet it already knows
    // its dialog id.
    ASSERT_NE(dynamic_cast<CProjektView*>(made), nullptr);
    EXPECT_EQ(static_cast<CProjektView*>(made)->GetDialogId(), 4028u);
    // No window was ever created, so no DestroyWindow call ends this object and it is deleted
    // directly.
    delete made;
}

} // namespace
