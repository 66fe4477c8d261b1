/*
 * Draws a radiator as a block reference and keeps its data readable afterwards. DrawRadiator
 * settles layer and colours, finds the block by its name or has it built, inserts it and passes
 * the record to StoreRadiatorData. LoadRadiatorRecord goes the other way and tries the extended
 * data before the heating net object. Reading can also write: an old index is resolved against one
 * list held in memory, and the text found goes back into the block. Loading the list, converting
 * the drawing and reading a text call one another, and the filled list is what ends that circle.
 */
#include "scheme/cadtools/RadiatorDrawing.h"

#include "scheme/cadtools/IsoConversion.h"
#include "scheme/cadtools/RadiatorGeometry.h"
#include "scheme/cadtools/SymbolClasses.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/RadiatorCatalogNames.h"
#include "scheme/model/module/RadiatorXData.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/XData.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/netobjects/CJozNetHeating2.h"

#include <memory>

namespace {

// One list serves the whole process and is created on first use. It is filled from the drawing's
// variable and emptied again once the conversion is through.
CStringArray& ManufacturerList()
{
    static CStringArray list;
    return list;
}

// The caller keeps `own` because the returned reference may point into it; it has to live as long
// as the reference is used.
TORVEKVARS& Vars(std::unique_ptr<TORVEKVARS>& own)
{
    if (g_pVarStore) return *g_pVarStore;
    own = std::make_unique<TORVEKVARS>();
    return *own;
}

// Null when there is no UI module, and possibly when module 1 can't be had, so callers test the
// result or pass it through dynamic_cast, which keeps a null.
CJozRnModuleExports* HeatingNet()
{
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    if (!module) return nullptr;
    module->NotifyJozModule(1, 1);
    return module->GetJozModule(1);
}

// Colour index 7 stands in when the medium can't be opened, so drawing goes on without the record.
int MediumColour(const char16_t* code)
{
    tvkMediumRecord record;
    if (record.open(tvkMedienManager::instance()->getAtDictkuerzel(CString(code)), AcDb::kForRead) != Acad::eOk)
        return 7;
    const int colour = record.getColorIndex();
    record.close();
    return colour;
}

// The handle of the 1005 group behind "TORVEK"; empty when none.
CString LinkedHandle(const resbuf* xdata)
{
    // Group 1001 starts the data of another application, so the flag is set anew at each one. A
    // 1005 handle behind a different application name is passed over.
    bool inTorvek = false;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype == 1001) inTorvek = rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(u"TORVEK") == 0;
        else if (inTorvek && rb->restype == 1005 && rb->resval.rstring) return CString(rb->resval.rstring);
    }
    return CString();
}

// The application name has to lead the chain, since extended data belongs to the 1001 group before
// it.
void RewritePartsListText(const AcDbObjectId& block, const CString& text)
{
    RESBUFCLASS chain;
    chain.Add(1001, RadiatorCatalogNames::PartsListName());
    chain.Add(1000, text);
    XData::SetXData(block, chain.GetChain());
}

} // namespace

// m_db is declared before m_saved and so is set first, which the second initialiser relies on.
// Without a working database the guard does nothing.
DbmodGuard::DbmodGuard(AcDbDatabase* db)
    : m_db(db ? db : acdbHostApplicationServices()->workingDatabase()), m_saved(m_db ? acdbGetDbmod(m_db) : 0)
{
}

DbmodGuard::~DbmodGuard()
{
    // The pointer is kept as it came, so the database must outlive the guard.
    if (m_db) acdbSetDbmod(m_db, m_saved);
}

const CStringArray& ConnectionSystemList() { return ManufacturerList(); }

void ClearConnectionSystemList()
{
    // List and drawing variable are emptied together; with the variable still filled, the next
    // read of a short text would load the list and start the conversion again.
    ManufacturerList().RemoveAll();
    std::unique_ptr<TORVEKVARS> own;
    Vars(own).make_set(CString(u"HERSTELLER_ANBINDESYSTEME"), CString(), kVarSaveDrawing);
}

void ConvertConnectionSystemEntries()
{
    if (ManufacturerList().IsEmpty()) return;
    AcDbObjectIdArray refs;
    CollectObjectsOfClass(refs, AcDbBlockReference::desc());
    for (int i = 0; i < refs.length(); ++i) {
        // Loading is done for its side effect: LoadRadiatorRecord writes a resolved index back as
        // text, and the parameters are dropped. FALSE keeps the net object out of it, as the
        // indexes sit in extended data.
        tRadiatorDrawParams params;
        LoadRadiatorRecord(params, refs[i], FALSE);
    }
    // Clearing must wait for the end of the loop, because each block looks its index up in this
    // list.
    ClearConnectionSystemList();
}

CStringArray LoadConnectionSystemList(bool force)
{
    CStringArray& list = ManufacturerList();
    // During a conversion the list is filled, so the nested calls from ReadConnectionSystemText
    // end here and don't start another one.
    if (!list.IsEmpty() && !force) return list;
    std::unique_ptr<TORVEKVARS> own;
    const CString value = Vars(own).getString(CString(u"HERSTELLER_ANBINDESYSTEME"), kVarSaveAsDeclared);
    CStringArray read;
    // An empty variable gives an empty result and leaves the list as it was, even when force is
    // set.
    if (value.IsEmpty()) return read;
    list.RemoveAll();
    int from = 0;
    for (;;) {
        const int bar = value.Find(u'|', from);
        // Empty parts are kept, because the position is the index: "X||Y" gives X at 0, an empty
        // text at 1 and Y at 2.
        list.Add(value.Mid(from, bar < 0 ? value.GetLength() - from : bar - from));
        if (bar < 0) break;
        from = bar + 1;
    }
    // The copy has to be made before the conversion, which clears the list.
    read.Copy(list);
    ConvertConnectionSystemEntries();
    return read;
}

int ReadConnectionSystemText(const resbuf* xdata, CString& out, bool* resolved)
{
    if (resolved) *resolved = false;
    const resbuf* rb = xdata;
    while (rb && rb->restype != 1001) rb = rb->rbnext;
    // When the first application is "TORVEK", its data is skipped and the text is looked for from
    // the next application on.
    if (rb && rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(u"TORVEK") == 0) {
        rb = rb->rbnext;
        while (rb && rb->restype != 1001) rb = rb->rbnext;
    }
    if (!rb) return 0;
    rb = rb->rbnext;
    while (rb && rb->restype != 1000) rb = rb->rbnext;
    if (!rb) return 0;
    const CString text(rb->resval.rstring ? rb->resval.rstring : u"");
    const int length = text.GetLength();
    // The length alone tells the two forms apart: one to three characters count as an index, an
    // empty or longer text is taken as it stands.
    if (length < 1 || length > 3) {
        out = text;
        return 1;
    }
    // An index into the manufacturer list of older drawings, resolved
    // against the list as read here (the conversion empties it).
    const CStringArray list = LoadConnectionSystemList(false);
    bool ok = false;
    const int index = text.ToQString().toInt(&ok);
    // A short text that is no number also answers 2, with `out` left as the caller passed it and
    // `resolved` false.
    if (!ok || index < 0) return 2;
    // With three entries, "2" gives the last one, while "3" gives an empty text and leaves
    // `resolved` false.
    out = index < list.GetSize() ? list[index] : CString();
    if (resolved) *resolved = index < list.GetSize();
    return 2;
}

int LoadRadiatorRecord(tRadiatorDrawParams& params, const AcDbObjectId& block, BOOL askNetObject)
{
    // These fields are reset before the first return, so a reused params object doesn't keep the
    // link or text of an earlier block.
    params.Inserted = block;
    params.ConnectionSystemText.Empty();
    params.Linked = AcDbObjectId::kNull;
    if (!IsRadiatorEntity(block)) return 0;
    resbuf* xdata = nullptr;
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, block, AcDb::kForRead) == Acad::eOk) {
            xdata = e->xData();
            // The entity is closed before its data is evaluated, since reading the text may
            // rewrite this block through its id. The chain from xData belongs to the caller and is
            // released on both paths below.
            e->close();
        }
    }
    SG::tRadiatorData record{};
    // The record is read into a local first, so a failed read leaves params.Record untouched.
    if (xdata && ReadRadiatorXDataRecord(xdata, record)) {
        params.Record = record;
        const CString linked = LinkedHandle(xdata);
        if (!linked.IsEmpty()) params.Linked = ToObjectId(linked);
        CString text;
        bool resolved = false;
        // Just a resolved index is replaced; otherwise the block keeps its old entry.
        if (ReadConnectionSystemText(xdata, text, &resolved) == 2 && resolved) RewritePartsListText(block, text);
        params.ConnectionSystemText = text;
        acutRelRb(xdata);
        return 1;
    }
    if (xdata) acutRelRb(xdata);
    if (!askNetObject) return 0;
    CJozRnModuleExports* net = HeatingNet();
    if (!net) return 0;
    CString linked;
    // The link is set even when the net object turns out not to be a CJozNetHeating2 and the
    // result is 0.
    if (net->GetLinkedHandle(ToHandle(block), linked) && !linked.IsEmpty()) params.Linked = ToObjectId(linked);
    auto* heating = dynamic_cast<CJozNetHeating2*>(net);
    if (!heating) return 0;
    return heating->LoadRadiatorData(ToHandle(block), params.Record, params.BlockA, params.BlockB,
                                     params.ConnectionSystemText);
}

int StoreRadiatorData(tRadiatorDrawParams& params)
{
    // dynamic_cast of a null pointer gives null, so a missing net object leads to the extended
    // data as well. That path also writes the link, which the net object isn't given.
    if (auto* heating = dynamic_cast<CJozNetHeating2*>(HeatingNet()))
        return heating->GetRadiatorData(ToHandle(params.Inserted), params.Record, params.BlockA, params.BlockB,
                                        params.ConnectionSystemText);
    return WriteRadiatorXData(params.Inserted, params.Record, params.ConnectionSystemText, params.Linked);
}

AcDbObjectId GetLinkedEntity(const AcDbObjectId& block)
{
    resbuf* xdata = nullptr;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, block, AcDb::kForRead) == Acad::eOk) {
        // When the block can't be opened the chain stays null, the handle comes out empty and the
        // net object is asked.
        xdata = e->xData(u"TORVEK");
        e->close();
    }
    const CString handle = LinkedHandle(xdata);
    if (xdata) acutRelRb(xdata);
    if (!handle.IsEmpty()) return ToObjectId(handle);
    CJozRnModuleExports* net = HeatingNet();
    CString linked;
    if (net && net->GetLinkedHandle(ToHandle(block), linked) && !linked.IsEmpty()) return ToObjectId(linked);
    return AcDbObjectId::kNull;
}

AcDbObjectId DrawRadiator(tRadiatorDrawParams& params, AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                          const CString& connectionSystemText, const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    AcDbObjectId layerId = layer ? *layer : AcDbObjectId::kNull;
    if (layerId.isNull()) {
        const CString trade = tvkGewerkeManager::preferGewerk(CString(params.SymbolKind == 8 ? u"K" : u"H"));
        // A plan lies in the storey of its number, else in the storey at its
        // height; other views in the active storey.
        AcDbObjectId storey;
        if (params.DrawingType == 2) {
            const tvkGeschossManager* storeys = tvkGeschossManager::instance();
            // The height is divided by the drawing unit to get the level: z 3000 with unit 1000
            // asks for level 3.
            storey = params.StoreyNumber != INT_MIN ? storeys->getAtNummer(params.StoreyNumber)
                                                    : storeys->getAtLevel(at.z / params.DrawingUnit);
        }
        layerId = FrameworkHelpers::GetLayerIdInStorey(storey, trade.GetString(), u"HEIZKP", u"$OHNE$", TRUE);
    }
    const CString layerName = tvkLayerUtil::getLayername(layerId);
    for (CString& name : params.Layers) name = layerName;
    // The colours must be set before a block is built: the stubs are drawn in them, and
    // CopyCoolingConnections recognises connection lines by them.
    params.SupplyColour.setColorIndex(static_cast<Adesk::UInt16>(MediumColour(u"VL")));
    params.ReturnColour.setColorIndex(static_cast<Adesk::UInt16>(MediumColour(u"RL")));

    CString name;
    BuildRadiatorBlockName(params, name, true, true);
    CString noFile;
    if (params.Isometric) GetIsoSymbolName(name, noFile);
    // The name alone decides: a block already present is inserted as it is, without a rebuild or
    // another merge of the second pair.
    const bool existed = !getBlockDefId(name).isNull();
    if (!existed) {
        // Top and plan views are not built here: their blocks must be in the
        // drawing.
        if (params.DrawingType == 0 || params.DrawingType == 2) return out;
        if (!BuildRadiatorBlock(params, name, true, false)) return out;
        const CString second = params.SecondConnectionCode();
        if (second.GetLength() >= 2 && params.ConnectionMode == 4) {
            CString name2;
            BuildRadiatorBlockName(params, name2, false, true);
            if (params.Isometric) GetIsoSymbolName(name2, noFile);
            // The second pair is built as a block of its own, named without the first code, and
            // its connections are then copied over. If that fails, the radiator is drawn with the
            // first pair.
            if (BuildRadiatorBlock(params, name2, false, true)) {
                const CString code = params.ConnectionCode();
                AcGeVector3d offset;
                // Equal pairs on the left or right side would lie on top of each other. For "AB"
                // twice in a front view the copies go down 15 and the first pair goes up 15, so
                // they end 30 apart.
                if (code.Left(2) == second.Left(2) && !code.IsEmpty() && CString(u"ABGH").Find(code[0]) >= 0)
                    offset.set(0, params.DrawingType == 0 || params.DrawingType == 2 ? -50.0 : -15.0, 0);
                CopyCoolingConnections(params, getBlockDefId(name2), getBlockDefId(name), offset);
            }
        }
    }
    const AcDbObjectId ref = TorvekInsert(name, layerId, at, rotation, AcGeScale3d(1.0));
    if (ref.isNull()) return out;
    params.Inserted = ref;
    // The text and the reference must both be in params before storing, because StoreRadiatorData
    // takes them from there.
    params.ConnectionSystemText = connectionSystemText;
    StoreRadiatorData(params);
    if (params.Pump) {
        std::unique_ptr<TORVEKVARS> own;
        Vars(own).make_set(CString(u"RedrawPump"), 1, kVarSaveObject, ref);
    }
    out = ref;
    return out;
}

int FindConnectionEntry(const CArrayEx<ConnTypes::tAttrData>& points, const ConnTypes::tAttrData& key,
                        ConnectionEntryComparator compare, int start, bool backwards)
{
    const int n = static_cast<int>(points.GetSize());
    // An empty array ends here too, as no start is below a size of 0.
    if (start < 0 || start >= n) return -1;
    auto same = [&](const ConnTypes::tAttrData& entry) {
        return compare ? compare(entry, key) == 0 : entry.AttributeId == key.AttributeId;
    };
    // The start itself is tested. With matches at 1 and 4 and start 3, the search gives 4 forwards
    // and 1 backwards.
    for (int i = start; backwards ? i >= 0 : i < n; i += backwards ? -1 : 1)
        if (same(points[i])) return i;
    return -1;
}
