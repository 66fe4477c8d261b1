#pragma once
// TvkAppDbx: the base of the application objects of CAD-side modules. A
// module makes one object when it loads and passes every message of its
// entry point to entryPoint, which calls the virtual operation for it:
//   kInitAppMsg      initApp          kUnloadAppMsg  unRegisterServices, exitApp
//   kLoadDwgMsg      initDwg          kUnloadDwgMsg  exitDwg
//   kSaveMsg         saveDwg          kInvkSubrMsg   invokeSubr
//   kInitDialogMsg   initDialog       kEndDialogMsg  endDialog
//   kDependencyMsg   dependencyMsg    kNoDependencyMsg noDependencyMsg
//   kOleUnloadAppMsg oleUnloadAppMsg  kPreQuitMsg    preQuitMsg
// An operation answers 0 for success; anything else makes entryPoint answer
// kRetError. The base operations do nothing and answer 0, except:
//   initApp      registerClasses, then InitModulePaths; 3 when the object has
//                no application name
//   exitApp      unRegisterClasses
//   registerServices / unRegisterServices  enter the object in the system
//                registry under the application name / take it out
//
// Data folders of the framework (Get), inside the support folder "data/"
// beside the program unless SetSupportFolder names another:
//   4 the support folder itself   6 "Standard/" standard data (symbol
//   toolbars, fittings)           7 "User/" the user's data (labels, own
//   symbols)                      8 "Blocks/" block data   9 "Install/"
//   installation data (linetype file, calculation tables)
// Folders end with '/'; any other kind gives the empty text.

#include "platform/arx/AcRx.h"
#include "platform/arx/AcRxService.h"
#include "platform/mfc/CString.h"

class CTranslationModule;
class TORVEKVARS;

class TvkAppDbx : public AcRxService {
public:
    ACRX_DECLARE_MEMBERS(TvkAppDbx);

    // Registers the application with the translation manager and fills
    // `translationModule` with its translation module.
    TvkAppDbx(const CString& appName, void* hInstance, CTranslationModule*& translationModule);
    ~TvkAppDbx() override;

    AcRx::AppRetCode entryPoint(AcRx::AppMsgCode msg, void* packet);

    const CString& appName() const { return m_appName; }
    void* instance() const { return m_instance; }
    CTranslationModule* translationModule() const { return m_translation; }

    virtual int InitModulePaths();
    // Whether the framework loads the module only on demand; the base: FALSE.
    virtual BOOL isDemandLoadable() const;
    virtual int initDwg();
    virtual int saveDwg();
    virtual int exitDwg();
    virtual int initDialog(void* packet);
    virtual int endDialog(void* packet);
    virtual int invokeSubr();
    virtual int dependencyMsg();
    virtual int noDependencyMsg();
    virtual int oleUnloadAppMsg();
    virtual int preQuitMsg();
    virtual int registerViews();
    virtual int unRegisterViews();
    virtual int registerClasses();
    virtual int unRegisterClasses();
    virtual int registerServices();
    virtual int unRegisterServices();
    virtual int initApp();
    virtual int exitApp();
    // The module's variable groups, declared into the given store.
    virtual void registerAppVars(TORVEKVARS* store);
    virtual void registerDwgVars(TORVEKVARS* store);
    virtual void registerToolVars(TORVEKVARS* store);

    static CString Get(int folderKind);
    // An empty folder goes back to "data/" beside the program.
    static void SetSupportFolder(const CString& folder);
    static CString SupportFolder();

private:
    CString m_appName;
    void* m_instance;
    CTranslationModule* m_translation;
    bool m_serviceRegistered = false;
};
