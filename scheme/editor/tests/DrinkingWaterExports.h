#pragma once
// A drinking-water export object for the editor's tests: the project is
// titled "Muster"; it registers itself with the module service object under
// the drinking-water net while it lives.

#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"

class DrinkingWaterExports : public CZeqRnModuleExports {
public:
    DrinkingWaterExports() { CJozUiModule::GetImplPtr()->SetZeqModule(this, 0); }
    ~DrinkingWaterExports() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 0); }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out = "Muster"; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }
};
