/*
 * Supplies neutral defaults for a calculation module, so a plug-in overrides only what it needs.
 * The constructor ties the workbench entry to the module by id and pointer.
 */
#include "platform/projectcore/CKivExtensionModule.h"

CKivExtensionModule::CKivExtensionModule(UINT moduleId) : m_nModulId(moduleId)
{
    m_ModuleItem.m_nModulId = moduleId;
    m_ModuleItem.m_pModule = this;
}

void CKivExtensionModule::OnModuleActivation(int, bool) {}

// Refuses without touching the output text, so the caller's value survives.
bool CKivExtensionModule::GetData(int, CString&) { return false; }

bool CKivExtensionModule::ExportMaterials(bool) { return false; }

void CKivExtensionModule::OnProjectDataChanged(int) {}

int CKivExtensionModule::getIconIndex(enProType type)
{
    // Positions in the project tree's image list.
    switch (type) {
    case PRO_GEBAEUDE_ROOT: return 0;
    case PRO_GEBAEUDE: return 1;
    case PRO_BAUABSCHNITT: return 2;
    case PRO_GESCHOSS: return 3;
    case PRO_WOHNUNG: return 4;
    case PRO_RAUM: return 5;
    case PRO_KESSEL: return 6;
    case PRO_STRANG:
    case PRO_STRANG_TW:
    case PRO_STRANG_GAS:
    // All four strand types share one icon; types not listed fall to the default 10.
    case PRO_STRANG_AW: return 7;
    case PRO_VERTEILER: return 8;
    case PRO_HEIZKOERPER: return 9;
    default: return 10;
    }
}

int CKivExtensionModule::OnAction(CString, CString) { return -1; }
