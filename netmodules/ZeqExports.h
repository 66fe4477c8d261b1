#pragma once
// The export objects the plug-ins register with the scheme module, one
// class per net. Each looks up its net object once, when it is made.

#include "scheme/model/module/CZeqNetGas.h"
#include "scheme/model/module/CZeqRnModuleExports.h"

#include <memory>

namespace NetModules {

// The project-tree questions every net answers alike.
void RefreshBuildingTree();
void SelectProjectElement(int pin);
CString& GetProjectTitle(CString& out);
CString& GetPrintLayoutFolder(CString& out);

template <class Base>
class CZeqExportsCommon : public Base {
public:
    void RefreshBuildingTree() override { NetModules::RefreshBuildingTree(); }
    void SelectProjectElement(int pin) override { NetModules::SelectProjectElement(pin); }
    CString& GetProjectTitle(CString& out) override { return NetModules::GetProjectTitle(out); }
    CString& GetPrintLayoutFolder(CString& out) override { return NetModules::GetPrintLayoutFolder(out); }
};

// The export object of the net type, its net object looked up; null for a
// net type no plug-in has.
std::unique_ptr<CZeqRnModuleExports> CreateExportObject(int netType);

} // namespace NetModules

class CZeqNetDrinkwater : public NetModules::CZeqExportsCommon<CZeqRnModuleExports> {
public:
    CZeqNetDrinkwater();
};

class CZeqNetWastewater : public NetModules::CZeqExportsCommon<CZeqRnModuleExports> {
public:
    CZeqNetWastewater();
};

class CZeqNetGasImpl : public NetModules::CZeqExportsCommon<CZeqNetGas> {
public:
    CZeqNetGasImpl();
    // The project's altitude above sea level, truncated to whole metres;
    // 0, NaN and values outside the int range leave it unchanged.
    void SetAltitude(double metres) override;
};
