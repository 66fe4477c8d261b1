// Node trees of storeys, riser data and usage units.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"

#include "platform/basekit/NodeView.h"

#include <memory>

using namespace SgFilerIO::Values;

namespace SgFilerIO {

CNode* BuildStoreyNode(const SG::tStorey& storey, const tWriteOptions& options)
{
    std::unique_ptr<CNode> node(BuildStoreyHead(storey, options));
    // Risers go out in array order, and ReadStoreyChildOf puts them back by counting, so this
    // order is what identifies them.
    for (const SG::tStrang& strang : storey.Strangs) AddStrangNode(*node, strang, options);
    return node.release();
}

CNode* BuildStoreyHead(const SG::tStorey& storey, const tWriteOptions& options)
{
    auto node = std::make_unique<CNode>("Storey"_n);
    if (!storey.LayerKey.IsEmpty()) PutStr(*node, "LayerKey"_n, storey.LayerKey);
    if (options.WholeScheme) {
        if (!storey.Name.IsEmpty()) PutStr(*node, "Name"_n, storey.Name);
        if (storey.Height != 0) PutInt(*node, "Height"_n, storey.Height);
    }
    if (storey.Bodenaufbau != 0) PutInt(*node, "Bodenaufbau"_n, storey.Bodenaufbau);
    if (storey.Abhangdecke != 0) PutInt(*node, "Abhangdecke"_n, storey.Abhangdecke);
    // 200 is left out as the default. A reader then keeps the record's own value: a storey that
    // already holds 250 stays at 250, so defaults come back only when reading into a fresh record.
    if (storey.Deckendicke != 200) PutInt(*node, "Deckendicke"_n, storey.Deckendicke);
    return node.release();
}

// On false the leaves and the risers before the failing one have already been changed in `storey`.
bool ReadStorey(const CNode& node, SG::tStorey& storey)
{
    ReadStoreyLeaves(node, storey);
    int index = 0;
    for (const CNode* child = node.FindChild("Strang"_n); child; child = node.FindChild("Strang"_n, child))
        if (!ReadStoreyChild(*child, storey, index)) return false;
    return true;
}

void ReadStoreyLeaves(const CNode& node, SG::tStorey& storey)
{
    GetStr(node, "LayerKey"_n, storey.LayerKey);
    GetInt(node, "Bodenaufbau"_n, storey.Bodenaufbau);
    GetInt(node, "Abhangdecke"_n, storey.Abhangdecke);
    GetInt(node, "Deckendicke"_n, storey.Deckendicke);
}

namespace {
// One body for both node kinds, so that a storey read from a tree and one read child by child
// follow the same rules.
template <typename Node>
bool ReadStoreyChildOf(const Node& child, SG::tStorey& storey, int& index)
{
    // A child of another name counts as success and does not advance `index`, so a caller may pass
    // every child of a storey.
    if (TextOf(child.GetName()) != TextOf("Strang"_n)) return true;
    // Tested before the array grows, so a node with too many risers cannot enlarge it past
    // MaxStrangs.
    if (index >= CSgFiler::MaxStrangs) return false;
    // Grows by one at a time; a riser that already exists is read over in place and keeps the
    // fields whose leaves are missing.
    if (index >= storey.Strangs.GetSize()) storey.Strangs.SetSize(index + 1);
    if (!ReadStrangNode(child, storey.Strangs[index])) return false;
    // Advances only after a complete read, so `index` is the number of risers read and the slot of
    // the next one.
    ++index;
    return true;
}
} // namespace

bool ReadStoreyChild(const CNode& child, SG::tStorey& storey, int& index)
{
    return ReadStoreyChildOf(child, storey, index);
}
bool ReadStoreyChild(const CNodeView& child, SG::tStorey& storey, int& index)
{
    return ReadStoreyChildOf(child, storey, index);
}

// The three sections are written for any net type; the switch then adds the leaves of the one part
// of the record that belongs to `netType`. An unlisted net type gets no more than the common
// pieces.
CNode* BuildStrangDataNode(const SG::tStrangData& data, int netType, const tWriteOptions& options)
{
    auto node = std::make_unique<CNode>("StrangData"_n);
    const bool whole = options.WholeScheme;
    if (whole && !data.Name.IsEmpty()) PutStr(*node, "Name"_n, data.Name);
    AddSectionNode(*node, data.Section, "Section"_n);
    AddSectionNode(*node, data.Material, "Material"_n);
    AddSectionNode(*node, data.ManifoldSection, "ManifoldSection"_n);
    switch (netType) {
    case SG::eNetDrinkingWater:
        // Written even at its default, because a missing leaf makes ReadStrangData look for
        // "MediumKeys" instead.
        PutInt(*node, "MaxPipeType"_n, data.TW.MaxPipeType);
        if (!data.TW.VentBlockName.IsEmpty()) PutStr(*node, "VentBlockName"_n, data.TW.VentBlockName);
        // The three values share one leaf and go out together: 1, 0, 1 writes all three, while 1,
        // 1, 1 writes no leaf.
        if (data.TW.Valves[0] != 1 || data.TW.Valves[1] != 1 || data.TW.Valves[2] != 1)
            Writer(*node, "Valves"_n) << data.TW.Valves[0] << data.TW.Valves[1] << data.TW.Valves[2];
        if (data.TW.OutletNr != -1) PutInt(*node, "OutletNr"_n, data.TW.OutletNr);
        break;
    case SG::eNetWasteWater:
        if (data.AW.ServiceOpening != 0) PutInt(*node, "ServiceOpening"_n, data.AW.ServiceOpening);
        break;
    case SG::eNetGas:
        if (data.Gas.CutoffValveType != 0) PutInt(*node, "CutoffValveType"_n, data.Gas.CutoffValveType);
        break;
    case SG::eNetHeating:
        if (whole && data.HZ.VLTemp != 0.0) PutDbl(*node, "VLTemp"_n, data.HZ.VLTemp);
        if (whole && data.HZ.RLTemp != 0.0) PutDbl(*node, "RLTemp"_n, data.HZ.RLTemp);
        if (data.HZ.SingleMixed != 0) PutInt(*node, "SingleMixed"_n, data.HZ.SingleMixed);
        if (data.HZ.ValveType != 3) PutInt(*node, "ValveType"_n, data.HZ.ValveType);
        if (data.HZ.ControlValveType != 1) PutInt(*node, "ControlValveType"_n, data.HZ.ControlValveType);
        if (data.HZ.PumpMedium != 1) PutInt(*node, "PumpMedium"_n, data.HZ.PumpMedium);
        if (data.HZ.Filter != 0) PutInt(*node, "Filter"_n, data.HZ.Filter);
        break;
    default: break;
    }
    return node.release();
}

// `netType` must be the one the node was written with, since it selects both the leaves looked up
// and the part of `data` that is filled.
void ReadStrangData(const CNode& node, SG::tStrangData& data, int netType)
{
    if (const CNode* c = node.FindChild("Section"_n)) ReadSectionNode(*c, data.Section);
    if (const CNode* c = node.FindChild("Material"_n)) ReadSectionNode(*c, data.Material);
    if (const CNode* c = node.FindChild("ManifoldSection"_n)) ReadSectionNode(*c, data.ManifoldSection);
    switch (netType) {
    case SG::eNetDrinkingWater:
        // Without the number, it is derived from the list of medium keys. The tests run from the
        // highest value down, so a list with both "TWK" and "TWW" gives 16, and one with none of
        // the three gives 0. With neither leaf the field stays unchanged.
        if (!GetInt(node, "MaxPipeType"_n, data.TW.MaxPipeType)) {
            CString keys;
            if (GetStr(node, "MediumKeys"_n, keys)) {
                if (keys.Find(CString("TWZ")) >= 0) data.TW.MaxPipeType = 32;
                else if (keys.Find(CString("TWW")) >= 0) data.TW.MaxPipeType = 16;
                else if (keys.Find(CString("TWK")) >= 0) data.TW.MaxPipeType = 8;
                else data.TW.MaxPipeType = 0;
            }
        }
        GetStr(node, "VentBlockName"_n, data.TW.VentBlockName);
        if (Reader r(node, "Valves"_n); r)
            for (int& v : data.TW.Valves) r.Int(v);
        GetInt(node, "OutletNr"_n, data.TW.OutletNr);
        break;
    case SG::eNetWasteWater: GetInt(node, "ServiceOpening"_n, data.AW.ServiceOpening); break;
    case SG::eNetGas: GetInt(node, "CutoffValveType"_n, data.Gas.CutoffValveType); break;
    case SG::eNetHeating:
        GetInt(node, "SingleMixed"_n, data.HZ.SingleMixed);
        GetInt(node, "ValveType"_n, data.HZ.ValveType);
        GetInt(node, "ControlValveType"_n, data.HZ.ControlValveType);
        GetInt(node, "PumpMedium"_n, data.HZ.PumpMedium);
        GetInt(node, "Filter"_n, data.HZ.Filter);
        break;
    default: break;
    }
}

// A null answer means no units, not a failure; otherwise the caller owns the node.
CNode* BuildUsageUnitsNode(const CSgFiler& filer)
{
    if (filer.UsageUnits.IsEmpty()) return nullptr;
    auto node = std::make_unique<CNode>(CString("UsageUnits"));
    // Each unit is one leaf of the same name, with the id before the name as ReadUsageUnitsFrom
    // expects.
    for (const SG::tUsageUnit& unit : filer.UsageUnits) Writer(*node, "UsageUnit"_n) << unit.Id << unit.Name;
    return node.release();
}

void ReadUsageUnitsFrom(const CNode& node, CSgFiler& filer)
{
    // The list is replaced, not extended, so a node without units leaves it empty.
    filer.UsageUnits.RemoveAll();
    // In the old form each unit is a child node of which only the id is read, and a child without
    // a readable id is dropped. The leaf loop below runs for both forms.
    if (node.GetName() != "UsageUnits") {
        for (const CNode* c = node.FindChild("ConsumUnit"_n); c; c = node.FindChild("ConsumUnit"_n, c)) {
            SG::tUsageUnit unit;
            if (GetInt(*c, "Id"_n, unit.Id)) filer.UsageUnits.Add(unit);
        }
    }
    for (const CLeaf* leaf = node.FindLeaf("UsageUnit"_n); leaf; leaf = node.FindLeaf("UsageUnit"_n, leaf)) {
        Reader r(leaf);
        SG::tUsageUnit unit;
        // The id is required, so a leaf without one is skipped; the answer for the name is not
        // tested, so a unit is kept without it.
        if (!r.Int(unit.Id)) continue;
        r.Str(unit.Name);
        filer.UsageUnits.Add(unit);
    }
}

} // namespace SgFilerIO
