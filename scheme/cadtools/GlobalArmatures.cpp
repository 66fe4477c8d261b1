/*
 * Holds the armatures of the building read last in one module-wide record, filled by
 * ReadGlobalArmatures and passed on by ApplyGlobalArmatures. The record carries either a node or
 * two names. The node is borrowed, so the building must outlive the call that applies it.
 */
#include "scheme/cadtools/GlobalArmatures.h"

#include "scheme/model/module/CJozUiModule.h"

#include "platform/basekit/Node.h"
#include "platform/netobjects/CJozNetHeating2.h"

namespace {

// Module-wide: the set points into the building node it was read from and
// is used right after the read.
struct {
    const CNode* Set = nullptr;
    CString Valve;
    CString ReturnFitting;
} g_armatures;

} // namespace

bool ReadGlobalArmatures(const CNode* building)
{
    g_armatures.Set = nullptr;
    g_armatures.Valve.Empty();
    g_armatures.ReturnFitting.Empty();
    const CNode* design = building ? building->FindChild(CString(u"HKAUSLEGUNG")) : nullptr;
    if (!design) return false;
    if (const CNode* set = design->FindChild(CString(u"GlobalArmatures"))) {
        g_armatures.Set = set;
        // A set without children answers false but stays stored, so the two names are not read and
        // ApplyGlobalArmatures still hands the set on.
        return set->GetChildCount() > 0;
    }
    g_armatures.Valve = design->GetStrValue(CString(u"hkVentil"));
    g_armatures.ReturnFitting = design->GetStrValue(CString(u"hkRlv"));
    return !g_armatures.Valve.IsEmpty() || !g_armatures.ReturnFitting.IsEmpty();
}

void ApplyGlobalArmatures()
{
    if (!g_armatures.Set && g_armatures.Valve.IsEmpty() && g_armatures.ReturnFitting.IsEmpty()) return;
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    auto* heating = module ? dynamic_cast<CJozNetHeating2*>(module->GetJozModule(1)) : nullptr;
    if (!heating) return;
    heating->ResetArmatureDefaults();
    if (g_armatures.Set) heating->SetGlobalArmatures(g_armatures.Set);
    else heating->SetValveNames(g_armatures.Valve, g_armatures.ReturnFitting);
}
