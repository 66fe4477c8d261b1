/*
 * Builds the code lists from which layer names are composed, and finds the drawing's layers that
 * match them. NetParts and DuctParts choose dictionary codes by net, purpose and a switch variable
 * saved in the drawing, and ShortCodesOf translates them through the framework's managers.
 * MediumShortCodes supplies the media in the same list form. CollectLayerNames takes the three
 * finished lists apart again and asks the framework for every combination.
 */
#include "cadadapter/NetLayerParts.h"

#include "platform/arx/AcDbObjectId.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/model3d/tvkFrameworkManager.h"
#include "platform/netkit/CADWrapper.h"
#include "platform/netkit/CMediumGroups.h"

#include <vector>

namespace NetLayerParts {

namespace {

// "H;K;" gives H and K, "H;;K;" only H. A last item without its ';' still counts, which the lists
// of MediumShortCodes rely on.
std::vector<CString> Items(const CString& list)
{
    std::vector<CString> items;
    int start = 0;
    while (start < list.GetLength()) {
        int end = list.Find(u';', start);
        if (end < 0) end = list.GetLength();
        if (end == start) break;
        items.push_back(list.Mid(start, end - start));
        start = end + 1;
    }
    return items;
}

struct NetRow {
    const char* switchVariable;
    int switchDefault;
    const char* symbolComponents;
};

// Indexed by the enum's value, so the rows must stay in the declared order of Net.
const NetRow& Row(Net net)
{
    static const NetRow rows[] = {
        {"HZ_3DKONSLAYER", 1, "HEIZKP;SYHSG;SYHS;SYHTG;SYHT;SYHL;SYHG;SYHK;"},
        {"KA_3DKONSLAYER", 1, "HEIZKP;SYHK;"},
        {"TW_3DKONSLAYER", 1, "SYHSG;SYHS;SYSG;SYHTG;SYHT;SYTG;SYT;"},
        {"AW_3DKONSLAYER", 1, "SYHSG;SYHS;SYSG;SYHAG;SYHA;SYAG;SYA;"},
        {"GAS_3DKONSLAYER", 1, "SYHSG;SYHTG;SYHAG;SYHS;SYHL;SYHG;SYSG;SYTG;SYAG;"},
        {"SPR_3DKONSLAYER", 1, ""},
    };
    return rows[static_cast<int>(net)];
}

bool SwitchOn(CADWrapper& cad, const char* variable, int fallback)
{
    int value = fallback;
    // Sets the fallback again, so that nothing a failed read may have left in value is used.
    if (cad.GetVarInt(0, CString(variable), value, kVarSaveDrawing) == 0) value = fallback;
    return value != 0;
}

CString Components(const char* codes) { return ShortCodesOf(CString(codes), *tvkKomponentenManager::instance()); }

} // namespace

// A code without a short code is dropped. Each item put out ends with ';', so results can be
// joined by plain appending, as NetParts does.
CString ShortCodesOf(const CString& codes, const tvkBaseLayerPartManager& manager)
{
    CString out;
    for (const CString& code : Items(codes)) {
        const CString shortCode = manager.getLayerkuerzel(manager.getAtDictkuerzel(code));
        if (!shortCode.IsEmpty()) out += shortCode + ";";
    }
    return out;
}

CString TradeShortCodes() { return ShortCodesOf(CString("H;K;S;G;B;"), *tvkGewerkeManager::instance()); }

void MediumShortCodes(const CString& groupKey, const CString& attribute, CString& media, bool clear)
{
    if (clear) media.Empty();
    CStringArray codes;
    // On failure media stays as it was, or empty when clear was asked for.
    if (CMediumGroups::GetInstance().GetMediums(groupKey, attribute, codes) != 1) return;
    const tvkMedienManager& manager = *tvkMedienManager::instance();
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
        CString shortCode = manager.getLayerkuerzel(manager.getAtDictkuerzel(codes[i]));
        // Unlike in ShortCodesOf, a medium without a short code is kept under its own code.
        if (shortCode.IsEmpty()) shortCode = codes[i];
        if (!media.IsEmpty() && media.Right(1) != ";") media += ";";
        media += shortCode;
    }
}

// Two trades, three components and four media make 24 patterns. One empty list means no pattern at
// all, and so no names.
void CollectLayerNames(const CString& trades, const CString& components, const CString& media, CStringList& names)
{
    const tvkFrameworkManager& framework = *tvkFrameworkManager::instance();
    AcDbObjectIdArray ids;
    for (const CString& trade : Items(trades))
        for (const CString& component : Items(components))
            for (const CString& medium : Items(media))
                framework.getAllMatchingLayers(
                    framework.composeLayername(CString(), CString(), trade, CString(), component, medium, true), ids);
    for (int i = 0; i < ids.length(); ++i) {
        const CString name = tvkLayerUtil::getLayername(ids[i]);
        if (!name.IsEmpty()) names.AddTail(name);
    }
}

// Trades and components are both replaced. With noComponents the switch variable is not read, and
// when drawing as well, components ends empty.
void NetParts(CADWrapper& cad, Net net, CString& trades, CString& components, bool noComponents, bool drawing)
{
    const NetRow& row = Row(net);
    trades = TradeShortCodes();
    components.Empty();
    if (!noComponents) {
        components += Components(drawing ? "ZEICHNEN;" : "SYMBOLE;");
        if (SwitchOn(cad, row.switchVariable, row.switchDefault))
            components += Components(drawing ? "ROHRE;" : "ROHRE;GERAET;GGERAET;");
    }
    if (!drawing) components += Components(row.symbolComponents);
}

// Appends to components, where NetParts starts the list afresh. The switch defaults to 0 here but
// to 1 for the other nets, so a drawing without the variable gets only ZEICHNEN or SYMBOLE.
void DuctParts(CADWrapper& cad, CString& trades, CString& components, bool drawing)
{
    trades = ShortCodesOf(CString("L;"), *tvkGewerkeManager::instance());
    const bool on = SwitchOn(cad, "KANAL_3DKONSLAYER", 0);
    components += Components(drawing ? "ZEICHNEN;" : "SYMBOLE;");
    if (on) components += Components(drawing ? "KANAL;" : "GERAET;GGERAET;");
}

// A record already present under the code is left untouched, even if its short code or description
// differs, so repeated calls add nothing.
void EnsureTextComponent(const CString& code, const CString& shortCode, const CString& description)
{
    const tvkKomponentenManager& manager = *tvkKomponentenManager::instance();
    if (!manager.getAtDictkuerzel(code).isNull()) return;
    tvkKomponenteRecord record;
    record.setDictKuerzel(code);
    record.setLayerkuerzel(shortCode);
    record.setBezeichnung(description);
    record.setColorIndex(7);
    record.setLineWeight(-3);
    manager.addRecord(record);
}

} // namespace NetLayerParts
