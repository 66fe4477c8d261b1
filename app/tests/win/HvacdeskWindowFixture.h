#pragma once
// The program with its windows, offscreen, in a home folder of its own: a
// program folder with an edition file and a splash picture, the real
// application started on it, its frame and document at hand.
#include "app/CHvacdeskApp.h"
#include "app/CHvacdeskDoc.h"
#include "app/CMainFrame.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Edition.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/ProElementClasses.h"

#include "../FakeCadHost.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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
        QImage splash(64, 32, QImage::Format_RGB32);
        splash.fill(Qt::darkBlue);
        ASSERT_TRUE(splash.save(root + "data/Splash.png"));
        // The toolbar's image strips as the program ships them.
        for (const char* strip : {"BaseToolbar.png", "AcadToolbar.png", "CommonUserToolbarImages.png", "BaseControlImages.png"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(HVACAPP_DATA_DIR "/") + strip, root + "data/" + strip)) << strip;
        kivSetRootPath(CString(root));
        BetaCode::Reset();
        Edition::Reset();
        start();
    }
    void start()
    {
        std::vector<CString> arguments{CString(root) + "hvacdesk"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        app = std::make_unique<CHvacdeskApp>(host, arguments, CString(root) + "hvacdesk");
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
    // Names a new project's own building, or adds one to the buildings the project has.
    void addBuilding(const char* name)
    {
        CProjekt& prj = app->Startup().Project();
        CProElement* building = prj.getCurGebaeude();
        if (!building || building->GetName() != CString(NewBuilding)) {
            building = prj.CreateProElement(PRO_GEBAEUDE);
            prj.getGebaeudeRootItem()->AddChild(building);
        }
        building->SetName(name);
        kivMarkModified();
    }
    // What a new project's building is called.
    static constexpr const char* NewBuilding = "Gebäude";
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
    // Switches the next start() passes after the program's name.
    std::vector<CString> extraArguments;
};

} // namespace
