#include "scheme/model/module/SchemeUiApp.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/model3d/HmVersion.h"
#include "platform/model3d/tvkFrameworkManager.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/SchemeUiVars.h"

namespace {

CTranslationModule* g_translation = nullptr;
// The application object that made g_pVarStore, and frees it.
const CApp* g_varStoreOwner = nullptr;

} // namespace

CApp::CApp(void* hInstance) : TvkAppDbx(CString(AppName), hInstance, g_translation)
{
    // One store for the module's lifetime. The application object goes when
    // the library is unloaded, and a library that other modules link against
    // stays loaded until they are gone, so no one reads the store after it.
    if (!g_pVarStore) {
        g_pVarStore = new TORVEKVARS(nullptr, nullptr);
        g_varStoreOwner = this;
    }
}

CApp::~CApp()
{
    if (g_varStoreOwner != this) return;
    delete g_pVarStore;
    g_pVarStore = nullptr;
    g_varStoreOwner = nullptr;
}

int CApp::InitModulePaths()
{
    m_registryPath = CRegUtil::getAppModuleRegPath(appName());
    CSymbolFileManager::GetInstance()->CollectFiles();
    return 0;
}

BOOL CApp::isDemandLoadable() const { return FALSE; }

int CApp::initDwg()
{
    registerDwgVars(g_pVarStore);
    SchemeUiVars::DeclareDrawingType(*g_pVarStore);
    return 0;
}

int CApp::registerServices() { return TvkAppDbx::registerServices(); }
int CApp::unRegisterServices() { return TvkAppDbx::unRegisterServices(); }

CString CApp::CalculatorImageFile()
{
    const CString scheme = CString::Formatted(CString("ColorScheme_%d"), 1);
    return TvkAppDbx::Get(4) + "Basis\\Support\\MFB\\Images\\" + scheme + "Calculator.png";
}

int CApp::initApp()
{
    if (TvkAppDbx::initApp() != 0) return 3;
    g_pVarStore->make(CString("CALCULATOR_IMAGE_FILE"), CalculatorImageFile(), kVarSaveToolGroup);
    tvkCatalogManager::getInstance()->init(CString("desktop.info"), CString(), CStringArray());
    // The layers of the framework load the media's linetypes from here.
    tvkFrameworkManager::initialize(CLocalizer::GetLocalizedFile(GetInstallDataFolder() + u"acadiso.lin", 1));
    registerServices();
    registerToolVars(g_pVarStore);
    registerAppVars(g_pVarStore);
    return 0;
}

void CApp::registerAppVars(TORVEKVARS* store)
{
    if (store) SchemeUiVars::DeclareAppVars(*store, HmVersionIs(0) != FALSE);
}

void CApp::registerDwgVars(TORVEKVARS* store)
{
    if (!store) return;
    SchemeUiVars::DeclareDwgVars(*store);
    SchemeUiVars::RegisterApplicationNames();
}

void CApp::registerToolVars(TORVEKVARS* store)
{
    if (store) SchemeUiVars::DeclareToolVars(*store);
}
