// The station writer: entity variables, label records and the heating net
// object's floor-heating record of a flat or fresh-water station.
#include "scheme/drawing/StationData.h"

#include "scheme/drawing/LabelRecordWriter.h"
#include "scheme/model/SgFHManifoldData.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/basekit/Node.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/netobjects/CJozNetHeating2.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr char16_t kHeatingRecord[] = u"TVK_HZ_BT";
constexpr char16_t kWaterRecord[] = u"TVK_TW_BT";

// One item of a record: a value read from the child node by its name, or
// without a name the constant (0.0 for reals, empty for texts).
struct Item {
    int code;
    const char16_t* name = nullptr;
    int constant = 0;
};

// Adds the items in the order given. A value missing from the node becomes 0, so the number and
// position of the items never change; codes other than 1040 and 1071 get an empty text.
void AddItems(RESBUFCLASS& r, const CNode& n, std::initializer_list<Item> items)
{
    for (const Item& item : items) {
        if (item.code == 1040) r.Add(1040, item.name ? n.GetDblValue(CString(item.name), 0.0) : 0.0);
        else if (item.code == 1071) r.Add(1071, item.name ? n.GetIntValue(CString(item.name), 0) : item.constant);
        else r.Add(item.code, CString());
    }
}

constexpr int R = 1040, I = 1071, H = 1005, T = 1000;

// The heating values, in the layout of the station type.
void HeatingRecord(RESBUFCLASS& r, const CNode& h, int type)
{
    // Readers find values by position, so items without a name hold places and must stay. After
    // the head, "t_RL" is item 6 for type 0 but item 22 in the longer layout below.
    LabelRecords::AddHead(r, kHeatingRecord, 1);
    AddItems(r, h, {{H}, {H}, {T}});
    if (type == 0) {
        AddItems(r, h, {{R, u"Q"}, {R, u"Volumen1"}, {R, u"t_RL"}, {R, u"t_VL"}, {I}, {R, u"auslTemp_K_VL"},
                        {R, u"auslTemp_K_RL"}, {R, u"kv-Wert_HZ_Prim"}, {R, u"kv-Wert_HZ_Sek"},
                        {I, u"bKvWert_HZ_Prim"}, {I, u"bKvWert_HZ_Sek"}, {R}, {R, u"dpMax_HZ_Prim"}});
        return;
    }
    AddItems(r, h, {{R, u"Q"}, {R}, {I}, {R}, {R}, {R}, {R, u"Volumen1"}, {R}, {R}, {I}, {I}, {I}, {H}, {T}, {T},
                    {R}, {R}, {R}, {R, u"t_RL"}, {R, u"t_VL"}, {I, u"bKvWert_HZ_Prim"}, {R, u"kv-Wert_HZ_Prim"}, {R}});
}

// The drinking-water values; one layout for both station types.
void WaterRecord(RESBUFCLASS& r, const CNode& t)
{
    LabelRecords::AddHead(r, kWaterRecord, 1);
    // The unnamed integers with constant 1 are written as 1 whatever the node holds.
    AddItems(r, t, {{H}, {R}, {R}, {R}, {R}, {R}, {R}, {I}, {T}, {R}, {R}, {R}, {I, nullptr, 1},
                    {R, u"kv-Wert_PWC"}, {R, u"dp(Oeffn)_PWC"}, {R}, {I, nullptr, 1}, {R, u"kv-Wert_PWH"},
                    {R, u"dp(Oeffn)_PWH"}, {I, nullptr, 1}, {R, u"kv-Wert_PWH-C"}, {I}, {I, nullptr, 1}, {R}, {R},
                    {R, u"PWH-Temperatur"}, {R, u"dp(Oeffn)_PWH-C"}});
}

void MakeVar(const char16_t* name, const CString& text, const AcDbObjectId& entity)
{
    // Without a variable store nothing is saved, and the caller is not told.
    if (g_pVarStore) g_pVarStore->make_set(CString(name), text, kVarSaveObject, entity);
}

// The pump data of a child's "PUMPEN" node.
const CNode* PumpsOf(const CNode& node, const char16_t* child)
{
    // Two levels down: the pumps lie in a "PUMPEN" node below the named child, and if either is
    // missing the result is null.
    const CNode* c = node.FindChild(CString(child));
    return c ? c->FindChild(CString(u"PUMPEN")) : nullptr;
}

} // namespace

CString WriteNodeText(const CNode& node)
{
    CString text;
    node.WriteToString(text);
    return text;
}

// Writes the data to the entity and then strips the node, which is therefore changed for the
// caller. Whatever needs the removed children, such as PassStationHeatingData, has to run before
// this.
void WriteStationData(CNode& node, const AcDbObjectId& entity)
{
    // A node without "StationType" counts as type 0; types other than 0 and 1 are left alone, node
    // included.
    const int type = node.GetIntValue(CString(u"StationType"), 0);
    if (type != 0 && type != 1) return;
    if (const CNode* wost = node.FindChild(CString(u"WOST"))) MakeVar(u"WOST_DATEN", WriteNodeText(*wost), entity);
    if (const CNode* pumps = PumpsOf(node, u"PUMPEN_HZ")) MakeVar(u"PUMPENDATEN_WOST_HZ", WriteNodeText(*pumps), entity);
    if (const CNode* pumps = PumpsOf(node, u"PUMPEN_Z")) MakeVar(u"PUMPENDATEN_WOST_Z", WriteNodeText(*pumps), entity);
    // Extended data can only be attached under a registered application name, so the record is
    // skipped when that name cannot be ensured.
    if (const CNode* heating = node.FindChild(CString(u"HzEed")); heating && LabelRecords::EnsureApplication(kHeatingRecord)) {
        RESBUFCLASS record;
        HeatingRecord(record, *heating, type);
        LabelRecords::SetOnEntity(entity, record.GetChain());
    }
    if (const CNode* water = node.FindChild(CString(u"TwEed")); water && LabelRecords::EnsureApplication(kWaterRecord)) {
        RESBUFCLASS record;
        WaterRecord(record, *water);
        LabelRecords::SetOnEntity(entity, record.GetChain());
    }
    // The rest of the node is what the station draws with.
    for (const char16_t* child : {u"WOST", u"PUMPEN_HZ", u"PUMPEN_Z", u"HzEed", u"TwEed", u"FbhEed", u"ProductData"})
        while (CNode* c = node.FindChild(CString(child))) node.RemoveChild(c);
    for (const char16_t* leaf : {u"BlockFile2D", u"BlockFile3D"})
        while (CLeaf* l = node.FindLeaf(CString(leaf))) node.RemoveLeaf(l);
    // Must come last: the variable is to hold only what remains after the removals.
    MakeVar(u"DrawStation", WriteNodeText(node), entity);
}

// Hands the floor-heating values to the heating net under the handle of the FBH entity, which must
// therefore already exist. Without the "FbhEed" child, the module or a heating net it does
// nothing.
void PassStationHeatingData(CNode& node, const AcDbObjectId& fbhEntity)
{
    const CNode* fbh = node.FindChild(CString(u"FbhEed"));
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    if (!fbh || !module || !module->NotifyJozModule(SG::eNetHeating, 1)) return;
    auto* heating = dynamic_cast<CJozNetHeating2*>(module->GetJozModule(SG::eNetHeating));
    if (!heating) return;
    SG::tFHManifoldData record;
    // Fields not set below are thus zero. This needs a plain record; a member with a constructor
    // of its own would be damaged.
    std::memset(&record, 0, sizeof record);
    record.HeatOutput = fbh->GetDblValue(CString(u"waermestrom"), 0.0);
    record.PressureLoss = fbh->GetDblValue(CString(u"druckverlust"), 0.0);
    record.Valid = 5; // a station's record; a manifold's holds 1
    record.WaterContent = fbh->GetDblValue(CString(u"volumen"), 0.0);
    record.CircuitCount = fbh->GetIntValue(CString(u"heizkreise"), 0);
    heating->SetStationHeatingData(ToHandle(fbhEntity), record);
}
