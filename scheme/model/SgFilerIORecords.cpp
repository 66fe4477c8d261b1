// Node trees of storeys, riser data and usage units.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"

#include "platform/basekit/NodeView.h"

#include <memory>

using namespace SgFilerIO::Values;

namespace SgFilerIO {

CNode* BuildStoreyNode(const SG::tStorey& storey)
{
    std::unique_ptr<CNode> node(BuildStoreyHead(storey));
    for (const SG::tStrang& strang : storey.Strangs) AddStrangNode(*node, strang);
    return node.release();
}

CNode* BuildStoreyHead(const SG::tStorey& storey)
{
    auto node = std::make_unique<CNode>(Name("Storey"));
    if (!storey.LayerKey.IsEmpty()) PutStr(*node, "LayerKey", storey.LayerKey);
    if (IsWritingWholeScheme()) {
        if (!storey.Name.IsEmpty()) PutStr(*node, "Name", storey.Name);
        if (storey.Height != 0) PutInt(*node, "Height", storey.Height);
    }
    if (storey.Bodenaufbau != 0) PutInt(*node, "Bodenaufbau", storey.Bodenaufbau);
    if (storey.Abhangdecke != 0) PutInt(*node, "Abhangdecke", storey.Abhangdecke);
    if (storey.Deckendicke != 200) PutInt(*node, "Deckendicke", storey.Deckendicke);
    return node.release();
}

void ReadStorey(const CNode& node, SG::tStorey& storey)
{
    ReadStoreyLeaves(node, storey);
    int index = 0;
    for (const CNode* child = node.FindChild(Name("Strang")); child && index < CSgFiler::MaxStrangs;
         child = node.FindChild(Name("Strang"), child))
        ReadStoreyChild(*child, storey, index);
}

void ReadStoreyLeaves(const CNode& node, SG::tStorey& storey)
{
    GetStr(node, "LayerKey", storey.LayerKey);
    GetInt(node, "Bodenaufbau", storey.Bodenaufbau);
    GetInt(node, "Abhangdecke", storey.Abhangdecke);
    GetInt(node, "Deckendicke", storey.Deckendicke);
}

namespace {
template <typename Node>
void ReadStoreyChildOf(const Node& child, SG::tStorey& storey, int& index)
{
    if (TextOf(child.GetName()) != TextOf(Name("Strang")) || index >= CSgFiler::MaxStrangs) return;
    if (index >= storey.Strangs.GetSize()) storey.Strangs.SetSize(index + 1);
    ReadStrangNode(child, storey.Strangs[index]);
    ++index;
}
} // namespace

void ReadStoreyChild(const CNode& child, SG::tStorey& storey, int& index) { ReadStoreyChildOf(child, storey, index); }
void ReadStoreyChild(const CNodeView& child, SG::tStorey& storey, int& index)
{
    ReadStoreyChildOf(child, storey, index);
}

CNode* BuildStrangDataNode(const SG::tStrangData& data, int netType)
{
    auto node = std::make_unique<CNode>(Name("StrangData"));
    const bool whole = IsWritingWholeScheme();
    if (whole && !data.Name.IsEmpty()) PutStr(*node, "Name", data.Name);
    AddSectionNode(*node, data.Section, Name("Section"));
    AddSectionNode(*node, data.Material, Name("Material"));
    AddSectionNode(*node, data.ManifoldSection, Name("ManifoldSection"));
    switch (netType) {
    case SG::eNetDrinkingWater:
        PutInt(*node, "MaxPipeType", data.TW.MaxPipeType);
        if (!data.TW.VentBlockName.IsEmpty()) PutStr(*node, "VentBlockName", data.TW.VentBlockName);
        if (data.TW.Valves[0] != 1 || data.TW.Valves[1] != 1 || data.TW.Valves[2] != 1)
            Writer(*node, "Valves") << data.TW.Valves[0] << data.TW.Valves[1] << data.TW.Valves[2];
        if (data.TW.OutletNr != -1) PutInt(*node, "OutletNr", data.TW.OutletNr);
        break;
    case SG::eNetWasteWater:
        if (data.AW.ServiceOpening != 0) PutInt(*node, "ServiceOpening", data.AW.ServiceOpening);
        break;
    case SG::eNetGas:
        if (data.Gas.CutoffValveType != 0) PutInt(*node, "CutoffValveType", data.Gas.CutoffValveType);
        break;
    case SG::eNetHeating:
        if (whole && data.HZ.VLTemp != 0.0) PutDbl(*node, "VLTemp", data.HZ.VLTemp);
        if (whole && data.HZ.RLTemp != 0.0) PutDbl(*node, "RLTemp", data.HZ.RLTemp);
        if (data.HZ.SingleMixed != 0) PutInt(*node, "SingleMixed", data.HZ.SingleMixed);
        if (data.HZ.ValveType != 3) PutInt(*node, "ValveType", data.HZ.ValveType);
        if (data.HZ.ControlValveType != 1) PutInt(*node, "ControlValveType", data.HZ.ControlValveType);
        if (data.HZ.PumpMedium != 1) PutInt(*node, "PumpMedium", data.HZ.PumpMedium);
        if (data.HZ.Filter != 0) PutInt(*node, "Filter", data.HZ.Filter);
        break;
    default: break;
    }
    return node.release();
}

void ReadStrangData(const CNode& node, SG::tStrangData& data, int netType)
{
    if (const CNode* c = node.FindChild(Name("Section"))) ReadSectionNode(*c, data.Section);
    if (const CNode* c = node.FindChild(Name("Material"))) ReadSectionNode(*c, data.Material);
    if (const CNode* c = node.FindChild(Name("ManifoldSection"))) ReadSectionNode(*c, data.ManifoldSection);
    switch (netType) {
    case SG::eNetDrinkingWater:
        if (!GetInt(node, "MaxPipeType", data.TW.MaxPipeType)) {
            CString keys;
            if (GetStr(node, "MediumKeys", keys)) {
                if (keys.Find(CString("TWZ")) >= 0) data.TW.MaxPipeType = 32;
                else if (keys.Find(CString("TWW")) >= 0) data.TW.MaxPipeType = 16;
                else if (keys.Find(CString("TWK")) >= 0) data.TW.MaxPipeType = 8;
                else data.TW.MaxPipeType = 0;
            }
        }
        GetStr(node, "VentBlockName", data.TW.VentBlockName);
        if (Reader r(node, "Valves"); r)
            for (int& v : data.TW.Valves) r.Int(v);
        GetInt(node, "OutletNr", data.TW.OutletNr);
        break;
    case SG::eNetWasteWater: GetInt(node, "ServiceOpening", data.AW.ServiceOpening); break;
    case SG::eNetGas: GetInt(node, "CutoffValveType", data.Gas.CutoffValveType); break;
    case SG::eNetHeating:
        GetInt(node, "SingleMixed", data.HZ.SingleMixed);
        GetInt(node, "ValveType", data.HZ.ValveType);
        GetInt(node, "ControlValveType", data.HZ.ControlValveType);
        GetInt(node, "PumpMedium", data.HZ.PumpMedium);
        GetInt(node, "Filter", data.HZ.Filter);
        break;
    default: break;
    }
}

CNode* BuildUsageUnitsNode(const CSgFiler& filer)
{
    if (filer.UsageUnits.IsEmpty()) return nullptr;
    auto node = std::make_unique<CNode>(CString("UsageUnits"));
    for (const SG::tUsageUnit& unit : filer.UsageUnits) Writer(*node, "UsageUnit") << unit.Id << unit.Name;
    return node.release();
}

void ReadUsageUnitsFrom(const CNode& node, CSgFiler& filer)
{
    filer.UsageUnits.RemoveAll();
    if (node.GetName() != "UsageUnits") {
        for (const CNode* c = node.FindChild(Name("ConsumUnit")); c; c = node.FindChild(Name("ConsumUnit"), c)) {
            SG::tUsageUnit unit;
            if (GetInt(*c, "Id", unit.Id)) filer.UsageUnits.Add(unit);
        }
    }
    for (const CLeaf* leaf = node.FindLeaf(Name("UsageUnit")); leaf; leaf = node.FindLeaf(Name("UsageUnit"), leaf)) {
        Reader r(leaf);
        SG::tUsageUnit unit;
        if (!r.Int(unit.Id)) continue;
        r.Str(unit.Name);
        filer.UsageUnits.Add(unit);
    }
}

} // namespace SgFilerIO
