/*
 * Builds the generator's context menus as plain lists, choosing entries by the scheme's net type,
 * the edition and the clicked storey, strang or symbol. tMenuEntries keeps the entries in the
 * order they were added, next to a joined string of their keys. The Build functions add entries
 * first and mark them afterwards, because Check and Disable act on entries already in the list and
 * change nothing when the key is missing. For a symbol the entries come in stages: general ones,
 * then those of its type, then those for meters and consumers, and the check marks last.
 */
#include "scheme/editor/GeneratorMenuEntries.h"

#include "platform/basekit/LKWM.h"
#include "platform/model3d/HmVersion.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/editor/SymbolCommands.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgPropertyBlocks.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/SgSymbolProps.h"
#include "scheme/model/SgTranslate.h"

using SG::Translate;
using namespace GeneratorMenuIcons;

// The key also goes to the end of the key string, so adding A and then B leaves "A;B;" there. A
// key that is already present is not refused; both entries stay in the list.
void tMenuEntries::Add(const CString& key, const CString& text, UINT bitmap, int flag)
{
    tMenuEntry entry;
    entry.Key = key;
    entry.Text = text;
    entry.Bitmap = bitmap;
    entry.Flag = flag;
    m_entries.push_back(entry);
    m_keys += key + CString(";");
}

// A separator has an empty key and leaves the key string as it is. It is added without looking at
// its neighbours, so the caller decides whether one is wanted.
void tMenuEntries::Separator()
{
    tMenuEntry entry;
    entry.Separator = true;
    m_entries.push_back(entry);
}

// Marks each entry that has the key, not just the first. The comma keeps both assignments under
// the one if. Separators are passed over, so an empty key cannot match one of them.
BOOL tMenuEntries::Check(const CString& key)
{
    BOOL found = FALSE;
    for (tMenuEntry& e : m_entries)
        if (!e.Separator && e.Key == key) e.Checked = true, found = TRUE;
    return found;
}

BOOL tMenuEntries::Disable(const CString& key)
{
    BOOL found = FALSE;
    for (tMenuEntry& e : m_entries)
        if (!e.Separator && e.Key == key) e.Disabled = true, found = TRUE;
    return found;
}

// Gives the first entry with the key, or null. The pointer leads into the vector, so a later Add
// or Separator can leave it dangling.
const tMenuEntry* tMenuEntries::Find(const CString& key) const
{
    for (const tMenuEntry& e : m_entries)
        if (!e.Separator && e.Key == key) return &e;
    return nullptr;
}

CString MenuTextWithDots(const char* text) { return Translate(text) + CString("..."); }

namespace {

CString text(const char* source) { return Translate(source); }

// An invalid storey or strang counts as a side without symbols. Both indexes are tested before
// they are used, so callers may pass what they have; side is passed on untested.
bool sideHasSymbols(const CSgFiler& scheme, int storey, int strang, int side)
{
    if (!scheme.IsValidStorey(storey)) return false;
    const SG::tStorey& record = scheme.GetStorey(storey);
    if (strang < 0 || strang >= record.Strangs.GetSize()) return false;
    return record.Strangs[strang].GetSide(side).Symbols.GetSize() > 0;
}

// Both variants use the same keys for the commands they share. The strang button's menu adds
// InsertStrang and the pictures, the storey menu adds StrangMaterial.
void addStrangEntries(tMenuEntries& menu, const CSgFiler& scheme, int strang, bool strangMenu)
{
    if (strangMenu) {
        menu.Add(CString("StrangOptions"), text("Strangoptionen..."));
        menu.Add(CString("CopyStrang"), text("Strang kopieren..."), Copy);
        menu.Add(CString("InsertStrang"), text("Strang einfügen"));
        menu.Add(CString("RemoveStrang"), text("Strang entfernen"), Remove);
    } else {
        menu.Add(CString("StrangOptions"), text("Strangoptionen..."));
        menu.Add(CString("StrangMaterial"), text("Strangmaterial..."));
        menu.Add(CString("CopyStrang"), text("Strang kopieren..."));
        menu.Add(CString("RemoveStrang"), text("Strang entfernen"));
    }
    // Has to follow the Add calls above, since Disable finds only entries that are already there.
    if (!CanRemoveStrang(scheme, strang)) menu.Disable(CString("RemoveStrang"));
}

CString loopText(const char* what, const char* medium, int state)
{
    return CString::Formatted("%s %s%s", text(what), text(medium), FormatActiveState(state));
}

CString warmLoopText(int state) { return CString::Formatted("%s %s", text("WW-Strang schlaufen"), FormatActiveState(state)); }

// The keys are encoded block names. setSymbolChecks encodes the symbol's block name in the same
// way, which is how the current connection type gets its check mark; both places must keep the
// same encoding.
void addConnTypes(tMenuEntries& menu, const CSgFiler& scheme)
{
    const auto add = [&menu](const char* block, const CString& shown) {
        menu.Add(LKWM::EncodeKeyWord(CString(block)), shown);
    };
    const auto name = [](const char* block) { return GetDisplayName(CString(block)); };
    add("ConnType_Einzel", name("ConnType_Einzel"));
    // This edition gets single, series and T-piece connections, but no ring.
    if (scheme.IsMorvanaSmart()) {
        add("ConnType_Reihe", name("ConnType_Reihe"));
        add("ConnType_TStueck", name("ConnType_TStueck"));
        return;
    }
    // Outside versions 5 and 6 the ring comes in two forms, each with its own key. The translated
    // text is itself the format string here, so a translation has to keep its %s.
    if (!HmVersionIs(5) && !HmVersionIs(6)) {
        add("ConnType_Ring", CString::Formatted(text("@Kaltwasser@%s KW"), name("ConnType_Ring")));
        add("ConnType_RingKwWw", name("ConnType_RingKwWw"));
    } else {
        add("ConnType_Ring", name("ConnType_Ring"));
    }
    add("ConnType_Reihe", name("ConnType_Reihe"));
    add("ConnType_TStueck", name("ConnType_TStueck"));
}

void addTypeEntries(tMenuEntries& menu, CSgFiler& scheme, const SG::tSymbolPos& pos, const SG::tSymbol& symbol)
{
    const bool partner = scheme.IsMorvanaSmart() != FALSE;
    const bool drinking = scheme.Is(SG::eNetDrinkingWater) != FALSE;
    switch (symbol.Type) {
    case SG::eSymOther:
        // Of the symbols of this type, those whose block name starts with TPeace get branch
        // entries. Their modes 3 to 5 do not overlap the modes 0 to 2 of radiators and consumers.
        if (symbol.BlockName.Left(6) != CString("TPeace")) break;
        menu.Separator();
        menu.Add(CString("ConnMode3"), text("Abzweig (links)"), BranchLeft);
        menu.Add(CString("ConnMode4"), text("Abzweig (gegenstrom)"), BranchCounter);
        menu.Add(CString("ConnMode5"), text("Abzweig (rechts)"), BranchRight);
        break;
    case SG::eSymWaterHeater: menu.Add(CString("WaterHeaterProps"), MenuTextWithDots("Beschriftung")); break;
    case SG::eSymWaterMeter:
    case SG::eSymStoreyManifold:
        // On storey 0 the entry appears only while the mode is 1. With LoopMode[1] at 0 it is left
        // out there, but offered on storey 1.
        if (partner && (pos.Storey != 0 || symbol.LoopMode[1] == 1))
            menu.Add(CString("LoopModeWw"), warmLoopText(symbol.LoopMode[1]));
        break;
    case SG::eSymHouseConnection: {
        if (!partner) break;
        menu.Add(CString("HouseConnProps"), MenuTextWithDots("Versorgungsdruck"));
        const SG::tHouseConnData* record = symbol.FindHouseConnectionData();
        // A symbol without a data record is treated like one whose WaterSoftener is 0: it gets the
        // activating entry. Any other value leads to the properties entry, which setSymbolChecks
        // then marks.
        if (!record || record->WaterSoftener == 0) menu.Add(CString("WaterSoftenerActivate"), text("Wasserenthärter aktivieren"));
        else menu.Add(CString("WaterSoftenerProps"), MenuTextWithDots("Wasserenthärter"));
        break;
    }
    case SG::eSymConnType:
        if (!drinking) break;
        menu.Add(CString("Height"), GetHeightMenuText(symbol));
        if (partner) menu.Add(CString("LoopModeWw"), warmLoopText(symbol.LoopMode[1]));
        menu.Separator();
        addConnTypes(menu, scheme);
        break;
    case SG::eSymMainManifold: {
        menu.Separator();
        // Number 2 and the name S1 give "2. Abgang am Verteiler: S1..." before translation. The
        // inner text is translated first and then used as a format, so it has to keep its %i.
        const auto outlet = [](int number, const CString& name) {
            return CString::Formatted("%s: %s...", CString::Formatted(text("%i. Abgang am Verteiler"), number), name);
        };
        if (drinking) {
            // One entry per outlet section of the manifold, named by its first riser.
            CSgManifoldSanitary manifold;
            manifold.BuildSections(scheme.GetDrawing(), symbol, TRUE);
            for (INT_PTR k = 0; k < manifold.SectionStrangs.GetSize(); ++k) {
                const CArrayEx<const SG::tStrangData*>& section = manifold.SectionStrangs[k];
                // The first strang supplies both name and key, so a section without one is
                // skipped. The numbering still follows k: if the second section is skipped, the
                // entries read 1 and 3.
                if (section.IsEmpty() || !section[0]) continue;
                // The key holds the strang's index, not the section number, because
                // setSymbolChecks looks the entries up by strang. A second section starting with
                // strang 4 gets the key ManifoldSection_4 and the number 2 in its text.
                menu.Add(CString::Formatted("ManifoldSection_%i", section[0]->RunTime.Index),
                         outlet(static_cast<int>(k) + 1, section[0]->Name));
            }
        } else if (scheme.Is(SG::eNetHeating)) {
            // In a heating scheme each strang has its own outlet, so index and number run
            // together: strang 0 is outlet 1.
            for (int i = 0; i < scheme.GetStrangCount(); ++i)
                menu.Add(CString::Formatted("ManifoldSection_%i", i), outlet(i + 1, scheme.GetStrangData(i).Name));
        }
        break;
    }
    case SG::eSymRadiator:
        menu.Add(CString("RadiatorProps"), text("Heizkörperdaten..."));
        menu.Separator();
        menu.Add(CString("ConnMode0"), text("Letzter Heizkörper (links)"), RadiatorLastLeft);
        menu.Add(CString("ConnMode1"), text("Heizkörper in Reihe"), RadiatorInSeries);
        menu.Add(CString("ConnMode2"), text("Letzter Heizkörper (rechts)"), RadiatorLastRight);
        break;
    case SG::eSymHotWaterTank: menu.Add(CString("HotWaterTankProps"), MenuTextWithDots("Warmwasserspeicher")); break;
    case SG::eSymFHManifold: menu.Add(CString("Height"), GetHeightMenuText(symbol)); break;
    case SG::eSymFlatStation: menu.Add(CString("WoStProps"), MenuTextWithDots("Wohnungsstation"), 0, 0); break;
    case SG::eSymGasMeter:
    case SG::eSymMultiGasMeter:
        if (symbol.BlockName.Find(CString("GasMeter")) >= 0) menu.Add(CString("GasMeterProps"), MenuTextWithDots("Gaszähler"));
        break;
    default: break;
    }
}

void addAfterTypeEntries(tMenuEntries& menu, CSgFiler& scheme, const SG::tSymbol& symbol, int medium)
{
    // These entries reuse the ManifoldSection_ keys of the main manifold, with a text about
    // distance. The two sets cannot meet in one menu, as they belong to different symbol types,
    // and the check marks work for both.
    if (symbol.IsAnyOf({SG::eSymMultiWaterCounter, SG::eSymMultiGasMeter})) {
        menu.Separator();
        for (int i = 0; i < scheme.GetStrangCount(); ++i)
            menu.Add(CString::Formatted("ManifoldSection_%i", i),
                     CString::Formatted(text("Abstand zu %s..."), scheme.GetStrangData(i).Name));
    }
    // An empty cell leaves the drawing null, which shuts off both consumer blocks below without
    // further tests.
    CSgDrawing* drawing = symbol.IsValid() ? scheme.GetDrawing() : nullptr;
    if (drawing && scheme.Is(SG::eNetHeating) && drawing->HasConsumerArmatures(symbol, medium))
        menu.Add(CString("ConsumerArmatures"), MenuTextWithDots("Armaturen"));
    if (symbol.BlockName == CString("G_DS") || symbol.Is(SG::eSymPotableConsumer))
        menu.Add(CString("Height"), GetHeightMenuText(symbol));
    // Radiators already got ConnMode0 to ConnMode2 in addTypeEntries. Without the exclusion the
    // keys could stand in the menu twice, and Check would mark both copies.
    if (drawing && drawing->IsConsumerSymbol(symbol, medium) && !symbol.Is(SG::eSymRadiator)) {
        menu.Separator();
        menu.Add(CString("ConnMode0"), text("Letzter Verbraucher (links)"));
        menu.Add(CString("ConnMode1"), text("Verbraucher in Reihe"));
        menu.Add(CString("ConnMode2"), text("Letzter Verbraucher (rechts)"));
    }
}

// A value of -1 means that the scheme's own setting decides: with LoopConnection 1 it counts as
// checked, with 0 it does not. A value of 0 stays unchecked whatever the scheme says.
bool loopChecked(int value, const CSgFiler& scheme)
{
    return value == 1 || (value == -1 && scheme.Settings.TW.LoopConnection != 0);
}

// Works from the finished list: the key string tells which groups of entries are present, and
// marks are set just for those. New entries that need a mark must be added before this runs.
void setSymbolChecks(tMenuEntries& menu, const CSgFiler& scheme, const SG::tSymbol& symbol)
{
    const CString& keys = menu.KeyList();
    // A mode of -1 is shown as 1, in series. A branch menu has no ConnMode1, so there -1 leaves
    // all three entries unmarked.
    if (keys.Find(CString("ConnMode")) >= 0)
        menu.Check(CString::Formatted("ConnMode%i", symbol.ConnMode == -1 ? 1 : symbol.ConnMode));
    if (keys.Find(CString("LoopMode")) >= 0) {
        if (loopChecked(symbol.LoopMode[0], scheme)) menu.Check(CString("LoopModeKw"));
        if (loopChecked(symbol.LoopMode[1], scheme)) menu.Check(CString("LoopModeWw"));
    }
    if (keys.Find(CString("ManifoldSection_")) >= 0) {
        // Goes through all strangs, though a drinking water manifold lists just the first strang
        // of each section. For the others Check finds no entry and does nothing.
        for (int i = 0; i < scheme.GetStrangCount(); ++i)
            if (scheme.GetStrangData(i).ManifoldSection.IsDefined(0)) menu.Check(CString::Formatted("ManifoldSection_%i", i));
    }
    if (symbol.Is(SG::eSymConnType)) menu.Check(LKWM::EncodeKeyWord(symbol.BlockName));
    if (symbol.Is(SG::eSymHouseConnection) && scheme.IsMorvanaSmart()) menu.Check(CString("WaterSoftenerProps"));
}

} // namespace

tMenuEntries BuildStoreyMenu(const CSgFiler& scheme, int storey, int strang)
{
    tMenuEntries menu;
    if (!scheme.IsValidStrang(strang)) return menu;
    const SG::tStrangData& data = scheme.GetStrangData(strang);
    // The row above the top storey has no storey record, so it is handled before the index is
    // tested and returns before anything reads a storey.
    if (storey == scheme.GetStoreyCount()) {
        menu.Add(CString("InsertStorey"), text("Geschoss einfügen"));
        menu.Check(data.TW.VentBlockName.IsEmpty() ? CString("NoVent") : LKWM::EncodeKeyWord(data.TW.VentBlockName));
        return menu;
    }
    if (!scheme.IsValidStorey(storey)) return menu;
    if (scheme.Is(SG::eNetDrinkingWater)) {
        menu.Add(CString("8"), text("@Strang@Kaltwasser"));
        menu.Add(CString("16"), text("@Strang@Warmwasser"));
        menu.Add(CString("32"), text("@Strang@Zirkulation"));
        // MaxPipeType is compared by size, not as a mask, so it marks its own pipe type and the
        // lower ones. With 16 the entries 8 and 16 are checked and 32 is not.
        for (int bit : {8, 16, 32})
            if (bit <= data.TW.MaxPipeType) menu.Check(CString::Formatted("%i", bit));
        menu.Separator();
    }
    menu.Add(CString("InsertStorey"), text("Geschoss einfügen"));
    menu.Add(CString("RemoveStorey"), text("Geschoss entfernen"), Remove);
    menu.Add(CString("CopyStorey"), text("Geschossinhalt kopieren..."), Copy);
    menu.Add(CString("RemoveSymbols"), text("Geschossinhalt löschen"));
    // Mirroring is offered per side, and just where that side holds symbols in this strang;
    // heating schemes do not get it at all.
    if (!scheme.Is(SG::eNetHeating)) {
        if (sideHasSymbols(scheme, storey, strang, SG::eSideLeft))
            menu.Add(CString("MirrorLeftSide"), text("Linke Geschossseite spiegeln"), MirrorLeft);
        if (sideHasSymbols(scheme, storey, strang, SG::eSideRight))
            menu.Add(CString("MirrorRightSide"), text("Rechte Geschossseite spiegeln"), MirrorRight);
    }
    if (!scheme.Is(SG::eNetWasteWater)) menu.Add(CString("StoreyOptions"), text("Geschossoptionen..."));
    menu.Separator();
    addStrangEntries(menu, scheme, strang, false);
    return menu;
}

tMenuEntries BuildStrangMenu(const CSgFiler& scheme, int strang)
{
    tMenuEntries menu;
    if (scheme.IsValidStrang(strang)) addStrangEntries(menu, scheme, strang, true);
    return menu;
}

// With two or more cells selected, the entries about one symbol drop out and just those for usage
// units remain, in drinking water schemes. A count of 0 is treated as a single cell.
tMenuEntries BuildSymbolMenu(CSgFiler& scheme, const SG::tSymbolPos& pos, const SG::tSymbol& symbol, int selectionCount,
                             int currentMedium)
{
    tMenuEntries menu;
    const bool single = selectionCount < 2;
    const bool partner = scheme.IsMorvanaSmart() != FALSE;
    const bool drinking = scheme.Is(SG::eNetDrinkingWater) != FALSE;
    // The types left out here either get entries of their own in addTypeEntries, such as
    // RadiatorProps, or have no general data entry.
    if (single && symbol.IsValid() &&
        !symbol.IsAnyOf({SG::eSymRadiator, SG::eSymOther, SG::eSymMainManifold, SG::eSymOutsideBuilding}) &&
        !(partner && symbol.Is(SG::eSymHouseConnection)))
        menu.Add(CString("NetCalcProps"), text("Bauteildaten..."));
    if (single && drinking && symbol.IsValid() && scheme.IsSymbolOfNet(symbol) &&
        !symbol.IsAnyOf({SG::eSymStoreyManifold, SG::eSymFlatStation})) {
        menu.Separator();
        if (CSgDrawing* drawing = scheme.GetDrawing()) {
            // Media is a bit mask with the values the storey menu uses as keys: 8 for cold and 16
            // for hot water. A value of 24 therefore gives both loop entries.
            const int media = drawing->GetSymbolProps(symbol).Media;
            if (media & 8) menu.Add(CString("LoopModeKw"), loopText("Durchschleifen", "@Kaltwasser@KW", symbol.LoopMode[0]));
            if (media & 16) menu.Add(CString("LoopModeWw"), loopText("Durchschleifen", "@Warmwasser@WW", symbol.LoopMode[1]));
        }
    }
    if (drinking) {
        // The separator is set under the same two conditions as the entries below it, so it does
        // not appear without one of them following.
        if (selectionCount != 0 || symbol.ConsumUnitId > 0) menu.Separator();
        if (selectionCount != 0) menu.Add(CString("CreateUsageUnit"), text("Nutzungseinheit anlegen..."));
        if (symbol.ConsumUnitId > 0) {
            menu.Add(CString("RenameUsageUnit"), text("Nutzungseinheit umbenennen..."));
            menu.Add(CString("RemoveUsageUnit"), text("Nutzungseinheit löschen"));
        }
    }
    if (single) {
        addTypeEntries(menu, scheme, pos, symbol);
        addAfterTypeEntries(menu, scheme, symbol, currentMedium);
    }
    setSymbolChecks(menu, scheme, symbol);
    return menu;
}
