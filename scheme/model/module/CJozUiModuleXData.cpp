// The module service object's operations on the extended data of drawn
// entities.
#include "scheme/model/module/CJozUiModule.h"

BOOL CJozUiModule::UpgradeRadiatorXData(AcDbObjectId, const CString&, const CString&) { return FALSE; }

BOOL CJozUiModule::UpdateSymbolXData(CSgFiler*, SG::tSymbol*, CWnd*) { return FALSE; }
