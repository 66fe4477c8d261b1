#include "scheme/cadtools/CAutoFittings.h"

#include "scheme/cadtools/FittingsPasses.h"
#include "scheme/cadtools/PipeAttachment.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerNameMask.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/tvkFrameworkManager.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/ArxEntityWalk.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <algorithm>


CAutoFittings::CAutoFittings(AcDbDatabase* database, AcDbBlockTableRecord* modelSpace, TORVEKVARS* store)
    : Database(database ? database : acdbHostApplicationServices()->workingDatabase()),
      ModelSpace(modelSpace),
      Store(store ? store : (database ? nullptr : g_pVarStore))
{
    if (!Store) Store = m_ownStore = new TORVEKVARS(Database);
    LayerManagement = Store->getInt(CString(u"LAYERVERWALTUNG"), kVarSaveAsDeclared, 1);
    DrawingUnit = Store->getDouble(CString(u"ZEICHNUNGSEINHEIT"), kVarSaveAsDeclared, 1.0);
    CrossTees = Store->getInt(CString(u"FITKREUZTSTUECKE"), kVarSaveAsDeclared, 0);
    Bends = Store->getInt(CString(u"FITBOEGEN"), kVarSaveAsDeclared, 0);
    Warnings = Store->getInt(CString(u"FITWARNING"), kVarSaveAsDeclared, 0);
    FittingSize = Store->getDouble(CString(u"FITSCALE"), kVarSaveAsDeclared, 20.0) * DrawingUnit;
    PointTolerance = std::min(FittingSize, 10.0 * DrawingUnit);
    SpecialBendAngles = CLocalizer::GetMyRegionsToken() == u"FRA" && BetaCode::Check(CString(u"AKAT2014")) ? 1 : 0;
    FittingsFolder = GetFittingsFolder();
    ErrorPoints.setGrowLength(8);
    WarningPoints.setGrowLength(8);
}

CAutoFittings::~CAutoFittings()
{
    ClearLists();
    delete m_grid;
    delete m_endCounts;
    if (Database == acdbHostApplicationServices()->workingDatabase()) CloseModelSpace();
    delete m_ownStore;
}

void CAutoFittings::AddLayers(const AcDbObjectIdArray& layers)
{
    for (int i = 0; i < layers.length(); ++i) Layers.append(layers[i]);
}

void CAutoFittings::ClearLayers()
{
    Layers.setLogicalLength(0);
}

void CAutoFittings::ClearLists()
{
    LineList.clear();
    LineLooks.clear();
    CircleList.clear();
    BlockList.clear();
    BendList.clear();
    TeeList.clear();
    CrossTeeList.clear();
    CircleElbowList.clear();
    BendCount = TeeCount = CrossTeeCount = CircleElbowCount = 0;
    m_lines.clear();
    m_mayBeShort.clear();
    m_shortEdits = m_lineEdits;
    m_shortUnit = DrawingUnit;
    delete m_grid;
    m_grid = nullptr;
    delete m_endCounts;
    m_endCounts = nullptr;
    m_blocks.clear();
    m_layerIds.clear();
    m_linetypeIds.clear();
}

bool CAutoFittings::OnLayerSet(const AcDbObjectId& entity) const
{
    if (Layers.isEmpty()) return true;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk) return false;
    const AcDbObjectId layer = e->layerId();
    e->close();
    return Layers.contains(layer);
}

namespace {

CString textOf(ACHAR* owned)
{
    CString text(owned ? owned : u"");
    acutDelString(owned);
    return text;
}

} // namespace

// The names a collection has read. The lines of one layer share one copy of
// its name, so that the passes' layer tests between them end at the first
// comparison. A record's name is read once per collection: the lines name
// their layer and linetype by record, and a pass's lines share a few of
// them. (A few names are kept: a pass runs over a few layers.) The lines
// drawn alike share one look, found by what the line says of itself.
struct CAutoFittings::Collection {
    std::vector<CString> LayerNames;
    std::vector<std::pair<AcDbObjectId, CString>> LayerOfId, LinetypeOfId;
    struct KnownLook {
        AcDbObjectId Layer, Linetype;
        int Colour, LineWeight;
        const LineLook* Look;
    };
    std::vector<KnownLook> Looks;

    const LineLook* LookOf(const AcDbLine& line, std::deque<LineLook>& looks)
    {
        const AcDbObjectId layer = line.layerId(), linetype = line.linetypeId();
        const int colour = line.colorIndex(), weight = line.lineWeight();
        for (const KnownLook& k : Looks)
            if (k.Layer == layer && k.Linetype == linetype && k.Colour == colour && k.LineWeight == weight)
                return k.Look;
        LineLook& look = looks.emplace_back();
        look.Layer = Named(LayerOfId, layer, [&] { return SharedLayerName(textOf(line.layer())); });
        look.Linetype = Named(LinetypeOfId, linetype, [&] { return textOf(line.linetype()); });
        look.Colour = colour;
        look.LineWeight = weight;
        if (Looks.size() < 32) Looks.push_back({layer, linetype, colour, weight, &look});
        return &look;
    }

    CString SharedLayerName(const CString& name)
    {
        for (const CString& known : LayerNames)
            if (known == name) return known;
        if (LayerNames.size() < 32) LayerNames.push_back(name);
        return name;
    }
    template <class Read>
    static CString Named(std::vector<std::pair<AcDbObjectId, CString>>& known, AcDbObjectId id, Read read)
    {
        for (const auto& [k, name] : known)
            if (k == id) return name;
        const CString name = read();
        if (known.size() < 32) known.emplace_back(id, name);
        return name;
    }
};

void CAutoFittings::ProcessEntities(const AcDbObjectIdArray& ids)
{
    m_noted = NotedEntities();
    if (ids.isEmpty()) return;
    ClearLists();
    Selected.setLogicalLength(0);
    for (int i = 0; i < ids.length(); ++i)
        if (OnLayerSet(ids[i])) Selected.append(ids[i]);
    if (Selected.isEmpty()) return;
    Collect(Selected);
    Run();
    ClearLists();
}

bool CAutoFittings::OpenModelSpace()
{
    if (ModelSpace) return true;
    if (!Database) return false;
    return acdbOpenObject(ModelSpace, Database->modelSpaceId(), AcDb::kForWrite) == Acad::eOk;
}

void CAutoFittings::ProcessLayers()
{
    ClearLists();
    Selected.setLogicalLength(0);
    // A note serves the one pass after the walk that made it.
    NotedEntities noted;
    std::swap(noted, m_noted);
    if (!OpenModelSpace() || Layers.isEmpty()) return;
    // The model space is open for write here, so the selection walks the
    // open record; a layer of the set is matched by its id, which names it
    // exactly (a layer filter by name would read '#' or '*' as wildcards).
    // The walk reads each entity in place instead of opening and closing
    // it, as arxReadEntities reads them: it keeps none and changes nothing
    // meanwhile, and an entity an open for read would not give (open for
    // write elsewhere, not an entity) is passed over as before. The
    // collection is prepared at the first entity of the selection, as
    // Collect prepares it.
    Collection names;
    const std::vector<AcDbStub*>& ents = ModelSpace->entities();
    // The entities the last walk noted for this layer set stand for those it
    // walked (the others lie on other layers still), then come those
    // appended since.
    const bool fromNote =
        noted.Space == ModelSpace && noted.Layers == Layers && noted.Walked <= ents.size();
    if (fromNote) noted.Entities.insert(noted.Entities.end(), ents.begin() + noted.Walked, ents.end());
    const std::vector<AcDbStub*>& walk = fromNote ? noted.Entities : ents;
    const bool note = !fromNote && !NextLayers.isEmpty();
    if (note) {
        m_noted.Space = ModelSpace;
        m_noted.Layers = NextLayers;
    }
    for (size_t i = 0; i < walk.size(); ++i) {
        arxPrefetchEntitiesAhead(walk, static_cast<std::ptrdiff_t>(i), true);
        AcDbStub* s = walk[i];
        if (!s || s->erased) continue;
        const AcDbEntity* e = nullptr;
        if (arxReadEntityOf(s, false, e) != Acad::eOk) {
            // Read again by the next pass, which may read it.
            if (note) m_noted.Entities.push_back(s);
            continue;
        }
        const AcDbObjectId layer = e->layerId();
        if (note && m_noted.Layers.contains(layer)) m_noted.Entities.push_back(s);
        if (!Layers.contains(layer)) continue;
        if (Selected.isEmpty()) PrepareCollection();
        const AcDbObjectId id = e->objectId();
        Selected.append(id);
        CollectEntity(names, e, id);
    }
    if (note) m_noted.Walked = ents.size();
    if (Selected.isEmpty()) return;
    Run();
    ClearLists();
}

void CAutoFittings::CloseModelSpace()
{
    m_noted = NotedEntities();
    if (!ModelSpace) return;
    ModelSpace->close();
    ModelSpace = nullptr;
}


void CAutoFittings::PrepareCollection()
{
    if (LayerManagement) {
        MediumPartInLayerNames = tvkFrameworkManager::instance()->isKeyInLayerMask(CString(u"M"), Database) ? 1 : 0;
        if (UseMediumRules) {
            tvkMedienManager* media = tvkMedienManager::instance();
            auto codeOf = [&](const char16_t* shortCode) {
                return media->getLayerkuerzel(media->getAtDictkuerzel(CString(shortCode), Database));
            };
            const CString gas = codeOf(u"GAS");
            if (!gas.IsEmpty()) NeverJoinedMedia[gas] = gas;
            for (const char16_t* code : {u"TWK", u"TWW", u"TWZ", u"SW"}) {
                const CString layerCode = codeOf(code);
                if (!layerCode.IsEmpty()) MediaJoinedAmongThemselves[layerCode] = CString(code);
            }
        }
    }
}

void CAutoFittings::CollectEntity(Collection& names, const AcDbEntity* e, const AcDbObjectId& id)
{
    if (const AcDbLine* line = AcDbLine::cast(e)) {
        LineRecord& r = LineList.emplace_back();
        r.Entity = id;
        r.Start = line->startPoint();
        r.End = line->endPoint();
        r.Look = names.LookOf(*line, LineLooks);
        r.Index = static_cast<uint32_t>(LineList.size() - 1);
        m_lines.push_back(&r);
        if (TooShort(r, m_shortUnit)) m_mayBeShort.push_back(&r);
    } else if (const AcDbCircle* circle = AcDbCircle::cast(e)) {
        int marker = 0;
        if (circle->colorIndex() != 7 && !Store->get(CString(u"Marker"), marker, circle)) {
            CircleRecord r;
            r.Entity = id;
            r.Centre = circle->center();
            r.Radius = circle->radius();
            r.Colour = circle->colorIndex();
            r.Layer = textOf(circle->layer());
            r.Linetype = textOf(circle->linetype());
            CircleList.push_back(r);
        }
    } else if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
        const CString name = getBlockname(ref);
        if (name.CompareNoCase(u"FIT_R90K") != 0 && name.CompareNoCase(u"FIT_TF") != 0 &&
            name.CompareNoCase(u"FIT_TF_ISO45") != 0) {
            BlockRecord r;
            r.Position = ref->position();
            r.Size = std::fabs(ref->scaleFactors().sx);
            r.Entity = id;
            BlockList.push_back(r);
        }
    }
}

void CAutoFittings::Collect(const AcDbObjectIdArray& ids)
{
    PrepareCollection();
    Collection names;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        CollectEntity(names, e, ids[i]);
        e->close();
    }
}

void CAutoFittings::IndexLine(LineRecord& line)
{
    if (m_grid) m_grid->Segments.Add(&line, line.Index, line.Start, line.End);
}

void CAutoFittings::BuildIndex()
{
    delete m_grid;
    m_grid = new Grid;
    // Cells four typical lines wide, and never smaller than the widest
    // tolerance a pass asks for. A scheme's risers are many times longer
    // than its typical line: in smaller cells they take up a cell each few
    // centimetres, and every query along them reads all those cells.
    m_grid->Margin = 2.0 * PointTolerance + 1e-6 * DrawingUnit;
    std::vector<double> lengths;
    // Sums of the lines' extents |dx| + |dy| and |dx| |dy|: a line of
    // extents dx, dy takes about (1 + dx / edge) (1 + dy / edge) cells.
    double spread = 0.0, area = 0.0;
    for (const LineRecord* l : m_lines) {
        const double len = Fittings::Length(*l);
        if (!std::isfinite(len)) continue;
        lengths.push_back(len);
        const double dx = std::fabs(l->End.x - l->Start.x), dy = std::fabs(l->End.y - l->Start.y);
        spread += dx + dy;
        area += dx * dy;
    }
    double cell = 0.0;
    if (!lengths.empty()) {
        std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
        cell = lengths[lengths.size() / 2];
    }
    const double edge = std::max({4.0 * cell, 4.0 * m_grid->Margin, 1e-9});
    m_grid->Segments.Reset(edge);
    // Room for a quarter more cells than expected (room not used is never
    // touched, while a table or entry array grown later is copied), but
    // not beyond eight a line: a few long lines over tiny cells grow it.
    const double expected = area / (edge * edge) + spread / edge + static_cast<double>(lengths.size());
    const double most = 8.0 * static_cast<double>(m_lines.size());
    m_grid->Segments.Reserve(m_lines.size(), static_cast<size_t>(1.25 * expected < most ? 1.25 * expected : most));
    for (LineRecord* l : m_lines) IndexLine(*l);
}

void CAutoFittings::Print(const char16_t* format, long count) const
{
    if (!PrintMessages || count <= 0) return;
    CString text;
    text.Format(TranslateModuleText(CString(format)), count);
    text.TrimRight(u" .");
    acutPrintf(u"%ls", text.GetString());
}

void CAutoFittings::Run()
{
    ErrorPoints.setLogicalLength(0);
    WarningPoints.setLogicalLength(0);
    if (!OpenModelSpace()) return;
    BuildIndex();
    if (CleanUp) CleanUpPass();
    MarkServedEnds();
    if (CrossTees) SplitAtCrossings();
    SplitAtTeePoints();
    EraseShortLines();
    if (!InsertFittings) return;
    if (CrossTees || CrossTeeDetectionOnly) {
        DetectCrossTees();
        if (CrossTees) {
            Print(u"\n%ld Kreuz-T-Stücke werden eingesetzt... ", CrossTeeCount);
            InsertCrossTees();
        }
    }
    DetectTees();
    Print(u"\n%ld T-Stücke werden eingesetzt... ", TeeCount);
    InsertTees();
    if (Bends) {
        DetectBends();
        Print(u"\n%ld Bögen werden eingesetzt... ", BendCount);
        InsertBends();
    }
    DetectCircleElbows();
    Print(u"\n%ld Anschlusskreise werden eingesetzt... ", CircleElbowCount);
    InsertCircleElbows();
    for (int i = 0; i < WarningPoints.length(); ++i) {
        AcDbObjectId none;
        InsertPointMarker(none, WarningPoints[i], 0, ModelSpace);
    }
    for (int i = 0; i < ErrorPoints.length(); ++i) {
        AcDbObjectId none;
        InsertPointMarker(none, ErrorPoints[i], 1, ModelSpace);
    }
}

CString CAutoFittings::MediumOf(const CString& layer)
{
    const auto known = m_mediumOfLayer.find(layer);
    if (known != m_mediumOfLayer.end()) return known->second;
    const CString medium = FrameworkHelpers::DecomposeLayerPart(layer, LayerNameMask::kMedium);
    m_mediumOfLayer[layer] = medium;
    return medium;
}

bool CAutoFittings::Cached(const std::map<CString, CString>& cache, const CString& a, const CString& b) const
{
    const auto entry = cache.find(a);
    if (entry == cache.end()) return false;
    const CString needle = CString(u";") + b + CString(u";");
    return (CString(u";") + entry->second + CString(u";")).Find(needle) >= 0;
}

void CAutoFittings::Remember(std::map<CString, CString>& cache, const CString& a, const CString& b)
{
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        CString& list = cache[from];
        if (!list.IsEmpty()) list += u";";
        list += to;
    }
}

bool CAutoFittings::LayersCompatible(const CString& a, const CString& b, bool strict)
{
    // One shared name (the lines of one layer) needs no comparison.
    if ((a.GetString() == b.GetString() && a.GetLength() == b.GetLength()) || a == b) return true;
    // The medium parts: the same medium joins in either mode.
    bool same = false;
    if (Cached(SameMediumLayers, a, b)) same = true;
    else if (!Cached(DifferentMediumLayers, a, b)) {
        if (LayerManagement && MediumPartInLayerNames) {
            const CString ma = MediumOf(a);
            same = !ma.IsEmpty() && ma.CompareNoCase(MediumOf(b)) == 0;
        }
        Remember(same ? SameMediumLayers : DifferentMediumLayers, a, b);
    }
    if (same) return true;
    if (!strict) return false;
    if (Cached(CompatibleLayers, a, b)) return true;
    if (Cached(IncompatibleLayers, a, b)) return false;
    bool compatible = true;
    if (LayerManagement) {
        const CString ma = MediumOf(a);
        const CString mb = MediumOf(b);
        const bool joinedA = MediaJoinedAmongThemselves.count(ma) > 0;
        const bool joinedB = MediaJoinedAmongThemselves.count(mb) > 0;
        if ((!ma.IsEmpty() && NeverJoinedMedia.count(ma)) || (!mb.IsEmpty() && NeverJoinedMedia.count(mb)))
            compatible = false;
        else if (joinedA && joinedB) {
            const CString ka = MediaJoinedAmongThemselves[ma];
            const CString kb = MediaJoinedAmongThemselves[mb];
            compatible = (ka == u"TWW" && kb == u"TWZ") || (ka == u"TWZ" && kb == u"TWW");
        }
    }
    Remember(compatible ? CompatibleLayers : IncompatibleLayers, a, b);
    return compatible;
}
