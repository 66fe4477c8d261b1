#pragma once
// CKivExtensionModule: what the project core knows of a calculation module.
// Each plug-in's application object implements it; the main program hands
// it to CProjekt::addModule. The fourteen operations keep this order, which
// the plug-ins are built against.
//
// Module flags (m_nModuleFlags) the project core reads:
//   0x0004 the module works on the building structure,
//   0x1000 it uses the results pages, 0x2000 the check log, 0x4000 the
//   remarks, 0x8000 the help tab of the output pane.

#include "platform/mfc/CString.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/ProElementTypes.h"

class CKivExtensionModule {
public:
    enum : int {
        FLAG_BUILDING = 0x0004,
        FLAG_RESULTS = 0x1000,
        FLAG_CHECK_LOG = 0x2000,
        FLAG_REMARKS = 0x4000,
        FLAG_HELP = 0x8000,
    };

    explicit CKivExtensionModule(UINT moduleId = 0);
    virtual ~CKivExtensionModule() = default;

    virtual void ResetData() {}
    virtual bool QueryTrueDefault() { return true; }
    // Builds and registers the module's print themes; answers the module title.
    virtual CString DefinePrintThemes() { return m_strModuleTitle; }
    virtual void InitModule() {}
    virtual void OnModuleActivation(int moduleId, bool active);
    // After a project was read or set up new.
    virtual void OnProjectUpdate() {}
    virtual bool QueryFalseDefault() { return false; }
    // A data request of another module; false: not answered, `out` untouched.
    virtual bool GetData(int id, CString& out);
    virtual CString GetTextDefault() { return CString(); }
    virtual bool QueryFalseDefault2() { return false; }
    virtual bool ExportMaterials(bool checkOnly);
    // Project data changed; 333 (GENERAL_DATA_CHANGED_CODE) for the general data.
    virtual void OnProjectDataChanged(int code);
    // Icon of an element type in the project tree's image list.
    virtual int getIconIndex(enProType type);
    // An action handed in from outside; -1: not handled.
    virtual int OnAction(CString action, CString argument);

    // The workbench tab of the building structure, for a module whose flags
    // ask for the building structure; called once its InitModule has set them.
    static constexpr DWORD TAB_BUILDING = 4;
    void TakeTabsFromFlags()
    {
        if (m_nModuleFlags & FLAG_BUILDING) m_nTabMask |= TAB_BUILDING;
    }

    UINT GetModulId() const { return m_nModulId; }
    const CString& GetModuleTitle() const { return m_strModuleTitle; }
    bool UsesResults() const { return (m_nModuleFlags & FLAG_RESULTS) != 0; }
    bool UsesCheckLog() const { return (m_nModuleFlags & FLAG_CHECK_LOG) != 0; }
    bool UsesRemarks() const { return (m_nModuleFlags & FLAG_REMARKS) != 0; }
    bool UsesHelp() const { return (m_nModuleFlags & FLAG_HELP) != 0; }

    UINT m_nModulId = 0;
    int m_nModuleFlags = 0;
    DWORD m_nTabMask = 0; // workbench tabs the module appears on
    CString m_strModuleTitle;
    CKivModuleItem m_ModuleItem;
};

static constexpr int GENERAL_DATA_CHANGED_CODE = 333;
