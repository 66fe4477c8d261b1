#include "netmodules/CElexGebaeude.h"

#include "netmodules/NetModuleState.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementTypes.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"

#include <memory>

using namespace NetModules;

IMPLEMENT_DYNAMIC(CElexGebaeude, CProElex)

CElexGebaeude::CElexGebaeude() : CProElex(ModuleKey(), CurrentNet().moduleId)
{
    // A building read from a file starts the module's scheme data afresh:
    // a file without this module's node must not show (and save) what the
    // previous project left; a node read next fills it.
    if (CProjekt* prj = kivPrj(); prj && prj->isLoading()) SchemeDocument().New(CurrentNet().netType);
}

bool CElexGebaeude::setProNode(CProNodeBase* node)
{
    std::unique_ptr<CProNodeBase> own(node);
    if (!node) return false;
    CSgFiler& scheme = SchemeDocument();
    const int netType = CurrentNet().netType;
    // The node is the whole of this project's scheme data: what it lacks
    // takes the net's defaults, never what the previous project left.
    scheme.New(netType);
    const CLeaf* version = node->findAttr("Version");
    scheme.ReadVersion(version ? version->GetValue() : CString("1"));
    if (const CProNodeBase* settings = node->findChild("Settings"))
        SgFilerIO::ReadSettingsNode(settings, scheme.Settings, netType);
    if (IsDrinkingWater()) {
        if (const CProNodeBase* units = node->findChild("UsageUnits"))
            SgFilerIO::ReadUsageUnits(units, scheme);
        else if (scheme.FileVersion <= 2)
            SgFilerIO::ReadUsageUnits(node, scheme); // written before the units had a node of their own
    }
    return true;
}

CProNodeBase* CElexGebaeude::CreateProNode()
{
    const CSgFiler& scheme = SchemeDocument();
    auto node = std::make_unique<CProNodeBase>(ModuleKey());
    node->AddAttr("Version", CString::Formatted("%i", scheme.Version));
    SgFilerIO::AddSettingsNode(node.get(), scheme.Settings, CurrentNet().netType);
    if (IsDrinkingWater()) SgFilerIO::AddUsageUnits(node.get(), scheme);
    return node.release();
}

bool CElexGebaeude::getIntProp(int id, int& out)
{
    if (!IsHeating()) return CProElex::getIntProp(id, out);
    auto* net = dynamic_cast<CJozNetHeating2*>(NetObject());
    CSgFiler& scheme = SchemeDocument();
    if (id == PropEditSettings) {
        if (net) {
            out = net->EditSettings(scheme.Settings.GlobalArmatures);
            if (out) scheme.SetModified(1);
        }
        return true;
    }
    if (id == PropEditValve || id == PropEditReturnFitting) {
        // The view reads the answer whatever happens; it must not see a leftover.
        out = 0;
        CProElement* element = kivGetCurrentPinel();
        if (!net || !element || element->GetType() != PRO_HEIZKOERPER) return true;
        CString value = element->GetStrProp(id);
        out = net->EditArmature(value, id == PropEditValve ? ArmatureValve : ArmatureReturnFitting);
        if (out) {
            element->SetStrProp(id, value);
            scheme.SetModified(1);
        }
        return true;
    }
    return false;
}

bool CElexGebaeude::phaseCalculate(int phase)
{
    CProjekt* prj = kivPrj();
    if (prj && !prj->isLoading() && phase == 3) ReportCalculationMessages();
    return CProElex::phaseCalculate(phase);
}
