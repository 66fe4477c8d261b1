/*
 * Implements the project questions the export objects answer for the scheme module, and creates
 * the export object of a net type. The constructors fetch the net object through the selected row,
 * so the row must be set before CreateExportObject runs. Without an open project the title is
 * empty and an altitude is dropped.
 */
#include "netmodules/ZeqExports.h"

#include "netmodules/CZeqNetHeatingImpl.h"
#include "netmodules/NetModuleState.h"
#include "platform/basekit/CFilePath.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePageHelper.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/KivTreeHooks.h"
#include "scheme/model/SgEnums.h"

#include <cmath>
#include <limits>

namespace NetModules {

void RefreshBuildingTree() { kivCheckTreeItem(kivCurGeb()); }

void SelectProjectElement(int pin)
{
    const CAusgabePageHelper step(CurrentNet().moduleId, pin);
    kivSelectProElement(step);
}

CString& GetProjectTitle(CString& out)
{
    CProjekt* prj = kivPrj();
    out = prj ? prj->GetTitle() : CString();
    return out;
}

// The returned reference is the caller's own string, so nothing here has to outlive the call.
CString& GetPrintLayoutFolder(CString& out)
{
    CProjekt* prj = kivPrj();
    CFilePath path(prj ? prj->Konfig().strDruckLayoutPfad : CString());
    // A path that is not absolute gets the user's PrintLayouts folder as its directory.
    if (!path.IsAbsolute()) path.SetDirPath(kivGetUserStandardsPath() + "PrintLayouts\\");
    out = path.GetPath();
    return out;
}

std::unique_ptr<CZeqRnModuleExports> CreateExportObject(int netType)
{
    switch (netType) {
    case SG::eNetHeating: return std::make_unique<CZeqNetHeatingImpl>();
    case SG::eNetDrinkingWater: return std::make_unique<CZeqNetDrinkwater>();
    case SG::eNetGas: return std::make_unique<CZeqNetGasImpl>();
    case SG::eNetWasteWater: return std::make_unique<CZeqNetWastewater>();
    default: return nullptr;
    }
}

} // namespace NetModules

CZeqNetDrinkwater::CZeqNetDrinkwater() { m_pJozModule = NetModules::LookUpNetObject(); }

CZeqNetWastewater::CZeqNetWastewater() { m_pJozModule = NetModules::LookUpNetObject(); }

CZeqNetGasImpl::CZeqNetGasImpl() { m_pJozModule = NetModules::LookUpNetObject(); }

// The cast drops the fraction: 123.9 is stored as 123 and -3.7 as -3.
void CZeqNetGasImpl::SetAltitude(double metres)
{
    CProjekt* prj = kivPrj();
    CAllgProdaten* data = prj ? prj->getAllgProdaten() : nullptr;
    // NaN needs its own test because the range comparisons below are false for it, and casting it
    // to int is undefined.
    if (!data || metres == 0.0 || std::isnan(metres)) return;
    // Truncation must fit an int; anything beyond is no altitude.
    if (metres <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0 ||
        metres >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0)
        return;
    data->setHoeheNN(static_cast<int>(metres));
}
