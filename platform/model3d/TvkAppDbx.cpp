/*
 * Turns the messages of a module's entry point into virtual calls and reduces their int answers to
 * two return codes. The application name given to the constructor ties the parts together: it
 * selects the translation module, is the key in the system registry and decides whether initApp
 * can succeed. Entering the registry is a separate call, registerServices, which initApp does not
 * make; the object leaves it on unload or in the destructor. The static folder functions share one
 * process-wide setting and need no object.
 */
#include "platform/model3d/TvkAppDbx.h"

#include "platform/arx/AcRxClass.h"
#include "platform/basekit/Translation.h"

#include <QCoreApplication>
#include <QFileInfo>

ACRX_NO_CONS_DEFINE_MEMBERS(TvkAppDbx, AcRxService)

namespace {

CString& supportFolder()
{
    // Built at the first call, so code that runs before main can set the folder without depending
    // on initialization order.
    static CString folder;
    return folder;
}

CString withSlash(QString folder)
{
    // "C:\cad" becomes "C:/cad/", and a folder that ends with a slash gets no second one. An empty
    // text would become "/", the root, so SetSupportFolder has to sort that out first.
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/')) folder += u'/';
    return CString(folder);
}

} // namespace

TvkAppDbx::TvkAppDbx(const CString& appName, void* hInstance, CTranslationModule*& translationModule)
    : m_appName(appName), m_instance(hInstance),
      m_translation(appName.IsEmpty() ? nullptr : CTranslationManager::GetInstance()->AddModule(appName))
{
    translationModule = m_translation;
}

TvkAppDbx::~TvkAppDbx()
{
    // The registry holds a plain pointer to this object, so the entry has to go first. Inside the
    // destructor the call reaches this class's version, not an override.
    if (m_serviceRegistered) unRegisterServices();
}

AcRx::AppRetCode TvkAppDbx::entryPoint(AcRx::AppMsgCode msg, void* packet)
{
    int result = 0;
    switch (msg) {
    case AcRx::kInitAppMsg: result = initApp(); break;
    case AcRx::kUnloadAppMsg: {
        // Both steps run even when the first fails, and the first failure wins: 3 and 5 give 3, 0
        // and 5 give 5.
        const int a = unRegisterServices();
        const int b = exitApp();
        result = a != 0 ? a : b;
        break;
    }
    case AcRx::kLoadDwgMsg: result = initDwg(); break;
    case AcRx::kUnloadDwgMsg: result = exitDwg(); break;
    case AcRx::kSaveMsg: result = saveDwg(); break;
    case AcRx::kInvkSubrMsg: result = invokeSubr(); break;
    case AcRx::kInitDialogMsg: result = initDialog(packet); break;
    case AcRx::kEndDialogMsg: result = endDialog(packet); break;
    case AcRx::kDependencyMsg: result = dependencyMsg(); break;
    case AcRx::kNoDependencyMsg: result = noDependencyMsg(); break;
    case AcRx::kOleUnloadAppMsg: result = oleUnloadAppMsg(); break;
    case AcRx::kPreQuitMsg: result = preQuitMsg(); break;
    default: break;
    }
    return result == 0 ? AcRx::kRetOK : AcRx::kRetError;
}

int TvkAppDbx::InitModulePaths() { return 0; }
BOOL TvkAppDbx::isDemandLoadable() const { return FALSE; }
int TvkAppDbx::initDwg() { return 0; }
int TvkAppDbx::saveDwg() { return 0; }
int TvkAppDbx::exitDwg() { return 0; }
int TvkAppDbx::initDialog(void*) { return 0; }
int TvkAppDbx::endDialog(void*) { return 0; }
int TvkAppDbx::invokeSubr() { return 0; }
int TvkAppDbx::dependencyMsg() { return 0; }
int TvkAppDbx::noDependencyMsg() { return 0; }
int TvkAppDbx::oleUnloadAppMsg() { return 0; }
int TvkAppDbx::preQuitMsg() { return 0; }
int TvkAppDbx::registerViews() { return 0; }
int TvkAppDbx::unRegisterViews() { return 0; }
int TvkAppDbx::registerClasses() { return 0; }
int TvkAppDbx::unRegisterClasses() { return 0; }
void TvkAppDbx::registerAppVars(TORVEKVARS*) {}
void TvkAppDbx::registerDwgVars(TORVEKVARS*) {}
void TvkAppDbx::registerToolVars(TORVEKVARS*) {}

int TvkAppDbx::registerServices()
{
    if (m_appName.IsEmpty()) return 3;
    // Another module's service of the same name is not taken over.
    AcRxObject* held = acrxSysRegistry()->at(m_appName.GetString());
    if (held && held != this) return 3;
    acrxSysRegistry()->atPut(m_appName.GetString(), this);
    m_serviceRegistered = true;
    return 0;
}

int TvkAppDbx::unRegisterServices()
{
    // The entry goes only while it still points here; another object entered under the name since
    // then stays.
    if (m_serviceRegistered && acrxSysRegistry()->at(m_appName.GetString()) == this)
        acrxSysRegistry()->remove(m_appName.GetString());
    m_serviceRegistered = false;
    return 0;
}

int TvkAppDbx::initApp()
{
    if (m_appName.IsEmpty()) return 3;
    if (registerClasses() != 0) return 3;
    InitModulePaths();
    return 0;
}

int TvkAppDbx::exitApp() { return unRegisterClasses(); }

void TvkAppDbx::SetSupportFolder(const CString& folder)
{
    supportFolder() = folder.IsEmpty() ? CString() : withSlash(folder.ToQString());
}

CString TvkAppDbx::SupportFolder()
{
    if (!supportFolder().IsEmpty()) return supportFolder();
    // Without a QCoreApplication Qt cannot tell the program's directory, so the link
    // /proc/self/exe is resolved instead. A program /opt/cad/prog gives "/opt/cad/data/".
    const QString program = QCoreApplication::instance()
                                ? QCoreApplication::applicationDirPath()
                                : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return withSlash(program) + "data/";
}

CString TvkAppDbx::Get(int folderKind)
{
    switch (folderKind) {
    case 4: return SupportFolder();
    case 6: return SupportFolder() + "Standard/";
    case 7: return SupportFolder() + "User/";
    case 8: return SupportFolder() + "Blocks/";
    case 9: return SupportFolder() + "Install/";
    default: return CString();
    }
}
