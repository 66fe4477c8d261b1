/*
 * Builds the label menu for one net type from a common core plus entries that depend on the net.
 * The order of the push_back calls is the menu order, and each key is what the scheme view later
 * passes on to choose the labels.
 */
#include "netmodules/win/LabelSetMenu.h"

#include "netmodules/NetModuleState.h"
#include "scheme/model/SgEnums.h"

namespace NetModules {
namespace {

// The translated words in the translated pattern ("%s + %s", "%s + %s x %s").
template <class... Words>
CString Joined(const char* pattern, Words... words)
{
    // Pattern and words are translated separately. The pattern, in translation too, must have as
    // many %s as words are passed.
    return CString::Formatted(NetTr(pattern), NetTr(words)...);
}

} // namespace

std::vector<tLabelSetItem> LabelSetItems(int netType)
{
    const bool heating = netType == SG::eNetHeating;
    const bool drinking = netType == SG::eNetDrinkingWater;
    const bool gas = netType == SG::eNetGas;
    const bool waste = netType == SG::eNetWasteWater;
    std::vector<tLabelSetItem> items;
    if (!heating && !drinking && !gas && !waste) return items;
    items.push_back({NoLabelKey, NetTr("ohne Beschriftung"), true});
    items.push_back({"TSDIM", Joined("%s + %s x %s", "Werkstoff", "Außendurchmesser", "Wandstärke")});
    items.push_back({"TSDIMLEN", Joined("%s + %s + %s", "TS-Nummer", "Nennweite", "Länge")});
    // Waste water has no flow word here, so it gets no TSDIMQ entry. Heating and gas end up with
    // five items; drinking water and waste water with seven each.
    const char* flow = heating ? "Massenstrom" : drinking ? "Spitzenvolumenstrom" : gas ? "Spitzenbelastung" : nullptr;
    if (flow) items.push_back({"TSDIMQ", Joined("%s + %s + %s", "TS-Nummer", "Nennweite", flow)});
    if (drinking || waste)
        items.push_back({"TSWDAL", Joined("%s + %s + %s + %s", "TS-Nummer", "Werkstoff", "Außendurchmesser", "Länge")});
    if (drinking)
        items.push_back({"TSWDAQ", Joined("%s + %s + %s + %s", "TS-Nummer", "Werkstoff",
                                          "Außendurchmesser", "Spitzenvolumenstrom")});
    if (waste) {
        items.push_back({"TSDUQtotGe", Joined("%s + %s + %s + %s", "TS-Nummer", "Summe DU", "Qtot", "Gefälle")});
        items.push_back({"LTYP", NetTr("Leitungstyp")});
    }
    items.push_back({"TDIM", NetTr("Nennweite")});
    return items;
}

} // namespace NetModules
