// Node tree of the scheme settings.
#include "scheme/model/SgEnums.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"

#include <memory>

using namespace SgFilerIO::Values;

namespace SgFilerIO {
namespace {

// A child `name` holding the text read as a node tree, when it is one.
void AddTreeTextChild(CNode& parent, const CString& name, const CString& text)
{
    // Empty text adds nothing. Other text is parsed into a detached tree before the child is
    // created, so text that is no node tree leaves no empty child behind.
    if (text.IsEmpty()) return;
    auto tree = std::make_unique<CNode>();
    if (!TreeItems::ReadFromString(text, *tree)) return;
    Adopt(*parent.AddChild(name), std::move(tree));
}

// Reverse of AddTreeTextChild: the stored tree is the first child of the holder and is written
// back as text. Without a holder, or with an empty one, `text` keeps its value.
void ReadTreeTextChild(const CNode& parent, const CString& name, CString& text)
{
    const CNode* holder = parent.FindChild(name);
    if (!holder || !holder->GetFirstChild()) return;
    holder->GetFirstChild()->WriteToString(text, false, false, false, 0, Separator);
}

} // namespace

CNode* BuildSettingsNode(const SG::tSchemeSettings& s, int netType)
{
    // Most leaves are compared with a freshly constructed record. Changing a default in
    // tSchemeSettings therefore also changes what existing nodes without that leaf mean when they
    // are read.
    const SG::tSchemeSettings d; // the defaults
    auto node = std::make_unique<CNode>(CString("Settings"));
    CNode& n = *node;
    if (s.ActualStrangInd != d.ActualStrangInd) PutInt(n, "ActualStrangInd"_n, s.ActualStrangInd);
    if (s.StrangConnMode != d.StrangConnMode) PutInt(n, "StrangConnMode"_n, s.StrangConnMode);
    if (s.MatIndStarr != d.MatIndStarr) PutInt(n, "MatIndStarr"_n, s.MatIndStarr);
    if (s.MatIndFlex != d.MatIndFlex) PutInt(n, "MatIndFlex"_n, s.MatIndFlex);
    if (s.MaterialList != d.MaterialList) PutStr(n, "MaterialList"_n, s.MaterialList);
    if (s.DeactivatedList != d.DeactivatedList) PutStr(n, "DeactivatedList"_n, s.DeactivatedList);
    // Written without comparison, as is "StrangLabel" below, so reading restores the value even
    // into a record that holds a different one.
    PutDbl(n, "SymbolDist"_n, s.SymbolDist);
    if (s.LabelTextHeight != d.LabelTextHeight) PutDbl(n, "LabelTextHeight"_n, s.LabelTextHeight);
    if (s.LabelFloorHeight != d.LabelFloorHeight) PutDbl(n, "LabelFloorHeight"_n, s.LabelFloorHeight);
    if (s.DrawSheetFormat != d.DrawSheetFormat) PutInt(n, "DrawSheetFormat"_n, s.DrawSheetFormat);
    if (s.DrawSymbolLabels != d.DrawSymbolLabels) PutInt(n, "DrawSymbolLabels"_n, s.DrawSymbolLabels);
    if (s.ConnectToSupplyChain != d.ConnectToSupplyChain) PutInt(n, "ConnectToSupplyChain"_n, s.ConnectToSupplyChain);
    if (!s.ModuleConfig.IsEmpty()) PutStr(n, "ModuleConfig"_n, s.ModuleConfig);
    // The manufacturer goes out only together with an id; without "CatId" it is not stored, even
    // when it is set.
    if (!s.CatId.IsEmpty()) {
        PutStr(n, "CatId"_n, s.CatId);
        PutStr(n, "CatManufacturer"_n, s.CatManufacturer);
    }
    // A negative index means no page and has no leaf.
    if (s.PageInd >= 0) PutInt(n, "PageInd"_n, s.PageInd);
    AddSectionNode(n, s.StrangMaterial, "StrangMaterial"_n);
    AddSectionNode(n, s.KellerMaterial, "KellerMaterial"_n);
    PutStr(n, "StrangLabel"_n, s.StrangLabel);
    // The counter alone is enough to write the node: an empty list with LastArmaturesId 4 gives a
    // node holding just that leaf, so the number survives and the reader still empties its list.
    if (!s.GlobalArmatures.IsEmpty() || s.LastArmaturesId >= 1) {
        CNode* armatures = n.AddChild("GlobalArmatures"_n);
        for (const CString& text : s.GlobalArmatures) {
            auto tree = std::make_unique<CNode>();
            // Text that does not parse is left out. The reader collects only children named
            // "Armature", so the root of each text needs that name to come back.
            if (TreeItems::ReadFromString(text, *tree)) Adopt(*armatures, std::move(tree));
        }
        PutInt(*armatures, "LastArmaturesId"_n, s.LastArmaturesId);
    }
    // Only the part of the settings that belongs to `netType` is written; the other parts are left
    // out even when they differ from the defaults.
    switch (netType) {
    case SG::eNetDrinkingWater:
        if (s.TW.TraceDistTW != d.TW.TraceDistTW) PutInt(n, "TraceDistTW"_n, s.TW.TraceDistTW);
        if (s.TW.LoopConnection != d.TW.LoopConnection) PutInt(n, "LoopConnection"_n, s.TW.LoopConnection);
        if (s.TW.Einbauart != d.TW.Einbauart) PutStr(n, "Einbauart"_n, s.TW.Einbauart);
        if (s.TW.StrangCircValveType != d.TW.StrangCircValveType)
            PutInt(n, "StrangCircValveType"_n, s.TW.StrangCircValveType);
        if (s.TW.StoreyCircValveType != d.TW.StoreyCircValveType)
            PutInt(n, "StoreyCircValveType"_n, s.TW.StoreyCircValveType);
        // For drinking water "STRV" is a child node holding a tree, while for heating the same
        // name is a plain text leaf. Reader and writer must therefore agree on the net type.
        AddTreeTextChild(n, "STRV"_n, s.TW.STRV);
        AddTreeTextChild(n, "TSTRV"_n, s.TW.TSTRV);
        break;
    case SG::eNetHeating:
        if (s.HZ.HorTraceDist != d.HZ.HorTraceDist) PutInt(n, "HorTraceDist"_n, s.HZ.HorTraceDist);
        if (s.HZ.STRV != d.HZ.STRV) PutStr(n, "STRV"_n, s.HZ.STRV);
        if (s.HZ.STRVSettings != d.HZ.STRVSettings) PutStr(n, "STRVSettings"_n, s.HZ.STRVSettings);
        break;
    case SG::eNetWasteWater:
        if (s.AW.SewerBranch != d.AW.SewerBranch) PutInt(n, "SewerBranch"_n, s.AW.SewerBranch);
        if (s.AW.SewerConnPos != d.AW.SewerConnPos) PutInt(n, "SewerConnPos"_n, s.AW.SewerConnPos);
        break;
    default: break;
    }
    return node.release();
}

// Reads over the record it is given, so settings missing from the node keep their present values;
// pass a fresh record to get defaults for them.
void ReadSettings(const CNode& n, SG::tSchemeSettings& s, int netType)
{
    GetInt(n, "ActualStrangInd"_n, s.ActualStrangInd);
    GetInt(n, "StrangConnMode"_n, s.StrangConnMode);
    // Both indices are provisional: if the material list is still empty after its own leaf has
    // been read, they are set to -1 whatever the node held.
    GetInt(n, "MatIndStarr"_n, s.MatIndStarr);
    GetInt(n, "MatIndFlex"_n, s.MatIndFlex);
    GetStr(n, "MaterialList"_n, s.MaterialList);
    GetStr(n, "DeactivatedList"_n, s.DeactivatedList);
    // Material indices mean nothing without the list they index.
    if (s.MaterialList.IsEmpty()) s.MatIndStarr = s.MatIndFlex = -1;
    GetDbl(n, "SymbolDist"_n, s.SymbolDist);
    GetDbl(n, "LabelTextHeight"_n, s.LabelTextHeight);
    GetDbl(n, "LabelFloorHeight"_n, s.LabelFloorHeight);
    GetInt(n, "DrawSheetFormat"_n, s.DrawSheetFormat);
    // Read before "DrawSymbolLabels", so that the present name wins when a node holds both.
    if (netType == SG::eNetHeating) GetInt(n, "LabelRadiators"_n, s.DrawSymbolLabels); // the old name
    GetInt(n, "DrawSymbolLabels"_n, s.DrawSymbolLabels);
    GetInt(n, "ConnectToSupplyChain"_n, s.ConnectToSupplyChain);
    GetStr(n, "ModuleConfig"_n, s.ModuleConfig);
    GetStr(n, "CatId"_n, s.CatId);
    GetStr(n, "CatManufacturer"_n, s.CatManufacturer);
    GetInt(n, "PageInd"_n, s.PageInd);
    if (const CNode* c = n.FindChild("StrangMaterial"_n)) ReadSectionNode(*c, s.StrangMaterial);
    if (const CNode* c = n.FindChild("KellerMaterial"_n)) ReadSectionNode(*c, s.KellerMaterial);
    GetStr(n, "StrangLabel"_n, s.StrangLabel);
    // A node without this child leaves both the list and its counter untouched.
    if (const CNode* armatures = n.FindChild("GlobalArmatures"_n)) {
        // The node holds the whole list; reading it again must not double it.
        s.GlobalArmatures.RemoveAll();
        for (const CNode* a = armatures->FindChild("Armature"_n); a;
             a = armatures->FindChild("Armature"_n, a)) {
            CString text;
            // Each armature is turned back into one text of its own, which BuildSettingsNode can
            // parse again.
            a->WriteToString(text, false, false, false, 0, Separator);
            s.GlobalArmatures.Add(text);
        }
        GetInt(*armatures, "LastArmaturesId"_n, s.LastArmaturesId);
    }
    switch (netType) {
    case SG::eNetDrinkingWater:
        GetInt(n, "TraceDistTW"_n, s.TW.TraceDistTW);
        GetInt(n, "LoopConnection"_n, s.TW.LoopConnection);
        GetStr(n, "Einbauart"_n, s.TW.Einbauart);
        GetInt(n, "StrangCircValveType"_n, s.TW.StrangCircValveType);
        GetInt(n, "StoreyCircValveType"_n, s.TW.StoreyCircValveType);
        // Must stay the counterpart of AddTreeTextChild, since the tree lies one level below the
        // child of this name.
        ReadTreeTextChild(n, "STRV"_n, s.TW.STRV);
        ReadTreeTextChild(n, "TSTRV"_n, s.TW.TSTRV);
        break;
    case SG::eNetHeating:
        GetInt(n, "HorTraceDist"_n, s.HZ.HorTraceDist);
        // Tabs become semicolons only when the leaf was read, so "a", tab, "b" arrives as "a;b",
        // while text already in the record is not altered.
        if (GetStr(n, "STRV"_n, s.HZ.STRV)) s.HZ.STRV.Replace(u'\t', u';');
        GetStr(n, "STRVSettings"_n, s.HZ.STRVSettings);
        break;
    case SG::eNetWasteWater:
        GetInt(n, "SewerBranch"_n, s.AW.SewerBranch);
        GetInt(n, "SewerConnPos"_n, s.AW.SewerConnPos);
        break;
    default: break;
    }
}

} // namespace SgFilerIO
