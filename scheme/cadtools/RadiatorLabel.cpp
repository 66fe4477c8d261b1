/*
 * Fills the attributes of a radiator's label block from the radiator's record and then enlarges
 * some of the texts. The record is loaded once and turned into a map from tag to finished text,
 * while the label is walked for a second map from tag to attribute id; the two meet where the tags
 * are equal. Only ids are kept between the steps, and each object is opened and closed where it is
 * used. Fitting comes last because it measures the texts as they are drawn, so the new contents
 * must already be in place.
 */
#include "scheme/cadtools/RadiatorLabel.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/RadiatorDrawing.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/basekit/SubString.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

using RadiatorRecord::Get;

// The label's attributes by tag.
std::map<CString, AcDbObjectId> AttributesByTag(const AcDbObjectId& label)
{
    // Stays empty when the label does not open.
    std::map<CString, AcDbObjectId> out;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, label, AcDb::kForRead) != Acad::eOk) return out;
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done(); it->step()) {
        AcDbAttribute* a = nullptr;
        if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        // The tag is the key, so if two attributes share one, the later replaces the earlier and
        // only it is filled and fitted.
        out[CString(a->tagConst())] = it->objectId();
        a->close();
    }
    ref->close();
    return out;
}

// The values go on to the format unchecked, so each must match its placeholder: LabelTexts casts
// record fields to int for %d and to double for %.1f.
CString Format(const char16_t* format, auto... values)
{
    CString text;
    text.Format(CString(format), values...);
    return text;
}

// The texts of every tag a radiator label may carry.
std::map<CString, CString> LabelTexts(const SG::tRadiatorData& r, const CString& connectionSystem)
{
    const CString mm = TranslateModuleText(CString(u"mm"));
    const CString watt = TranslateModuleText(CString(u"@Watt@W"));
    const CString kgh = TranslateModuleText(CString(u"kg/h"));
    const CString litre = TranslateModuleText(CString(u"@Liter@l"));
    // Stands in when there is no global variable store; it is declared outside the choice because
    // the reference below may be bound to it for the rest of the function.
    TORVEKVARS own;
    const TORVEKVARS& vars = g_pVarStore ? *g_pVarStore : own;
    const bool withManufacturer = vars.getInt(CString(u"HK_TEXTMITHERSTELLER"), kVarSaveAsDeclared, 1) != 0;
    const CString roomNr = Get(r, RadiatorRecord::RoomNr), roomName = Get(r, RadiatorRecord::RoomName);
    const CString maker = Get(r, RadiatorRecord::Manufacturer), type = Get(r, RadiatorRecord::Type),
                  model = Get(r, RadiatorRecord::Model);
    const int h = r.Height, l = r.Length, d = r.Depth;
    std::map<CString, CString> t = {
        {CString(u"RNR"), roomNr},
        {CString(u"RNAME"), roomName},
        {CString(u"WNR"), Get(r, RadiatorRecord::ApartmentNr)},
        {CString(u"WNAME"), Get(r, RadiatorRecord::ApartmentName)},
        {CString(u"GNR"), Get(r, RadiatorRecord::StoreyNr)},
        {CString(u"GNAME"), Get(r, RadiatorRecord::StoreyName)},
        {CString(u"BNR"), Get(r, RadiatorRecord::BuildingNr)},
        {CString(u"BNAME"), Get(r, RadiatorRecord::BuildingName)},
        {CString(u"TI"), Format(u"%d", static_cast<int>(r.RoomTemp))},
        {CString(u"TI+"), Format(u"%d °C", static_cast<int>(r.RoomTemp))},
        {CString(u"QHK"), Format(u"%d", static_cast<int>(r.HeatOutput))},
        {CString(u"QHK+"), Format(u"%d %s", static_cast<int>(r.HeatOutput), watt)},
        {CString(u"HER"), maker},
        {CString(u"TYP"), type},
        {CString(u"MOD"), model},
        {CString(u"BH"), Format(u"%d", h)},
        {CString(u"BH+"), Format(u"%d %s", h, mm)},
        {CString(u"BL"), Format(u"%d", l)},
        {CString(u"BL+"), Format(u"%d %s", l, mm)},
        {CString(u"BT"), Format(u"%d", d)},
        {CString(u"BT+"), Format(u"%d %s", d, mm)},
        {CString(u"MS"), Format(u"%.1f", static_cast<double>(r.MassFlow))},
        {CString(u"MS+"), Format(u"%.1f %s", static_cast<double>(r.MassFlow), kgh)},
        {CString(u"WI"), Format(u"%.1f", static_cast<double>(r.WaterContent))},
        {CString(u"WI+"), Format(u"%.1f %s", static_cast<double>(r.WaterContent), litre)},
        {CString(u"GL"), Format(u"%d", static_cast<int>(r.SectionCount))},
        {CString(u"BDH"), Format(u"%s %s", type, model)},
        {CString(u"BDHTEXT"), Format(u"%s, %s", model, type)},
        {CString(u"ABMESSUNGEN"), Format(u"%d/%d/%d", h, l, d)},
        {CString(u"ABMESSUNGEN+"), Format(u"%d/%d/%d %s", h, l, d, mm)},
        {CString(u"TYPMOD"), r.SectionCount ? Format(u"%d/%d/%d", static_cast<int>(r.SectionCount), h, d)
                                            : Format(u"%s-%d/%d", type, h, l)},
        {CString(u"HERSTELLER_1"), !roomNr.IsEmpty() && !roomName.IsEmpty() ? Format(u"%s/%s", roomNr, roomName)
                                                                            : (roomNr.IsEmpty() ? roomName : roomNr)},
        {CString(u"HERSTELLER_2"), withManufacturer ? Format(u"%s %s %s", maker, model, type)
                                                    : Format(u"%s %s ", model, type)},
        {CString(u"HERSTELLER_3"), Format(u"%d/%d/%d", h, l, d)},
    };
    // The connection set, unless it is a user's own one.
    const CString setMaker = substr(substr(connectionSystem, 1, u'#'), 3, u'.');
    const CString product = substr(connectionSystem, 5, u'#');
    const CString userDefined = CString(u"Benutzerdefiniert");
    if (!connectionSystem.IsEmpty() && setMaker != userDefined && product != userDefined) {
        // These three tags enter the map only here; without them the caller leaves such attributes
        // as they are.
        t[CString(u"HERSTELLER_4")] = TranslateModuleText(CString(u"Anbindeset:"));
        t[CString(u"HERSTELLER_5")] = setMaker;
        t[CString(u"HERSTELLER_6")] = product;
    }
    return t;
}

// Texts of a label drawn large enough are widened to its right edge.
void FitTexts(const AcDbObjectId& label, const std::map<CString, AcDbObjectId>& attributes, double unit)
{
    AcDbBlockReference* ref = nullptr;
    // Read and closed again before the attributes are opened for writing; the extents and scale
    // are kept as values.
    if (acdbOpenObject(ref, label, AcDb::kForRead) != Acad::eOk) return;
    const AcGeScale3d scale = ref->scaleFactors();
    AcDbExtents extents;
    const bool hasExtents = ref->getGeomExtents(extents) == Acad::eOk;
    ref->close();
    // Only a label scaled more in y than in x, and above 50 in y, is fitted: 60 by 40 qualifies,
    // 60 by 60 does not.
    if (!hasExtents || !(scale.sy > scale.sx && scale.sy > 50.0)) return;
    for (const auto& [tag, id] : attributes) {
        AcDbAttribute* a = nullptr;
        if (acdbOpenObject(a, id, AcDb::kForWrite) != Acad::eOk) continue;
        const double w = a->widthFactor();
        AcDbExtents own;
        // Only left-aligned text qualifies, as the factor below assumes that it grows to the right
        // from a fixed left edge. The extents are asked for last, so they are valid once this test
        // is passed.
        if (CString(a->textStringConst()).IsEmpty() || a->horizontalMode() != AcDb::kTextLeft ||
            !(w >= 0.5 - 1e-10 && w <= 1.0 + 1e-10) || a->getGeomExtents(own) != Acad::eOk) {
            a->close();
            continue;
        }
        const double width = own.maxPoint().x - own.minPoint().x;
        // Guards the division below against text without width.
        if (width > 0.0) {
            // The room from the text's left edge to the label's right edge, less a margin of five
            // drawing units, over the present width. Text 100 wide starting at x 1000 in a label
            // ending at 1260, with unit 1, gives 255 / 100 = 2.55.
            const double factor = (extents.maxPoint().x - own.minPoint().x - 5.0 * unit) / width;
            // Text is never made smaller here. The height grows by the factor but stops at the
            // label's y scale: with factor 2.55 and scale 60, height 20 becomes 51, while height
            // 30 would reach 76.5 and is held at 60.
            if (factor > 1.0) a->setHeight(std::min(a->height() * factor, scale.sy));
        }
        a->close();
    }
}

} // namespace

int FillRadiatorLabel(AcDbObjectId radiator, AcDbObjectId label)
{
    if (label.isNull()) return 0;
    tRadiatorDrawParams params;
    if (!LoadRadiatorRecord(params, radiator, TRUE)) return 0;
    const std::map<CString, AcDbObjectId> attributes = AttributesByTag(label);
    const std::map<CString, CString> texts = LabelTexts(params.Record, params.ConnectionSystemText);
    // Driven by the label's own attributes: texts for tags it lacks are ignored, and an attribute
    // with an unknown tag keeps its contents.
    for (const auto& [tag, id] : attributes) {
        const auto text = texts.find(tag);
        if (text != texts.end()) SetAttributeText(id, text->second.GetString());
    }
    FitTexts(label, attributes, params.DrawingUnit);
    return 1;
}
