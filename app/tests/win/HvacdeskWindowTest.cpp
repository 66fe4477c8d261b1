// The program with its windows, offscreen: file commands through the main
// frame (save with the file dialog, reopen, the lock question, the save
// question at close), the autosave chain of the frame's timer, and the real
// program started as a process that opens a project and quits cleanly.
#include "app/CHvacdeskApp.h"
#include "app/CHvacdeskDoc.h"
#include "app/CMainFrame.h"
#include "app/CommandIds.h"
#include "app/ProjectLockFile.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Edition.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/ProElementClasses.h"

#include "../FakeCadHost.h"
#include "../PrintCString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const char* const kEnvironment[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME", "TMPDIR"};

class HvacdeskWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char* var : kEnvironment) {
            QDir(home.path()).mkpath(var);
            qputenv(var, (home.path() + "/" + var).toUtf8());
        }
        root = home.path() + "/bin/";
        ASSERT_TRUE(QDir().mkpath(root + "data"));
        QFile edition(root + "data/Edition.ppx");
        ASSERT_TRUE(edition.open(QIODevice::WriteOnly));
        edition.write("[HVAC Desk]\nVersion=HVACDESK\nVersionNr=22\n");
        edition.close();
        kivSetRootPath(CString(root));
        BetaCode::Reset();
        Edition::Reset();
        app = std::make_unique<CHvacdeskApp>(host, std::vector<CString>{CString(root) + "hvacdesk"}, CString(root) + "hvacdesk");
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(app->GetMainFrame(), nullptr);
        doc = app->GetDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        if (app) app->ExitInstance();
        app.reset();
        AfxDeliverPostedMessages(); // the closed frame's quit goes with this test
        CLogger::Stop();
        CRegUtil::setRegistryKey("", "");
        kivSetRootPath("");
        kivgd()->AppIsInitiating(TRUE);
        for (const char* var : kEnvironment) qunsetenv(var);
    }
    void command(UINT id)
    {
        app->GetMainFrame()->SendMessage(WM_COMMAND, id, 0);
    }
    void addBuilding(const char* name)
    {
        CProjekt& prj = app->Startup().Project();
        CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
        building->SetName(name);
        prj.getGebaeudeRootItem()->AddChild(building);
        kivMarkModified();
    }
    CString firstBuilding()
    {
        CProElement* root = app->Startup().Project().getGebaeudeRootItem();
        return root->GetChildCount() ? root->GetChild(0)->GetName() : CString();
    }

    QTemporaryDir home;
    QString root;
    Events events;
    FakeCadHost host{events, false};
    std::unique_ptr<CHvacdeskApp> app;
    CHvacdeskDoc* doc = nullptr;
};

TEST_F(HvacdeskWindowTest, CreateSaveReopenThroughTheCommands)
{
    const CString path(home.filePath("Haus.pro"));
    addBuilding("Haus Süd");
    EXPECT_TRUE(doc->IsModified());
    {
        CUiScriptScope script;
        script->ChooseFile(path);
        command(ID_FILE_SAVE); // no name yet: the file dialog asks
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        EXPECT_FALSE(script->FileDialogs()[0].open);
    }
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_TRUE(ProjectLockFile::Exists(ProjectLockFile::LockPathFor(path)));

    // A new project, then the saved one again through the open command.
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), "");
    EXPECT_FALSE(ProjectLockFile::Exists(ProjectLockFile::LockPathFor(path)));
    {
        CUiScriptScope script;
        script->ChooseFile(path);
        command(ID_FILE_OPEN);
        EXPECT_TRUE(script->Boxes().empty()); // no lock question for our own file
    }
    EXPECT_EQ(firstBuilding(), "Haus Süd");
    EXPECT_EQ(doc->GetPathName(), path);

    // Reopening the open project after an outside change asks nothing either.
    {
        CUiScriptScope script;
        EXPECT_EQ(app->OpenDocumentFile(path), doc);
        EXPECT_TRUE(script->Boxes().empty());
    }
}

TEST_F(HvacdeskWindowTest, AnotherUsersLockIsAskedAboutAndNoOpensNothing)
{
    const CString other(home.filePath("Fremd.pro"));
    CProjekt scratch;
    ASSERT_TRUE(scratch.WriteToFile(other));
    ASSERT_TRUE(ProjectLockFile::Write(ProjectLockFile::LockPathFor(other), "Kollege"));
    addBuilding("Bleibt");
    CUiScriptScope script;
    script->AnswerMessageBox(IDNO);
    EXPECT_EQ(app->OpenDocumentFile(other), nullptr);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_GE(script->Boxes()[0].text.Find(CString("Kollege")), 0);
    EXPECT_EQ(firstBuilding(), "Bleibt");
}

TEST_F(HvacdeskWindowTest, CloseAsksFirstAndCancelKeepsTheWindow)
{
    addBuilding("Ungesichert");
    CMainFrame* frame = app->GetMainFrame();
    const HWND window = frame->m_hWnd; // the frame deletes itself with its window
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDCANCEL);
        frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_GE(script->Boxes()[0].text.Find(CString("speichern?")), 0);
    }
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(app->GetDocument(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(firstBuilding(), "Ungesichert");
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDNO);
        frame->SendMessage(WM_CLOSE);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    EXPECT_EQ(app->GetDocument(), nullptr);
}

TEST_F(HvacdeskWindowTest, AutosaveAfterTheIntervalThroughTheFramesMessage)
{
    command(4113); // every 2 minutes
    EXPECT_EQ(app->Startup().Settings().m_nAutosaveInterval, 120);
    addBuilding("Zwischenstand");
    int posted = 0;
    for (int tick = 0; tick < 60; ++tick)
        if (app->AddAutosaveTime(2)) ++posted;
    EXPECT_EQ(posted, 1);
    AfxDeliverPostedMessages();
    CProElement* autosave = app->Startup().Project().getAutoSaveRootItem();
    ASSERT_EQ(autosave->GetChildCount(), 1);
    EXPECT_GE(static_cast<CAutoSavePrj*>(autosave->GetChild(0))->GetSavedText().Find(CString("Zwischenstand")), 0);
}

// The real program as a process, with its own HOME.
class HvacdeskProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        for (const char* var : kEnvironment) {
            QDir(home.path()).mkpath(var);
            env.insert(var, home.path() + "/" + var);
        }
        env.insert("XDG_RUNTIME_DIR", home.path() + "/TMPDIR");
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    QString logText() const
    {
        QDir logs(home.path() + "/TMPDIR/HVAC Desk");
        const QStringList files = logs.entryList({"Log_*.log"}, QDir::Files, QDir::Name);
        QString text;
        for (const QString& f : files) {
            QFile file(logs.filePath(f));
            if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
        }
        return text;
    }
    QTemporaryDir home;
    QProcessEnvironment env;
};

TEST_F(HvacdeskProcessTest, OpensAProjectAndQuitsCleanly)
{
    const QString project = home.filePath("Haus.pro");
    {
        CProjekt prj;
        ASSERT_TRUE(prj.WriteToFile(CString(project)));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(HVACDESK_BINARY, {project});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Started when the log says so; then the session ends it.
    const QString lock = home.filePath("Haus.pr$");
    for (int i = 0; i < 200 && !logText().contains("\tGestartet\t"); ++i) QThread::msleep(50);
    ASSERT_TRUE(logText().contains("\tGestartet\t")) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(lock)); // the project is open
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lock)); // released at the end
    EXPECT_TRUE(logText().contains("\tEnde\t"));
    EXPECT_TRUE(QFile::exists(home.path() + "/XDG_CONFIG_HOME/Torvek/Registry.ini"));
}

TEST_F(HvacdeskProcessTest, HeadlessRunEndsByItself)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(HVACDESK_BINARY, {"-BETACODE:HEADLESS"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(logText().contains("\tGestartet\t"));
    EXPECT_TRUE(logText().contains("\tEnde\t"));
}

} // namespace
