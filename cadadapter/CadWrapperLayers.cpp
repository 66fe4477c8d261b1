// The layers of the nets, their texts, the drawing sheet and building
// parts, composed by the layer framework from trade, component and medium.
// A drawing whose layer parts were never registered gives no layers.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/NetLayerParts.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/tvkFrameworkManager.h"
#include "platform/netkit/LayerPartDefines.h"

#include <initializer_list>
#include <memory>

namespace {

using namespace NetLayerParts;

// A medium is named by a group and an attribute, the two keys MediumShortCodes takes. An empty
// MediumRef holds two null pointers, so it may be read just when both are set; DrawingOfNet reads
// its extra one after checking secondTrade.
struct MediumRef {
    const char* group;
    const char* attribute;
};

// Code lists here end each item with a semicolon, as in "TEXTE_TW;TEXTE;". The manager decides
// which kind of layer part the codes are looked up as: trades in Trade, components in
// GetTextLayerNames.
CString ShortOf(const char* codes, const tvkBaseLayerPartManager& manager)
{
    return ShortCodesOf(CString(codes), manager);
}
CString Trade(const char* code) { return ShortOf(code, *tvkGewerkeManager::instance()); }
// The framework's own code for "no medium", which a layer name leaves out.
CString NoMedium() { return CString("$OHNE$;"); }

// Appends codes as they are, keeping the items apart.
void AppendCodes(CString& media, const char* codes)
{
    // "A;B" followed by "C;" becomes "A;B;C;", while "A;B;" gets no second semicolon and an empty
    // list no leading one.
    if (!media.IsEmpty() && media.Right(1) != ";") media += ";";
    media += codes;
}

// Builds the media list in a fixed order: the code for "no medium" if wanted, then the codes of
// refs, then literal. The refs are turned into short codes, literal goes in unchanged.
CString Media(bool withNone, std::initializer_list<MediumRef> refs, const char* literal = nullptr)
{
    // Whole nets and text layers pass true, so layers that name no medium are found too. Sets for
    // a single medium pass false and match that medium alone.
    CString media = withNone ? NoMedium() : CString();
    for (const MediumRef& r : refs) MediumShortCodes(CString(r.group), CString(r.attribute), media, false);
    if (literal) AppendCodes(media, literal);
    return media;
}

// Numbers 1 to 4 stand here both with and without a leading zero. The list goes into the media as
// it is and ends with a semicolon, so further codes can follow.
const char* const kSupplyAirCodes = "ZU1;ZU2;ZU3;ZU4;ZU01;ZU02;ZU03;ZU04;";

// A whole net: its symbol layers and its standard layers of trade T.
void AllOfNet(CADWrapper& cad, Net net, const char* trade, std::initializer_list<MediumRef> refs, CStringList& names)
{
    // Both rounds below share these media, and so both include the code for "no medium".
    const CString media = Media(true, refs);
    CString trades, components;
    // In the first round the trades come from NetParts. In the second it supplies just the
    // components, and the trade is the one the caller gave.
    NetParts(cad, net, trades, components, true, false);
    CollectLayerNames(trades, components, media, names);
    NetParts(cad, net, trades, components, false, false);
    CollectLayerNames(Trade(trade), components, media, names);
}

// The drawing layers of one medium; optionally again under a second trade
// with the media extended.
void DrawingOfNet(CADWrapper& cad, Net net, const char* trade, MediumRef medium, CStringList& names,
                  const char* secondTrade = nullptr, MediumRef extra = {})
{
    // The trades filled in here are not used: each collection below runs under a trade from the
    // caller.
    CString trades, components;
    NetParts(cad, net, trades, components, false, true);
    CString media = Media(false, {medium});
    CollectLayerNames(Trade(trade), components, media, names);
    if (!secondTrade) return;
    // The first medium stays in the list, so the second trade is searched for both. Set 1 collects
    // trade H with MG_HE/VL, then trade K with MG_HE/VL and MG_KA/VLHK.
    MediumShortCodes(CString(extra.group), CString(extra.attribute), media, false);
    CollectLayerNames(Trade(secondTrade), components, media, names);
}

// Unlike the nets above, the ducts take their trades from DuctParts in either mode, so no trade is
// passed in.
void Duct(CADWrapper& cad, bool drawing, const CString& media, CStringList& names)
{
    CString trades, components;
    DuctParts(cad, trades, components, drawing);
    CollectLayerNames(trades, components, media, names);
}

// Maps a set number from 0 to 23 to its net, trade and media. Sets 0, 3, 9, 12, 14, 17 and 19
// cover a whole net, the others one medium of the net before them. The result tells whether the
// number is known, not whether layers were found.
bool CollectNetSet(CADWrapper& cad, int set, CStringList& names)
{
    switch (set) {
    case 0: AllOfNet(cad, Net::HZ, "H;", {{"MG_HE", "VL"}, {"MG_HE", "RL"}}, names); return true;
    case 1: DrawingOfNet(cad, Net::HZ, "H;", {"MG_HE", "VL"}, names, "K;", {"MG_KA", "VLHK"}); return true;
    case 2: DrawingOfNet(cad, Net::HZ, "H;", {"MG_HE", "RL"}, names, "K;", {"MG_KA", "RLHK"}); return true;
    case 3:
        AllOfNet(cad, Net::TW, "S;", {{"MG_TW", "KW"}, {"MG_TW", "WW"}, {"MG_TW", "RW"}, {"MG_TW", "MW"}, {"MG_TW", "ZK"}},
                 names);
        return true;
    // Sets 4 to 8 run KW, WW, MW, ZK, RW, which is not the order of the media in set 3, so a set
    // number can't be worked out from a place in that list.
    case 4: DrawingOfNet(cad, Net::TW, "S;", {"MG_TW", "KW"}, names); return true;
    case 5: DrawingOfNet(cad, Net::TW, "S;", {"MG_TW", "WW"}, names); return true;
    case 6: DrawingOfNet(cad, Net::TW, "S;", {"MG_TW", "MW"}, names); return true;
    case 7: DrawingOfNet(cad, Net::TW, "S;", {"MG_TW", "ZK"}, names); return true;
    case 8: DrawingOfNet(cad, Net::TW, "S;", {"MG_TW", "RW"}, names); return true;
    case 9: AllOfNet(cad, Net::AW, "S;", {{"MG_AW", "SW"}, {"MG_AW", "SWL"}}, names); return true;
    case 10: DrawingOfNet(cad, Net::AW, "S;", {"MG_AW", "SW"}, names); return true;
    case 11: DrawingOfNet(cad, Net::AW, "S;", {"MG_AW", "SWL"}, names); return true;
    case 12: AllOfNet(cad, Net::GAS, "G;", {{"MG_GAS", "G"}}, names); return true;
    case 13: DrawingOfNet(cad, Net::GAS, "G;", {"MG_GAS", "G"}, names); return true;
    case 14: AllOfNet(cad, Net::KA, "K;", {{"MG_KA", "VK"}, {"MG_KA", "RK"}}, names); return true;
    // Mirrors sets 1 and 2: there a heating medium is searched again under trade K, here a cooling
    // medium again under trade H.
    case 15: DrawingOfNet(cad, Net::KA, "K;", {"MG_KA", "VK"}, names, "H;", {"MG_HE", "VLHK"}); return true;
    case 16: DrawingOfNet(cad, Net::KA, "K;", {"MG_KA", "RK"}, names, "H;", {"MG_HE", "RLHK"}); return true;
    case 17: AllOfNet(cad, Net::SPR, "B;", {{"MG_SPR", "B"}}, names); return true;
    case 18: DrawingOfNet(cad, Net::SPR, "B;", {"MG_SPR", "B"}, names); return true;
    case 19:
        Duct(cad, false,
             Media(true, {{"MG_KN", "L"}, {"MG_KN", "ABL"}, {"MG_KN", "ZUL"}, {"MG_KN", "AUL"}, {"MG_KN", "FOL"}}), names);
        return true;
    case 20: Duct(cad, true, Media(false, {{"MG_KN", "ABL"}}), names); return true;
    case 21: Duct(cad, true, Media(false, {{"MG_KN", "ZUL"}}, kSupplyAirCodes), names); return true;
    case 22: Duct(cad, true, Media(false, {{"MG_KN", "AUL"}}), names); return true;
    case 23: Duct(cad, true, Media(false, {{"MG_KN", "FOL"}}), names); return true;
    default: return false;
    }
}

} // namespace

// Lists the layers of the working drawing. With all set, every layer record that opens is named;
// otherwise frozen, hidden and switched-off layers are left out. False means that the table could
// not be opened or that no name was found, and the list is empty in both cases.
bool CadWrapperImpl::GetLayerNames(CStringList& names, bool all)
{
    names.RemoveAll();
    AcDbDatabase* db = Adapter::WorkingDatabase();
    AcDbLayerTable* table = nullptr;
    if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbLayerTableIterator* raw = nullptr;
    // The iterator comes back as a raw pointer that the caller owns, so the unique_ptr takes it at
    // once and frees it on return. If none was made, the loop does not run.
    table->newIterator(raw);
    std::unique_ptr<AcDbLayerTableIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        AcDbLayerTableRecord* layer = nullptr;
        // A record that failed to open needs no close, so skipping it here leaves nothing open.
        if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk) continue;
        const bool shown = !layer->isFrozen() && !layer->isHidden() && !layer->isOff() && layer->database() == db;
        if (all || shown) names.AddTail(CString(layer->name().c_str()));
        // Each opened record has to be closed again, listed or not, or it would stay open for
        // reading and block a later open for writing.
        layer->close();
    }
    table->close();
    return !names.IsEmpty();
}

int CadWrapperImpl::IsLayerManagerActive() { return FrameworkHelpers::IsLayerMgrActive(); }

CString CadWrapperImpl::GetFormatLayerName() { return FrameworkHelpers::GetLayerNameFor(nullptr, u"@FORMAT", nullptr, TRUE); }

bool CadWrapperImpl::GetNetLayerNames(int layerSet, CStringList& names, bool clear)
{
    // With clear false a caller can gather several sets in one list. The list is emptied before
    // the set number is checked, so an unknown number with clear true leaves it empty.
    if (clear) names.RemoveAll();
    return CollectNetSet(*this, layerSet, names);
}

// Collects the text layers of a net. Numbers other than 1 to 5, 7 and 8 give false. As with the
// net sets, true means that the number is known, even if no layer matches.
bool CadWrapperImpl::GetTextLayerNames(int netId, CStringList& names, bool clear)
{
    if (clear) names.RemoveAll();
    // Stays null just for unknown numbers, and those return before it is used.
    const char* trade = nullptr;
    // Nets 2 and 3 share trade S, so each puts a text component of its own before the common one.
    const char* components = "TEXTE;";
    CString media;
    switch (netId) {
    case 1: trade = "H;"; media = Media(true, {{"MG_HE", "VL"}, {"MG_HE", "RL"}}); break;
    case 2:
        trade = "S;";
        components = "TEXTE_TW;TEXTE;";
        media = Media(true, {{"MG_TW", "KW"}, {"MG_TW", "WW"}, {"MG_TW", "RW"}, {"MG_TW", "MW"}, {"MG_TW", "ZK"}});
        break;
    case 3:
        trade = "S;";
        components = "TEXTE_AW;TEXTE;";
        media = Media(true, {{"MG_AW", "SW"}, {"MG_AW", "SWL"}});
        break;
    case 4:
        trade = "L;";
        media = Media(true, {{"MG_KN", "L"}, {"MG_KN", "ABL"}, {"MG_KN", "ZUL"}}, kSupplyAirCodes);
        // Media puts its literal codes last, so the two remaining media are added afterwards,
        // behind the supply air codes.
        MediumShortCodes(CString("MG_KN"), CString("AUL"), media, false);
        MediumShortCodes(CString("MG_KN"), CString("FOL"), media, false);
        break;
    case 5: trade = "G;"; media = Media(true, {{"MG_GAS", "G"}}); break;
    case 7: trade = "K;"; media = Media(true, {{"MG_KA", "VK"}, {"MG_KA", "RK"}}); break;
    case 8: trade = "B;"; media = Media(true, {{"MG_SPR", "B"}}); break;
    default: return false;
    }
    CollectLayerNames(Trade(trade), ShortOf(components, *tvkKomponentenManager::instance()), media, names);
    return true;
}

// Composes one text layer name from trade, text component and the code for "no medium"; storey,
// section and plant stay open. The groups count from 0 and differ from the net numbers of
// GetTextLayerNames: 1 is trade K here and trade H there.
CString CadWrapperImpl::GetTextLayerName(int mediumGroup)
{
    static const char* const kTrades[] = {"H", "K", "S", "G", "S", "B", "L"};
    // A group outside 0 to 6 is not refused. Its trade stays empty, becomes a null id below, and
    // the name is composed without a trade.
    const CString trade = mediumGroup >= 0 && mediumGroup < 7 ? CString(kTrades[mediumGroup]) : CString();
    CString code("TEXTE"), shortCode("TEXTE"), description = LayerPartDefines::GetDisplayString(CString("KOMPONENTE_TEXTE"));
    // Groups 2 and 4 are both trade S, so the component has to tell their layers apart.
    if (mediumGroup == 2) {
        code = "TEXTE_AW";
        shortCode = AdapterModule::Translate(CString("@LayerKomponentenKzl@TEXTE_AW"));
        description = AdapterModule::Translate(CString("@LayerKomponentenBez@Texte AW"));
    } else if (mediumGroup == 4) {
        code = "TEXTE_TW";
        shortCode = AdapterModule::Translate(CString("@LayerKomponentenKzl@TEXTE_TW"));
        description = AdapterModule::Translate(CString("@LayerKomponentenBez@Texte TW"));
    }
    if (!Adapter::WorkingDatabase()) return CString();
    // Has to come before getLayername, whose arguments look this component up by its code.
    EnsureTextComponent(code, shortCode, description);
    const AcDbObjectId tradeId = trade.IsEmpty() ? AcDbObjectId::kNull : tvkGewerkeManager::instance()->getAtDictkuerzel(trade);
    return tvkFrameworkManager::instance()->getLayername(
        AcDbObjectId::kNull, AcDbObjectId::kNull, tradeId, AcDbObjectId::kNull,
        tvkKomponentenManager::instance()->getAtDictkuerzel(code),
        tvkMedienManager::instance()->getAtDictkuerzel(CString("$OHNE$")), true, false);
}

// Knows two kinds, DACH and RAUMKONT, and takes DACH when kind is null. Another kind gives false
// with an emptied list.
bool CadWrapperImpl::GetBuildingLayerNames(CStringList& names, const ACHAR* kind)
{
    names.RemoveAll();
    const CString what(kind ? kind : u"DACH");
    const char* trade = nullptr;
    if (what == "DACH")
        trade = "S;";
    else if (what == "RAUMKONT")
        trade = "B;";
    else
        return false;
    const tvkKomponentenManager& components = *tvkKomponentenManager::instance();
    CString component = components.getLayerkuerzel(components.getAtDictkuerzel(what));
    // A component without a layer short code is searched under the kind itself, so the component
    // list is not empty.
    if (component.IsEmpty()) component = what;
    CollectLayerNames(Trade(trade), component + ";", NoMedium(), names);
    return !names.IsEmpty();
}

// Goes the way back from a layer name: it is split into its six parts, and the medium part is
// looked up by its layer short code to get the display name. An object without a layer name, or a
// name that can't be split, gives an empty text.
CString CadWrapperImpl::GetMediumName(const CString& handle)
{
    const CString layer = GetLayerName(handle);
    if (layer.IsEmpty()) return CString();
    CString storey, section, trade, plant, component, medium;
    if (!tvkFrameworkManager::instance()->deComposeLayername(layer, storey, section, trade, plant, component, medium))
        return CString();
    const tvkMedienManager& media = *tvkMedienManager::instance();
    return media.getBezeichnung(media.getAtLayerkuerzel(medium));
}
