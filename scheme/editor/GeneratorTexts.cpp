/*
 * Turns scheme data and numeric codes into the captions, tooltips, menu texts and colours the
 * editor shows. The functions keep no state of their own and can be called in any order. Codes
 * they do not know give an empty string, black or 0 instead of an error, and the tooltip leaves
 * such empty parts out. For the painting, GetNetMedium gives the main medium of a net,
 * IsMediumUsed decides which media a strang carries and GetMediumColour gives the pen colour.
 */
#include "scheme/editor/GeneratorTexts.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ArxText.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/tvkFrameworkManager.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/SgTranslate.h"

using SG::Translate;

namespace {

void AppendPart(CString& text, const CString& part)
{
    if (!text.IsEmpty()) text += ", ";
    text += part;
}

} // namespace

CString GetStrangValveText(int type)
{
    // These numbers are not those of GetControlValveText: 2 is a Differenzdruckregler here but a
    // Statisches Regulierventil there.
    switch (type) {
    case 0: return Translate("kein Ventil");
    case 1: return Translate("Statisches Regulierventil");
    case 2: return Translate("Differenzdruckregler");
    case 3: return Translate("Absperrarmatur");
    default: return CString();
    }
}

CString GetControlValveText(int type)
{
    switch (type) {
    case 0: return Translate("kein Ventil");
    case 1: return Translate("3-Wege-Ventil");
    case 2: return Translate("Statisches Regulierventil");
    default: return CString();
    }
}

CString GetStrangValveSlide(int type)
{
    switch (type) {
    case 1: return CString("H_STRV_Vert");
    case 2: return CString("DIFFREG_Vert");
    case 3: return CString("H_701_Vert");
    default: return CString();
    }
}

CString FormatSectionCaption(const SG::tSection& section)
{
    CString text;
    if (section.Length > 0) {
        text = CString::Formatted("%.2f", section.Length);
        // Must run before the general replacement, which would leave no ".00" to find. A length of
        // 3 becomes "3,0", 2.5 becomes "2,50", and 3 with two bends "3,0/2".
        text.Replace(CString(".00"), CString(",0"));
        text.Replace(u'.', u',');
        if (section.AddBend90Count != 0) text += CString::Formatted("/%d", section.AddBend90Count);
    } else if (section.AddBend90Count != 0) {
        // Dots stand in for the missing length, as in "../2". With neither length nor bends the
        // text stays empty.
        text = CString::Formatted("../%d", section.AddBend90Count);
    }
    return text;
}

CString FormatRadiatorButtonText(const SG::tRadiatorData& radiator)
{
    return CString::Formatted("%s\n%d", RadiatorRecord::Get(radiator, RadiatorRecord::RoomNr),
                              static_cast<int>(radiator.HeatOutput));
}

CString FormatRadiatorTooltip(const SG::tRadiatorData& radiator)
{
    namespace F = RadiatorRecord;
    CString text;
    const CString roomNr = F::Get(radiator, F::RoomNr);
    if (!roomNr.IsEmpty()) AppendPart(text, CString::Formatted("%s %s", Translate("Raum-Nr."), roomNr));
    const CString roomName = F::Get(radiator, F::RoomName);
    if (!roomName.IsEmpty()) AppendPart(text, roomName);
    const CString maker = F::Get(radiator, F::Manufacturer);
    const CString model = F::Get(radiator, F::Model);
    const CString type = F::Get(radiator, F::Type);
    if (!maker.IsEmpty() || !model.IsEmpty() || !type.IsEmpty()) {
        CString product = CString::Formatted("%s %s %s", maker, model, type);
        // A missing model or type leaves blanks at the end, which would otherwise stand before the
        // next comma.
        product.TrimRight();
        AppendPart(text, product);
    }
    // Added without a condition, so the tooltip is never empty. The casts cut off fractions and do
    // not round.
    AppendPart(text, CString::Formatted("%i/%i/%i, %d%s", static_cast<int>(radiator.Height),
                                        static_cast<int>(radiator.Depth), static_cast<int>(radiator.Length),
                                        static_cast<int>(radiator.HeatOutput), Translate("@Watt@W")));
    return text;
}

CString GetStrangTooltip(const CSgFiler& scheme, int strang)
{
    if (!scheme.IsValidStrang(strang)) return CString();
    const SG::tStrangData& data = scheme.GetStrangData(strang);
    CString text = data.Name;
    // Puts the comma in front without a test, unlike AppendPart, because the text already begins
    // with the strang's name.
    const auto add = [&text](const CString& part) { text += CString::Formatted(", %s", part); };
    if (data.HZ.ValveType > 0) {
        const CString valve = GetStrangValveText(data.HZ.ValveType);
        if (!valve.IsEmpty()) add(valve);
    }
    // Only the temperatures depend on the net type; the other parts follow from their own values
    // alone.
    if (scheme.Is(SG::eNetHeating)) text += CString::Formatted(", %.0f°/%.0f°", data.HZ.VLTemp, data.HZ.RLTemp);
    if (data.HZ.SingleMixed) add(Translate("Separater Abgang am Hauptverteiler"));
    if (data.HZ.ControlValveType > 0) {
        const CString valve = GetControlValveText(data.HZ.ControlValveType);
        if (!valve.IsEmpty()) add(valve);
    }
    if (data.HZ.Filter) add(Translate("Schmutzfänger"));
    return text;
}

CString GetDisplayName(const CString& blockName)
{
    // A temporary symbol that carries just the block name lets the symbol's own naming rule
    // decide.
    SG::tSymbol symbol;
    symbol.BlockName = blockName;
    const CString name = symbol.GetDisplayName();
    // A block name is shown as it stands.
    return name == blockName ? name : Translate(name);
}

CString GetHeightMenuText(const SG::tSymbol& symbol)
{
    if (symbol.HasProps())
        return CString::Formatted("%s (%i) ...", Translate("Einbauhöhe"), static_cast<int>(symbol.GetProps()->Height));
    return CString::Formatted("%s...", Translate("Einbauhöhe"));
}

CString FormatActiveState(int state)
{
    // The leading blank lets the result be appended directly to another text; states other than 0
    // and 1 add nothing.
    if (state == 1) return CString::Formatted(" (%s)", Translate("aktiviert"));
    if (state == 0) return CString::Formatted(" (%s)", Translate("deaktiviert"));
    return CString();
}

CString GetLayerMediumName(const AcDbObjectId& entity)
{
    AcDbEntity* object = nullptr;
    if (acdbOpenObject(object, entity, AcDb::kForRead) != Acad::eOk || !object) return CString();
    ACHAR* layer = object->layer();
    // Closed before the layer name is tested, so that no return path leaves the entity open. The
    // name is a separate string that the caller must free, hence the copy and acutDelString.
    object->close();
    if (!layer) return CString();
    const CString layerName(layer);
    acutDelString(layer);

    const CString medium = tvkFrameworkManager::instance()->GetMediumOfLayerName(layerName);
    if (medium.IsEmpty()) return CString();
    tvkMedienManager* media = tvkMedienManager::instance();
    // The name is found in two steps, from layer to medium code and from code to medium record. A
    // miss in either gives an empty string.
    const AcDbObjectId record = media->getAtLayerkuerzel(medium);
    if (record.isNull()) return CString();
    return media->getBezeichnung(record);
}

COLORREF GetMediumColour(int medium, int waterHeaterMode)
{
    switch (medium) {
    case 1:
    // Sharing red with medium 1 causes no mix-up within a strang, since GetNetMediaOrder puts the
    // two in different nets.
    case 16: return RGB(255, 0, 0);
    case 2: return RGB(0, 0, 204);
    case 8: return RGB(0, 220, 0);
    case 32: return waterHeaterMode > 0 ? RGB(127, 0, 255) : RGB(255, 191, 0);
    case 128: return RGB(153, 114, 76);
    case 8192: return RGB(236, 183, 0);
    default: return RGB(0, 0, 0);
    }
}

int GetNetMedium(int netType)
{
    // Matches the first entry of GetNetMediaOrder for each net, so branch lines have the colour of
    // the first pipe.
    switch (netType) {
    case SG::eNetDrinkingWater: return 8;
    case SG::eNetHeating: return 1;
    case SG::eNetGas: return 8192;
    case SG::eNetWasteWater: return 128;
    default: return 0;
    }
}

BOOL IsMediumUsed(int medium, const SG::tStrangData& strang, int netType)
{
    if (medium == 0) return FALSE;
    if (netType != SG::eNetDrinkingWater) return TRUE;
    // Works because the drinking water media rise in drawing order: a MaxPipeType of 16 includes 8
    // and 16 but not 32.
    return medium <= strang.TW.MaxPipeType ? TRUE : FALSE;
}

COLORREF GetUsageUnitColour(const SG::tSymbol& symbol)
{
    static constexpr COLORREF colours[4] = {RGB(128, 255, 128), RGB(128, 255, 255), RGB(255, 192, 192),
                                            RGB(255, 192, 255)};
    // The remainder of a negative id is negative in C++, so it is shifted into range: -1 gives
    // index 3. Ids that differ by a multiple of 4 share a colour.
    const int unit = symbol.ConsumUnitId % 4;
    return colours[unit < 0 ? unit + 4 : unit];
}
