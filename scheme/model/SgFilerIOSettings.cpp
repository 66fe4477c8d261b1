// Node tree of the scheme settings.
#include "scheme/model/SgEnums.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"

#include <memory>

using namespace SgFilerIO::Values;

namespace SgFilerIO {
namespace {

// A child `name` holding the text read as a node tree, when it is one.
void AddTreeTextChild(CNode& parent, const char* name, const CString& text)
{
    if (text.IsEmpty()) return;
    auto tree = std::make_unique<CNode>();
    if (!TreeItems::ReadFromString(text, *tree)) return;
    Adopt(*parent.AddChild(CString(name)), std::move(tree));
}

void ReadTreeTextChild(const CNode& parent, const char* name, CString& text)
{
    const CNode* holder = parent.FindChild(Name(name));
    if (!holder || !holder->GetFirstChild()) return;
    holder->GetFirstChild()->WriteToString(text, false, false, false, 0, Separator);
}

} // namespace

CNode* BuildSettingsNode(const SG::tSchemeSettings& s, int netType)
{
    const SG::tSchemeSettings d; // the defaults
    auto node = std::make_unique<CNode>(CString("Settings"));
    CNode& n = *node;
    if (s.ActualStrangInd != d.ActualStrangInd) PutInt(n, "ActualStrangInd", s.ActualStrangInd);
    if (s.StrangConnMode != d.StrangConnMode) PutInt(n, "StrangConnMode", s.StrangConnMode);
    if (s.MatIndStarr != d.MatIndStarr) PutInt(n, "MatIndStarr", s.MatIndStarr);
    if (s.MatIndFlex != d.MatIndFlex) PutInt(n, "MatIndFlex", s.MatIndFlex);
    if (s.MaterialList != d.MaterialList) PutStr(n, "MaterialList", s.MaterialList);
    if (s.DeactivatedList != d.DeactivatedList) PutStr(n, "DeactivatedList", s.DeactivatedList);
    PutDbl(n, "SymbolDist", s.SymbolDist);
    if (s.LabelTextHeight != d.LabelTextHeight) PutDbl(n, "LabelTextHeight", s.LabelTextHeight);
    if (s.LabelFloorHeight != d.LabelFloorHeight) PutDbl(n, "LabelFloorHeight", s.LabelFloorHeight);
    if (s.DrawSheetFormat != d.DrawSheetFormat) PutInt(n, "DrawSheetFormat", s.DrawSheetFormat);
    if (s.DrawSymbolLabels != d.DrawSymbolLabels) PutInt(n, "DrawSymbolLabels", s.DrawSymbolLabels);
    if (s.ConnectToSupplyChain != d.ConnectToSupplyChain) PutInt(n, "ConnectToSupplyChain", s.ConnectToSupplyChain);
    if (!s.ModuleConfig.IsEmpty()) PutStr(n, "ModuleConfig", s.ModuleConfig);
    if (!s.CatId.IsEmpty()) {
        PutStr(n, "CatId", s.CatId);
        PutStr(n, "CatManufacturer", s.CatManufacturer);
    }
    if (s.PageInd >= 0) PutInt(n, "PageInd", s.PageInd);
    AddSectionNode(n, s.StrangMaterial, Name("StrangMaterial"));
    AddSectionNode(n, s.KellerMaterial, Name("KellerMaterial"));
    PutStr(n, "StrangLabel", s.StrangLabel);
    if (!s.GlobalArmatures.IsEmpty() || s.LastArmaturesId >= 1) {
        CNode* armatures = n.AddChild(Name("GlobalArmatures"));
        for (const CString& text : s.GlobalArmatures) {
            auto tree = std::make_unique<CNode>();
            if (TreeItems::ReadFromString(text, *tree)) Adopt(*armatures, std::move(tree));
        }
        PutInt(*armatures, "LastArmaturesId", s.LastArmaturesId);
    }
    switch (netType) {
    case SG::eNetDrinkingWater:
        if (s.TW.TraceDistTW != d.TW.TraceDistTW) PutInt(n, "TraceDistTW", s.TW.TraceDistTW);
        if (s.TW.LoopConnection != d.TW.LoopConnection) PutInt(n, "LoopConnection", s.TW.LoopConnection);
        if (s.TW.Einbauart != d.TW.Einbauart) PutStr(n, "Einbauart", s.TW.Einbauart);
        if (s.TW.StrangCircValveType != d.TW.StrangCircValveType)
            PutInt(n, "StrangCircValveType", s.TW.StrangCircValveType);
        if (s.TW.StoreyCircValveType != d.TW.StoreyCircValveType)
            PutInt(n, "StoreyCircValveType", s.TW.StoreyCircValveType);
        AddTreeTextChild(n, "STRV", s.TW.STRV);
        AddTreeTextChild(n, "TSTRV", s.TW.TSTRV);
        break;
    case SG::eNetHeating:
        if (s.HZ.HorTraceDist != d.HZ.HorTraceDist) PutInt(n, "HorTraceDist", s.HZ.HorTraceDist);
        if (s.HZ.STRV != d.HZ.STRV) PutStr(n, "STRV", s.HZ.STRV);
        if (s.HZ.STRVSettings != d.HZ.STRVSettings) PutStr(n, "STRVSettings", s.HZ.STRVSettings);
        break;
    case SG::eNetWasteWater:
        if (s.AW.SewerBranch != d.AW.SewerBranch) PutInt(n, "SewerBranch", s.AW.SewerBranch);
        if (s.AW.SewerConnPos != d.AW.SewerConnPos) PutInt(n, "SewerConnPos", s.AW.SewerConnPos);
        break;
    default: break;
    }
    return node.release();
}

void ReadSettings(const CNode& n, SG::tSchemeSettings& s, int netType)
{
    GetInt(n, "ActualStrangInd", s.ActualStrangInd);
    GetInt(n, "StrangConnMode", s.StrangConnMode);
    GetInt(n, "MatIndStarr", s.MatIndStarr);
    GetInt(n, "MatIndFlex", s.MatIndFlex);
    GetStr(n, "MaterialList", s.MaterialList);
    GetStr(n, "DeactivatedList", s.DeactivatedList);
    // Material indices mean nothing without the list they index.
    if (s.MaterialList.IsEmpty()) s.MatIndStarr = s.MatIndFlex = -1;
    GetDbl(n, "SymbolDist", s.SymbolDist);
    GetDbl(n, "LabelTextHeight", s.LabelTextHeight);
    GetDbl(n, "LabelFloorHeight", s.LabelFloorHeight);
    GetInt(n, "DrawSheetFormat", s.DrawSheetFormat);
    if (netType == SG::eNetHeating) GetInt(n, "LabelRadiators", s.DrawSymbolLabels); // the old name
    GetInt(n, "DrawSymbolLabels", s.DrawSymbolLabels);
    GetInt(n, "ConnectToSupplyChain", s.ConnectToSupplyChain);
    GetStr(n, "ModuleConfig", s.ModuleConfig);
    GetStr(n, "CatId", s.CatId);
    GetStr(n, "CatManufacturer", s.CatManufacturer);
    GetInt(n, "PageInd", s.PageInd);
    if (const CNode* c = n.FindChild(Name("StrangMaterial"))) ReadSectionNode(*c, s.StrangMaterial);
    if (const CNode* c = n.FindChild(Name("KellerMaterial"))) ReadSectionNode(*c, s.KellerMaterial);
    GetStr(n, "StrangLabel", s.StrangLabel);
    if (const CNode* armatures = n.FindChild(Name("GlobalArmatures"))) {
        // The node holds the whole list; reading it again must not double it.
        s.GlobalArmatures.RemoveAll();
        for (const CNode* a = armatures->FindChild(Name("Armature")); a;
             a = armatures->FindChild(Name("Armature"), a)) {
            CString text;
            a->WriteToString(text, false, false, false, 0, Separator);
            s.GlobalArmatures.Add(text);
        }
        GetInt(*armatures, "LastArmaturesId", s.LastArmaturesId);
    }
    switch (netType) {
    case SG::eNetDrinkingWater:
        GetInt(n, "TraceDistTW", s.TW.TraceDistTW);
        GetInt(n, "LoopConnection", s.TW.LoopConnection);
        GetStr(n, "Einbauart", s.TW.Einbauart);
        GetInt(n, "StrangCircValveType", s.TW.StrangCircValveType);
        GetInt(n, "StoreyCircValveType", s.TW.StoreyCircValveType);
        ReadTreeTextChild(n, "STRV", s.TW.STRV);
        ReadTreeTextChild(n, "TSTRV", s.TW.TSTRV);
        break;
    case SG::eNetHeating:
        GetInt(n, "HorTraceDist", s.HZ.HorTraceDist);
        if (GetStr(n, "STRV", s.HZ.STRV)) s.HZ.STRV.Replace(u'\t', u';');
        GetStr(n, "STRVSettings", s.HZ.STRVSettings);
        break;
    case SG::eNetWasteWater:
        GetInt(n, "SewerBranch", s.AW.SewerBranch);
        GetInt(n, "SewerConnPos", s.AW.SewerConnPos);
        break;
    default: break;
    }
}

} // namespace SgFilerIO
