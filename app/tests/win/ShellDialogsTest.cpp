// The shell's own dialogs in the real main window, offscreen: the template
// chooser of a new project and the configuration sheet with its online page.
#include "HvacdeskWindowFixture.h"
#include "platform/mfc/win/tests/ModalWindows.h"

#include "app/CColorPropertyDlg.h"
#include "app/CConfigOnlineUpdate.h"
#include "app/CVorlagenDlg.h"
#include "app/CommandIds.h"
#include "app/OnlineSettings.h"
#include "platform/basekit/tvkLibraryFilesManager.h"
#include "platform/mfc/win/CButton.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/projectcore/win/CtvkVisualManager.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndRecord.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/projectcore/CAllgProdaten.h"

#include "../PrintCString.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class ShellDialogsTest : public HvacdeskWindowTest {
protected:
    void SetUp() override
    {
        HvacdeskWindowTest::SetUp();
        // The first-use state belongs to the class and outlives a dialog, so a test that used the
        // chooser would otherwise change what the next one sees.
        CVorlagenDlg::ResetFirstUse();
    }
    QString templates() const { return root + "User-Standards/Templates/"; }
    // Writes a real project file with one building. The two names serve different checks: the
    // project name is for the chooser's list, the building name tells through firstBuilding()
    // which template was loaded. A failed ASSERT in here leaves only this helper, not the calling
    // test.
    void writeTemplate(const char* fileName, const char* projectName, const char* building)
    {
        ASSERT_TRUE(QDir().mkpath(templates()));
        CProjekt prj;
        prj.getAllgProdaten()->m_adressen[CAllgProdaten::ADR_PROJEKT].name = projectName;
        CProElement* b = prj.CreateProElement(PRO_GEBAEUDE);
        b->SetName(building);
        prj.getGebaeudeRootItem()->AddChild(b);
        ASSERT_TRUE(prj.WriteToFile(CString(templates() + fileName)));
    }
};

TEST_F(ShellDialogsTest, ANewProjectWithoutTemplatesIsEmptyAndAsksNothing)
{
    addBuilding("Altbau");
    // With the flag cleared there is no changed project to ask about, so a box recorded below
    // could not be the question about saving.
    doc->SetModifiedFlag(FALSE);
    CUiScriptScope script;
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), CString(NewBuilding));
    EXPECT_TRUE(script->Boxes().empty());
}

TEST_F(ShellDialogsTest, OneTemplateIsTakenAtOnce)
{
    writeTemplate("Büro.pro", "Bürogebäude", "Haus aus der Vorlage");
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), CString("Haus aus der Vorlage"));
    EXPECT_FALSE(doc->IsModified()) << "a project from a template starts unmodified";
    EXPECT_EQ(doc->GetPathName(), CString()) << "the template's file is not the project's";
}

TEST_F(ShellDialogsTest, ThreeTemplatesTakeTheStandardFirstAndThenAsk)
{
    writeTemplate("Altbau.pro", "Altbau", "Haus Altbau");
    writeTemplate("Standard.pro", "Standard", "Haus Standard");
    // The project name "Unbenannt" does not reach the list: the chooser shows this template as
    // "Neubau", after its file.
    writeTemplate("Neubau.pro", "Unbenannt", "Haus Neubau");
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), CString("Haus Standard")) << "the first use takes the default template";

    std::vector<CString> texts;
    // Neither an index nor the -1 of an empty selection, so a handler that did not run is noticed.
    int selected = -2;
    // Registered before the command, because the command returns only when the dialog has closed;
    // the handler runs while it is open.
    whenModalShown<CVorlagenDlg>([&](CVorlagenDlg& dlg) {
        auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(CVorlagenDlg::IDC_TEMPLATE_LIST));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString t;
            list->GetText(i, t);
            texts.push_back(t);
        }
        selected = list->GetCurSel();
        CString title;
        dlg.GetWindowText(title);
        texts.push_back(title);
        // SetCurSel sends no notification, so the double click that accepts the choice is sent by
        // hand. Index 1 is "Neubau" in the sorted list.
        list->SetCurSel(1);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CVorlagenDlg::IDC_TEMPLATE_LIST, LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(list->m_hWnd));
    });
    command(ID_FILE_NEW);
    // The list is sorted and not in the order of writing, which was Altbau, Standard, Neubau. The
    // last entry is the dialog's title, added after the loop.
    EXPECT_EQ(texts, (std::vector<CString>{"Altbau", "Neubau", "Standard", "Vorlage wählen"}));
    EXPECT_EQ(selected, 2) << "the default template is selected";
    EXPECT_EQ(firstBuilding(), CString("Haus Neubau"));
}

TEST_F(ShellDialogsTest, CancellingTheChooserGivesAnEmptyProject)
{
    // Two templates and no default: the first use opens the chooser.
    writeTemplate("Altbau.pro", "Altbau", "Haus Altbau");
    writeTemplate("Neubau.pro", "Neubau", "Haus Neubau");
    // A building with another name, so that finding NewBuilding afterwards proves that the old
    // project was replaced.
    addBuilding("Vorher");
    doc->SetModifiedFlag(FALSE);
    int selected = -2;
    whenModalShown<CVorlagenDlg>([&](CVorlagenDlg& dlg) {
        auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(CVorlagenDlg::IDC_TEMPLATE_LIST));
        selected = list->GetCurSel();
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    command(ID_FILE_NEW);
    EXPECT_EQ(selected, -1) << "nothing is selected on the first use without a default";
    EXPECT_EQ(firstBuilding(), CString(NewBuilding));
}

} // namespace

namespace {

// A module's page of the configuration sheet.
class CTestKonfigPage : public CPropertyPage {
    // The sheet is given only the runtime class and makes the page itself, which needs dynamic
    // creation and a constructor without arguments.
    DECLARE_DYNCREATE(CTestKonfigPage)
public:
    CTestKonfigPage() : CPropertyPage(CDialogTemplate("Heizlast", CRect(0, 0, 100, 40), WS_CHILD), "Heizlast") {}
};
IMPLEMENT_DYNCREATE(CTestKonfigPage, CPropertyPage)

template <typename T>
T* childOfKind(CWnd& parent)
{
    // Looks at direct children only and returns the first one of the type, or null; a control
    // inside a page is not found from the sheet.
    for (CWnd* c = parent.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// Sets the state and then sends the notification, because SetCheck alone tells the page nothing
// and its dependent fields would keep their old state.
void click(CWnd& page, int id, bool on)
{
    auto* box = dynamic_cast<CButton*>(page.GetDlgItem(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box->m_hWnd));
}

// The ids come back in the order of this list, not in that of the windows, so the result can be
// compared with a fixed vector. A control that does not exist counts as not enabled.
std::vector<int> enabledOf(CWnd& page)
{
    using C = CConfigOnlineUpdate;
    std::vector<int> ids;
    for (int id : {C::IDC_ONLINE, C::IDC_USE_SYSTEM, C::IDC_USE_PROXY, C::IDC_ADDRESS, C::IDC_PORT, C::IDC_BYPASS,
                   C::IDC_SYSTEM_CREDENTIALS, C::IDC_USER, C::IDC_PASSWORD})
        if (page.GetDlgItem(id) && page.GetDlgItem(id)->IsWindowEnabled()) ids.push_back(id);
    return ids;
}

TEST_F(ShellDialogsTest, TheConfigurationSheetListsItsPagesAndStoresTheOnlinePage)
{
    using C = CConfigOnlineUpdate;
    // The proxy variables of the machine that runs the test must not play a part; they are removed
    // before the manager is set up again.
    for (const char* var : {"http_proxy", "https_proxy", "no_proxy"}) qunsetenv(var);
    tvkLibraryFilesManager::getInstance()->reInit(); // the connection as it was before
    ASSERT_FALSE(tvkLibraryFilesManager::getInstance()->GetConnection().online);
    // Has to be added before the command opens the sheet; it shows up there after the program's
    // own page.
    app->Startup().Project().AddKonfigPage(RUNTIME_CLASS(CTestKonfigPage));
    std::vector<CString> pages;
    std::vector<std::vector<int>> enabled;
    CString title;
    whenModalShown<CDialog>([&](CDialog& sheet) {
        sheet.GetWindowText(title);
        if (auto* list = dynamic_cast<CListBox*>(sheet.GetDlgItem(CPropertySheet::IDC_PAGE_TABS)))
            for (int i = 0; i < list->GetCount(); ++i) {
                CString t;
                list->GetText(i, t);
                pages.push_back(t);
            }
        C* page = childOfKind<C>(sheet);
        ASSERT_NE(page, nullptr);
        // The first of five snapshots, taken before any click; the others follow single changes
        // and are compared in this order with the table below.
        enabled.push_back(enabledOf(*page));
        click(*page, C::IDC_ONLINE, true);
        enabled.push_back(enabledOf(*page));
        click(*page, C::IDC_USE_SYSTEM, false);
        enabled.push_back(enabledOf(*page));
        click(*page, C::IDC_USE_PROXY, true);
        // Address and port can be filled in only now: they became enabled with the proxy box.
        page->SetDlgItemText(C::IDC_ADDRESS, u"proxy.firma.de");
        page->SetDlgItemText(C::IDC_PORT, u"3128");
        page->SetDlgItemText(C::IDC_USER, u"anna");
        page->SetDlgItemText(C::IDC_PASSWORD, u"Kennwort-7");
        enabled.push_back(enabledOf(*page));
        click(*page, C::IDC_SYSTEM_CREDENTIALS, true);
        enabled.push_back(enabledOf(*page));
        // Off again before OK, so that the sheet closes with the user name and password fields in
        // use.
        click(*page, C::IDC_SYSTEM_CREDENTIALS, false);
        sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    command(ID_OPTIONS_CONFIGURATION);

    EXPECT_EQ(title, CString("Konfiguration"));
    EXPECT_EQ(pages, (std::vector<CString>{"Online Aktualisierung", "Heizlast"}));
    // One row for each snapshot. Going online enables only the system settings box, since that box
    // is ticked; clearing it adds the proxy box and the credentials; the proxy box adds address,
    // port and bypass; system credentials take user and password away again.
    const std::vector<std::vector<int>> expected = {
        {C::IDC_ONLINE},
        {C::IDC_ONLINE, C::IDC_USE_SYSTEM},
        {C::IDC_ONLINE, C::IDC_USE_SYSTEM, C::IDC_USE_PROXY, C::IDC_SYSTEM_CREDENTIALS, C::IDC_USER, C::IDC_PASSWORD},
        {C::IDC_ONLINE, C::IDC_USE_SYSTEM, C::IDC_USE_PROXY, C::IDC_ADDRESS, C::IDC_PORT, C::IDC_BYPASS,
         C::IDC_SYSTEM_CREDENTIALS, C::IDC_USER, C::IDC_PASSWORD},
        {C::IDC_ONLINE, C::IDC_USE_SYSTEM, C::IDC_USE_PROXY, C::IDC_ADDRESS, C::IDC_PORT, C::IDC_BYPASS,
         C::IDC_SYSTEM_CREDENTIALS},
    };
    EXPECT_EQ(enabled, expected);

    const CString key = OnlineSettings::ConnectivityKey();
    // The defaults in these three number checks are the opposite of the expected values, so a
    // value that was never written fails: online mode would read 0 instead of 1, USEIESETTINGS 1
    // instead of 0.
    EXPECT_EQ(CRegUtil::getInt(OnlineSettings::OnlineModeKey(), "ONLINEMODE", 0), 1);
    EXPECT_EQ(CRegUtil::getInt(key, "USEIESETTINGS", 1), 0);
    EXPECT_EQ(CRegUtil::getInt(key, "USEPROXY", 0), 1);
    EXPECT_EQ(CRegUtil::getString(key, "PROXYADRESSE"), CString("proxy.firma.de"));
    EXPECT_EQ(CRegUtil::getString(key, "PROXYUSER"), CString("anna"));
    EXPECT_EQ(ProxySettings::ReadPassword(), CString("Kennwort-7"));
    // The library-file manager took the new connection at once.
    const tvkLibraryFilesManager::Connection applied{true, true, "proxy.firma.de", "3128", "", "anna"};
    EXPECT_EQ(tvkLibraryFilesManager::getInstance()->GetConnection(), applied);
    QFile ini(CRegUtil::getRegistryFile().ToQString());
    // ASSERT, because a file that did not open would read as empty and the check for the password
    // would pass without having looked at anything.
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The password was read back above, but its plain text must not stand in the registry file.
    EXPECT_FALSE(ini.readAll().contains("Kennwort-7"));
}

TEST_F(ShellDialogsTest, ACancelledConfigurationStoresNothing)
{
    using C = CConfigOnlineUpdate;
    whenModalShown<CDialog>([&](CDialog& sheet) {
        C* page = childOfKind<C>(sheet);
        ASSERT_NE(page, nullptr);
        click(*page, C::IDC_ONLINE, true);
        sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    command(ID_OPTIONS_CONFIGURATION);
    // The default -1 is neither on nor off, so getting it back shows that no value was written at
    // all.
    EXPECT_EQ(CRegUtil::getInt(OnlineSettings::OnlineModeKey(), "ONLINEMODE", -1), -1);
}

// Gives each test its own copy of a style file in the temporary home, because the dialog's save
// button writes to the file that was loaded last. The colours live in the one visual manager of
// the process and so outlast the dialog and the test.
class ColorDialogTest : public ShellDialogsTest {
protected:
    void SetUp() override
    {
        ShellDialogsTest::SetUp();
        style = home.path() + "/Test_Style.xml";
        ASSERT_TRUE(QFile::copy(QStringLiteral(HVAC_STYLES_DIR "/Torvek_Grey_Style.xml"), style));
        // QFile::copy takes the permissions over from the source, and from a read-only source the
        // copy could not be saved to.
        QFile::setPermissions(style, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(CtvkVisualManager::GetInstance().LoadAppStyleFile(CString(style)));
    }
    void TearDown() override
    {
        // The program's own colours again for the tests after this one.
        CtvkVisualManager::GetInstance().LoadAppStyleFile(CString(HVAC_STYLES_DIR "/Torvek_Blue_Style.xml"));
        // Loading also remembers the path as the target of a save. Dropping it afterwards keeps
        // later tests from writing into the style file of the source tree.
        CtvkVisualManager::GetInstance().ResetAppStyleFilePath();
        ShellDialogsTest::TearDown();
    }
    // Searches two levels, the groups and their direct entries. The group's name is tested in the
    // inner loop's condition, so other groups are passed over without looking at their entries.
    // Returns null if the names are not found or the entry is no colour.
    static CMFCPropertyGridColorProperty* colour(CColorPropertyDlg& dlg, const char* group, const char* name)
    {
        for (int i = 0; i < dlg.Grid().GetPropertyCount(); ++i) {
            CMFCPropertyGridProperty* g = dlg.Grid().GetProperty(i);
            for (int j = 0; g->GetName() == CString(group) && j < g->GetSubItemsCount(); ++j)
                if (g->GetSubItem(j)->GetName() == CString(name))
                    return dynamic_cast<CMFCPropertyGridColorProperty*>(g->GetSubItem(j));
        }
        return nullptr;
    }
    QString style;
};

TEST_F(ColorDialogTest, AChangedColourShowsAtOnceIsSavedAndTheGroupsKeepTheirState)
{
    // Written before the dialog opens, so that it starts with "Fenster" collapsed. The two other
    // groups have no stored value and are expected to start expanded.
    ASSERT_TRUE(CRegUtil::writeInt(CRegUtil::getAppRegPath(), CColorPropertyDlg::ExpandValueName("Fenster"), 0));
    std::vector<CString> groups;
    std::vector<bool> expanded;
    CString title;
    whenModalShown<CColorPropertyDlg>([&](CColorPropertyDlg& dlg) {
        dlg.GetWindowText(title);
        for (int i = 0; i < dlg.Grid().GetPropertyCount(); ++i) {
            groups.push_back(dlg.Grid().GetProperty(i)->GetName());
            expanded.push_back(dlg.Grid().GetProperty(i)->IsExpanded() != FALSE);
        }
        CMFCPropertyGridColorProperty* band = colour(dlg, "Registerkarten", "Band");
        ASSERT_NE(band, nullptr);
        // The value from the grey style copied in SetUp, which shows that the dialog reads the
        // loaded file.
        EXPECT_EQ(band->GetColor(), RGB(228, 228, 228));
        dlg.Grid().ChangeColor(band, RGB(200, 10, 20));
        EXPECT_EQ(CtvkVisualManager::GetInstance().GetTabBandColor(), RGB(200, 10, 20)) << "shown at once";
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CColorPropertyDlg::IDC_SAVE, BN_CLICKED), 0);
        // Group 0 is "Registerkarten". It is collapsed after the colours were saved, so its state
        // reaches the registry by closing the dialog and not by the save button.
        dlg.Grid().GetProperty(0)->Expand(FALSE);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Opened directly and not by its command, which is disabled outside intern mode, as the next
    // test shows.
    CColorPropertyDlg dlg(app->GetMainFrame());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, CString("Farbeinstellungen"));
    EXPECT_EQ(groups, (std::vector<CString>{"Registerkarten", "Modulleiste", "Fenster"}));
    EXPECT_EQ(expanded, (std::vector<bool>{true, true, false}));
    QFile saved(style);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<Band>200,10,20</Band>"));
    // Read with default 1, so the 0 must have been stored: "Registerkarten" was collapsed in the
    // dialog, "Fenster" kept the 0 it started with.
    EXPECT_EQ(CRegUtil::getInt(CRegUtil::getAppRegPath(), CColorPropertyDlg::ExpandValueName("Registerkarten"), 1), 0);
    EXPECT_EQ(CRegUtil::getInt(CRegUtil::getAppRegPath(), CColorPropertyDlg::ExpandValueName("Fenster"), 1), 0);
}

TEST_F(ColorDialogTest, CancelLetsGoOfTheStyleFileAndTheCommandNeedsInternMode)
{
    whenModalShown<CColorPropertyDlg>([](CColorPropertyDlg& dlg) { dlg.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    CColorPropertyDlg dlg(app->GetMainFrame());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(CtvkVisualManager::GetInstance().GetAppStyleFilePath().IsEmpty());
    CString error;
    // After the cancel no path is left to save to, so saving has to report failure.
    EXPECT_FALSE(CtvkVisualManager::GetInstance().SaveAppStyleFile(error));

    ASSERT_FALSE(app->Startup().IsInternMode());
    CTestCmdUI ui;
    ui.m_nID = ID_VIEW_COLOR_DIALOG;
    ui.DoUpdate(app->GetMainFrame(), TRUE);
    EXPECT_FALSE(ui.m_bEnabled);
}

// In intern mode "Farbendialog" opens the colour dialog.
TEST_F(ColorDialogTest, TheColourCommandOpensTheDialogInInternMode)
{
    // The mode comes from the arguments at start-up, so the running program is ended and started
    // again. The old one must be gone, with its posted messages delivered, before start() makes
    // the new one, and the argument has to be set before that call.
    app->ExitInstance();
    app.reset();
    AfxDeliverPostedMessages();
    extraArguments = {CString("-QUORBLATH")};
    start();
    ASSERT_TRUE(app->Startup().IsInternMode());
    CString title;
    whenModalShown<CColorPropertyDlg>([&](CColorPropertyDlg& dlg) {
        dlg.GetWindowText(title);
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    command(ID_VIEW_COLOR_DIALOG);
    EXPECT_EQ(title, CString("Farbeinstellungen"));
}

} // namespace
