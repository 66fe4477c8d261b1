// The desktop shell around the projects, in the real main window offscreen:
// the title names the program and the project, boxes carry the product
// title, Qt's own texts speak the interface language, and file dialogs
// start in the projects' folder.
#include "HvacdeskWindowFixture.h"

#include "app/AppSettings.h"
#include "app/CommandIds.h"
#include "app/QtTranslation.h"
#include "platform/basekit/win/OptionalMessages.h"
#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProjektSchnittstelle.h"
#include "workbench/AddressBookHook.h"

#include "../PrintCString.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QWidget>

namespace {

class ShellTest : public HvacdeskWindowTest {
protected:
    CString frameTitle()
    {
        CString text;
        app->GetMainFrame()->GetWindowText(text);
        return text;
    }
};

TEST_F(ShellTest, TheTitleNamesTheProgramAndTheSavedProject)
{
    EXPECT_EQ(frameTitle(), "HVAC Desk 22");
    EXPECT_EQ(app->GetMainFrame()->GetQWidget()->windowTitle(), QString("HVAC Desk 22"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString("HVAC Desk 22"));

    addBuilding("Haus Süd");
    {
        CUiScriptScope script;
        script->ChooseFile(CString(home.filePath("Haus.pro")));
        command(ID_FILE_SAVE);
    }
    EXPECT_EQ(frameTitle(), "Haus.pro - HVAC Desk 22");
    {
        CUiScriptScope script;
        script->ChooseFile(CString(home.filePath("Anbau.pro")));
        command(ID_FILE_SAVE_AS);
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        EXPECT_EQ(script->FileDialogs()[0].title, "Speichern unter");
        EXPECT_TRUE(script->FileDialogs()[0].filter.ToQString().startsWith("HVAC Desk 22 Projekt (*.pro)"));
    }
    EXPECT_EQ(frameTitle(), "Anbau.pro - HVAC Desk 22");
    // The workbench's caption follows the name at once.
    EXPECT_EQ(app->GetMainFrame()->WorkBench().GetTab(1).m_pRootElement->GetDisplayName(), "Projekt (Anbau)");
    command(ID_FILE_NEW);
    EXPECT_EQ(frameTitle(), "HVAC Desk 22");
}

TEST_F(ShellTest, BoxesWithoutTheirOwnCaptionCarryTheProductTitle)
{
    CUiScriptScope script;
    AfxMessageBox(u"Hinweis", MB_OK);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].caption, "HVAC Desk 22");
}

// Qt's standard texts follow the interface language; the program's numbers keep their point.
TEST_F(ShellTest, QtSpeaksTheInterfaceLanguageButNumbersStayC)
{
    const struct {
        const char* language;
        bool installed;
        const char* yes;
        const char* locale;
    } cases[] = {
        {"DEU", true, "&Ja", "de"},
        {"deu", true, "&Ja", "de"},
        {"FRA", true, "&Oui", "fr"},
        {"XYZ", false, "&Yes", "en"},
        {"", false, "&Yes", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(InstallQtTranslation(c.language), c.installed);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString(c.yes));
        EXPECT_EQ(QLocale().name().left(2), QString(c.locale));
        EXPECT_EQ(CString::Formatted("%.2f", 1234.5), "1234.50");
        EXPECT_EQ(QString::number(0.25), QString("0.25"));
    }
    // The program set German at start-up; the fixture's language is the default one.
    InstallQtTranslation("DEU");
}

TEST_F(ShellTest, AtStartUpQtAlreadySpeaksGerman)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
}

// The open project's folder, else the one used last, else the documents;
// its "KIV" subfolder only when it exists.
TEST_F(ShellTest, FileDialogsStartInTheProjectsFolder)
{
    const auto openDialogFolder = [this] {
        CUiScriptScope script;
        command(ID_FILE_OPEN); // cancelled
        return script->FileDialogs().empty() ? CString("-") : script->FileDialogs()[0].folder;
    };
    CProjektSchnittstelle::setLastProjPath(CString());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(openDialogFolder(), CString(documents + "/"));

    QDir(home.path()).mkpath("Projekte/Haus");
    const CString projectFolder(home.filePath("Projekte/Haus/"));
    addBuilding("Haus Süd");
    {
        CUiScriptScope script;
        script->ChooseFile(projectFolder + "Haus.pro");
        command(ID_FILE_SAVE);
    }
    EXPECT_EQ(openDialogFolder(), projectFolder);
    QDir(home.path()).mkpath("Projekte/Haus/KIV");
    EXPECT_EQ(openDialogFolder(), projectFolder + "KIV/");

    // A new project: the folder used last.
    command(ID_FILE_NEW);
    EXPECT_EQ(openDialogFolder(), projectFolder + "KIV/");
    // Gone: the documents again.
    QDir(home.filePath("Projekte")).removeRecursively();
    EXPECT_EQ(openDialogFolder(), CString(documents + "/"));
}

// The recovery road keeps the user's file: a crash writes the copy and the
// close asks nothing; the next start shows the project under the user's own
// name, modified; "Speichern" writes the user's file and the copy goes.
TEST_F(ShellTest, ARecoveredProjectIsSavedIntoTheUsersOwnFile)
{
    const struct {
        const char* name;
        bool saveFirst;     // the project had a file before the crash
        bool foreignLock;   // someone else has that file open at the restart
    } cases[] = {
        {"saved project", true, false},
        {"never saved", false, false},
        {"file locked by another user", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString own(home.filePath("Haus.pro"));
        QFile::remove(own.ToQString());
        QFile::remove(home.filePath("Haus.pr$"));
        QFile::remove(home.filePath("Gerettet.pro"));
        command(ID_FILE_NEW);
        addBuilding("Alt");
        if (c.saveFirst) {
            CUiScriptScope script;
            script->ChooseFile(own);
            command(ID_FILE_SAVE);
        }
        addBuilding("Neu"); // not saved when the program fails
        const HWND window = app->GetMainFrame()->m_hWnd;
        {
            CUiScriptScope script;
            script->AnswerMessageBox(IDOK);
            app->GetMainFrame()->SendMessage(WM_KIV_FATAL_ERROR, 1, 2);
            AfxDeliverPostedMessages();
            ASSERT_EQ(script->Boxes().size(), 1u); // the crash message; the close asks nothing
            EXPECT_GE(script->Boxes()[0].text.Find(CString("Das Projekt wurde automatisch gesichert")), 0);
        }
        ASSERT_FALSE(IsWindow(window));
        const CString copy = CRegUtil::getString(AppSettings::SectionPath(), "ExceptionBackup");
        ASSERT_TRUE(QFile::exists(copy.ToQString()));
        if (c.foreignLock) {
            QFile lock(home.filePath("Haus.pr$"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write("anderer.benutzer\n");
        }

        app->ExitInstance();
        app.reset();
        AfxDeliverPostedMessages();
        {
            CUiScriptScope script;
            script->AnswerMessageBox(IDNO); // the lock question, when there is one
            start();
            EXPECT_EQ(script->Boxes().size(), c.foreignLock ? 1u : 0u);
        }
        const bool named = c.saveFirst && !c.foreignLock;
        EXPECT_EQ(doc->GetPathName(), named ? own : CString());
        EXPECT_EQ(frameTitle(), named ? CString("Haus.pro - HVAC Desk 22") : CString("HVAC Desk 22"));
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(firstBuilding(), "Alt");
        EXPECT_EQ(app->Startup().Project().getGebaeudeRootItem()->GetChildCount(), 2);
        EXPECT_TRUE(QFile::exists(copy.ToQString())); // until saved
        EXPECT_EQ(CRegUtil::getString(AppSettings::SectionPath(), "ExceptionBackup"), "");

        const CString target = named ? own : CString(home.filePath("Gerettet.pro"));
        {
            CUiScriptScope script;
            if (!named) script->ChooseFile(target);
            command(ID_FILE_SAVE);
            EXPECT_EQ(script->FileDialogs().size(), named ? 0u : 1u);
        }
        CProjekt saved;
        ASSERT_TRUE(saved.ReadFromFile(target, 0));
        EXPECT_EQ(saved.getGebaeudeRootItem()->GetChildCount(), 2);
        EXPECT_FALSE(QFile::exists(copy.ToQString()));
        EXPECT_FALSE(doc->IsModified());
        QFile::remove(home.filePath("Haus.pr$"));
    }
}

// The program fills the project data view's address book hook at start-up
// and takes it back at the end; without a configured book it finds nothing.
TEST_F(ShellTest, TheAddressBookHookIsTheProgramsWhileItRuns)
{
    EXPECT_TRUE(HasAddressBookFill());
    CProjektAdresse chosen;
    chosen.ort = "Köln";
    EXPECT_FALSE(FillAddressFromAddressBook(chosen)); // no address book configured
    EXPECT_EQ(chosen.ort, CString("Köln"));
    app->ExitInstance();
    EXPECT_FALSE(HasAddressBookFill());
}

// The hints the user switched off are remembered in the program's settings.
TEST_F(ShellTest, SwitchedOffHintsAreRememberedInTheProgramsSettings)
{
    EXPECT_EQ(OptionalMessages::GetRegistryPath(), CRegUtil::getAppRegPath() + CString("Warnings"));
    EXPECT_EQ(OptionalMessages::GetRegistryPath(), CString("Software\\Torvek\\HVAC Desk\\Settings\\Warnings"));
}

} // namespace

