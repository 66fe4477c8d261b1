// The application object: its start, the declarations per drawing, the
// registry path, the calculator image, and a failing framework start.
#include "platform/cadkit/DbHelpers.h"
#include "scheme/model/module/SchemeUiApp.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "platform/cadkit/tests/DrawingFixture.h"

#include "platform/arx/AcRxObject.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/model3d/TvkAppDbx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Sends the application object the messages of its life and checks what they leave in the variable
// store, the drawing's APPID table, the service registry, the symbol files and the catalogues.
// Constructing a CApp makes the global store if there is none, kInitAppMsg declares the
// application's variables, and kLoadDwgMsg adds the variables and names of a drawing. The fixture
// hides the global store during a test. The support folder and the file managers outlive a test,
// so the tests that change them clear them at their end.
class SchemeUiAppTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        saved = g_pVarStore;
        g_pVarStore = nullptr;
    }
    void TearDown() override
    {
        // A test's local CApp is already destroyed here and has taken the store it made with it,
        // so this normally deletes null.
        delete g_pVarStore;
        g_pVarStore = saved;
        DrawingFixture::TearDown();
    }
    static bool HasApp(const char* name)
    {
        resbuf* rb = DbTblSearch(CString("APPID"), CString(name));
        acutRelRb(rb);
        return rb != nullptr;
    }
    TORVEKVARS* saved = nullptr;
};

TEST_F(SchemeUiAppTest, StartAndDrawingMessagesDeclareTheVariables)
{
    CApp app(nullptr);
    ASSERT_NE(g_pVarStore, nullptr) << "the constructor creates the store";
    EXPECT_EQ(app.appName(), "schemeui22");
    EXPECT_FALSE(app.isDemandLoadable());

    ASSERT_EQ(app.entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(app.GetRegistryPath(), CRegUtil::getAppModuleRegPath(CString("schemeui22")));
    EXPECT_EQ(acrxSysRegistry()->at(u"schemeui22"), &app) << "registered as a service";
    // The last argument is the answer for an undeclared variable. With -1 a declared 0, as in the
    // next check, can be told from a missing declaration.
    EXPECT_EQ(g_pVarStore->getInt(CString("FITWARNING"), kVarSaveAsDeclared, -1), 1);
    EXPECT_EQ(g_pVarStore->getInt(CString("FITKREUZTSTUECKE"), kVarSaveAsDeclared, -1), 0);
    EXPECT_EQ(g_pVarStore->getString(CString("CALCULATOR_IMAGE_FILE"), kVarSaveToolGroup), CApp::CalculatorImageFile());
    EXPECT_TRUE(CApp::CalculatorImageFile().ToQString().endsWith(
        QStringLiteral("Basis\\Support\\MFB\\Images\\ColorScheme_1Calculator.png")));
    EXPECT_FALSE(HasApp("TORVEK")) << "drawings get their names with their own message";
    EXPECT_TRUE(tvkLineTypeUtil::standardFile().ToQString().endsWith(QStringLiteral("acadiso.lin")))
        << "the layers' linetypes come from the installation's linetype file";

    ASSERT_EQ(app.entryPoint(AcRx::kLoadDwgMsg, db.get()), AcRx::kRetOK);
    EXPECT_EQ(g_pVarStore->getInt(CString("MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, -1), 1);
    EXPECT_EQ(g_pVarStore->getInt(CString("HK_QHK"), kVarSaveAsDeclared, -1), 0);
    EXPECT_TRUE(HasApp("TORVEK"));
    EXPECT_TRUE(HasApp("TORVEK_SPR"));

    // The same drawing is announced twice with a changed value in between. Declaring may only fill
    // in what is missing, so 3 must not fall back to the default 1.
    g_pVarStore->set(CString("MODB_ZEICHNUNGSTYP"), 3, kVarSaveDrawing);
    ASSERT_EQ(app.entryPoint(AcRx::kLoadDwgMsg, db.get()), AcRx::kRetOK);
    EXPECT_EQ(g_pVarStore->getInt(CString("MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, -1), 3) << "kept";

    ASSERT_EQ(app.entryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(acrxSysRegistry()->at(u"schemeui22"), nullptr);
}

TEST_F(SchemeUiAppTest, StartCollectsTheSymbolFiles)
{
    QTemporaryDir support;
    const QString folder = support.path() + "/User/Symbol Toolbars/Gas";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(folder + "/Generator_Gas_Eigene.sym");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%NODETREE 1 :\n+Symbole\n  +Pages\n    +Page\n      .DisplayName:Eigene\n"
            "      +Symbol\n        .BlockName:G_Eigen\n      -\n    -\n  -\n-\n");
    f.close();
    TvkAppDbx::SetSupportFolder(CString(support.path()));
    CSymbolFileManager* files = CSymbolFileManager::GetInstance();
    // Collected by hand first, so that the symbol is known before the start and its disappearance
    // afterwards proves something.
    files->CollectFiles();
    ASSERT_NE(files->LookupSymbol(CString("G_Eigen")), nullptr);

    // Files found at start: the old set goes, the new one comes.
    TvkAppDbx::SetSupportFolder(CString(support.path() + "/leer"));
    // The folder "leer" is never created, so the start finds no symbol files there. G_Eigen must
    // vanish, which shows that the start replaces the collected set and does not add to it.
    CApp app(nullptr);
    ASSERT_EQ(app.entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(files->LookupSymbol(CString("G_Eigen")), nullptr);
    TvkAppDbx::SetSupportFolder(CString(support.path()));
    // Collects again without a new start message, this time from the folder that holds the file.
    EXPECT_EQ(app.InitModulePaths(), 0);
    EXPECT_NE(files->LookupSymbol(CString("G_Eigen")), nullptr);
    CArray<CSymbolFile*> gas;
    // Exactly one file answers for trade G with the name beginning Generator_Gas, the
    // Generator_Gas_Eigene.sym written above.
    EXPECT_EQ(files->GetFilesForTrade(CString("G"), gas, CString("Generator_Gas"), 0), 1);

    // The symbol file manager is shared by the whole process, so it is emptied here before the
    // temporary folder disappears.
    TvkAppDbx::SetSupportFolder(CString(support.path() + "/leer"));
    files->CollectFiles();
    TvkAppDbx::SetSupportFolder(CString());
    ASSERT_EQ(app.entryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
}

// The store goes with the application object that made it (the module's
// unload); a store that was there before the object is left to its owner.
TEST_F(SchemeUiAppTest, TheStoreGoesWithTheApplicationThatMadeIt)
{
    {
        CApp app(nullptr);
        ASSERT_NE(g_pVarStore, nullptr);
        // Destroyed before the first object, as locals go in reverse order. It did not make the
        // store and so must leave it alone; the first object then deletes it and resets the
        // pointer to null.
        CApp second(nullptr); // a second object finds the store
    }
    EXPECT_EQ(g_pVarStore, nullptr);

    // Lives on the stack, so it must not be deleted by an application object that merely found it.
    TORVEKVARS own(nullptr, nullptr);
    g_pVarStore = &own;
    {
        CApp app(nullptr);
        EXPECT_EQ(g_pVarStore, &own);
    }
    EXPECT_EQ(g_pVarStore, &own);
    g_pVarStore = nullptr; // not the fixture's to delete
}

// A framework whose start fails: its class registration refuses.
class FailingApp : public CApp {
public:
    FailingApp() : CApp(nullptr) {}
    // A non-zero answer counts as a refusal; initApp then gives 3 and the start message kRetError.
    int registerClasses() override { return 1; }
};

TEST_F(SchemeUiAppTest, FailedFrameworkStartDeclaresNothing)
{
    FailingApp app;
    EXPECT_EQ(app.initApp(), 3);
    EXPECT_EQ(app.entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
    // The store itself exists, since the constructor made it before the start failed. Getting the
    // fallback back from all three reads shows that the failed start declared none of these
    // variables.
    EXPECT_EQ(g_pVarStore->getInt(CString("FITWARNING"), kVarSaveAsDeclared, -1), -1);
    EXPECT_EQ(g_pVarStore->getInt(CString("ROHR_DNIN"), kVarSaveAsDeclared, -1), -1);
    EXPECT_EQ(g_pVarStore->getString(CString("CALCULATOR_IMAGE_FILE"), kVarSaveAsDeclared, CString("-")), "-");
}

TEST_F(SchemeUiAppTest, StartReadsTheCataloguesOfTheStandardDataFolder)
{
    QTemporaryDir support;
    ASSERT_TRUE(support.isValid());
    ASSERT_TRUE(QDir(support.path()).mkpath("Standard/Catalogs"));
    CNode catalog("Catalog");
    catalog.AddLeaf("ID", "KAT_START");
    catalog.AddLeaf("Categories", "RS_TW");
    ASSERT_TRUE(catalog.WriteToFile(CString(support.filePath("Standard/Catalogs/start.info"))));
    TvkAppDbx::SetSupportFolder(CString(support.path()) + "/");
    // Drops any catalogue manager left from earlier, so that the one used below is filled from the
    // temporary folder.
    tvkCatalogManager::release();

    CApp app(nullptr);
    ASSERT_EQ(app.initApp(), 0);
    EXPECT_NE(tvkCatalogManager::getInstance()->findCatalogInfo("KAT_START"), nullptr);
    EXPECT_EQ(tvkCatalogManager::getInstance()->getIndexName(), CString("desktop.info"));
    app.entryPoint(AcRx::kUnloadAppMsg, nullptr);
    // The folder is cleared before the manager is released, so a manager made later does not look
    // into the deleted temporary folder.
    TvkAppDbx::SetSupportFolder(CString());
    tvkCatalogManager::release();
}

} // namespace
