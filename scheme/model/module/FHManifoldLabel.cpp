/*
 * Writes the record of a floor-heating manifold into the attributes of its label block.
 * FillFHManifoldLabel first gets the record, then notes the label's attribute ids by tag, and last
 * sets each text whose tag the label has. The tag map is static and shared, emptied and refilled
 * for each label, so one label must be finished before the next is begun.
 */
#include "scheme/model/module/FHManifoldLabel.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/model/SgEnums.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/ObjectHandles.h"

#include <climits>
#include <cmath>
#include <map>

namespace {

// Values from another module may be anything; no cast of them overflows.
int TruncToInt(double v)
{
    // NaN would pass both range checks below, because every comparison with it is false, and the
    // cast would then be undefined. Infinities also become 0 here, not a limit.
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

CString F1(double v) { return CString::Formatted(CString("%.1f"), v); }
// A unit such as "@Watt@W" is a translation key with its context between the @ signs, so it is
// translated before it is put behind the number.
CString F1Unit(double v, const char* unit) { return CString::Formatted(CString("%.1f %s"), v, TranslateModuleText(CString(unit))); }
CString D(int v) { return CString::Formatted(CString("%d"), v); }
CString DUnit(int v, const char* unit) { return CString::Formatted(CString("%d %s"), v, TranslateModuleText(CString(unit))); }

// The attributes of a label, by tag; built anew for each label.
std::map<CString, AcDbObjectId>& TagMap()
{
    static std::map<CString, AcDbObjectId> tags;
    return tags;
}

void CollectAttributes(const AcDbBlockReference* label)
{
    TagMap().clear();
    AcDbObjectIterator* it = label->attributeIterator();
    for (it->start(); !it->done(); it->step()) {
        AcDbAttribute* attribute = nullptr;
        // An attribute that cannot be opened is left out of the map, so its text in the label
        // stays as it was.
        if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        // emplace keeps the first id when a tag occurs twice, so a later attribute with the same
        // tag is not written.
        TagMap().emplace(CString(attribute->tagConst()), it->objectId());
        attribute->close();
    }
    // The iterator belongs to the caller of attributeIterator and must be deleted here.
    delete it;
}

void SetLabelAttributeText(AcDbObjectId attributeId, const CString& text)
{
    AcDbAttribute* attribute = nullptr;
    if (acdbOpenObject(attribute, attributeId, AcDb::kForWrite) != Acad::eOk) return;
    attribute->setTextString(text.GetString());
    attribute->close();
}

} // namespace

bool IsFHManifoldBlock(const AcDbBlockReference* ref)
{
    if (!ref) return false;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return false;
    // The name is put in capitals first, so "fbhv_6" matches as well. Position 0 counts as found;
    // only a negative result means the text is missing.
    const bool manifold = CString(block->name()).MakeUpper().Find(CString("FBHV")) >= 0;
    block->close();
    return manifold;
}

bool IsFHManifoldBlock(AcDbObjectId refId)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return false;
    const bool manifold = IsFHManifoldBlock(ref);
    ref->close();
    return manifold;
}

int GetFHManifoldData(AcDbObjectId manifoldRef, SG::tFHManifoldData& data)
{
    if (!IsFHManifoldBlock(manifoldRef)) return 0;
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    // The result of the notification is not used; whether there is a net object is settled by the
    // cast below.
    module->NotifyJozModule(SG::eNetHeating, 1);
    // The cast gives null both when no object is registered and when it is of another class, and
    // either case ends in the answer 0.
    auto* heating = dynamic_cast<CJozNetHeating2*>(module->GetJozModule(SG::eNetHeating));
    return heating ? heating->GetManifoldData(ToHandle(manifoldRef), data) : 0;
}

std::vector<std::pair<CString, CString>> ManifoldLabelTexts(const SG::tFHManifoldData& d)
{
    // 100 Pa are 1 mbar, and the fraction is cut, not rounded: 2570 Pa give 25.7 and are shown as
    // 25 mbar.
    const int mbar = TruncToInt(d.PressureLoss / 100.0);
    const int pa = TruncToInt(d.PressureLoss);
    // A tag ending in "+" takes the value with its unit, the same tag without it the bare number.
    return {
        {CString("VE_NR"), SG::EightBitFieldToText(d.Number, sizeof d.Number)},
        {CString("VE_NAME"), SG::GetManifoldDataName(d)},
        {CString("QNORM"), F1(d.HeatOutput)},
        {CString("QNORM+"), F1Unit(d.HeatOutput, "@Watt@W")},
        {CString("MS"), F1(d.MassFlow)},
        {CString("MS+"), F1Unit(d.MassFlow, "kg/h")},
        {CString("DP_MBAR"), D(mbar)},
        {CString("DP_MBAR+"), DUnit(mbar, "mbar")},
        {CString("DP"), D(pa)},
        {CString("DP+"), DUnit(pa, "@Pascal@Pa")},
        {CString("N"), D(d.ConnectionCount)},
        {CString("WI"), F1(d.WaterContent)},
        {CString("WI+"), F1Unit(d.WaterContent, "@Liter@l")},
        {CString("TVK_KIV_MANIFOLD_CIRCUITS"), D(d.CircuitCount)},
    };
}

int FillFHManifoldLabel(AcDbObjectId manifoldRef, AcDbObjectId labelRef)
{
    SG::tFHManifoldData data{};
    data.Valid = 1;
    if (!GetFHManifoldData(manifoldRef, data)) return 0;
    AcDbBlockReference* label = nullptr;
    if (acdbOpenObject(label, labelRef, AcDb::kForRead) != Acad::eOk) return 0;
    CollectAttributes(label);
    // The label is closed before its attributes are opened for writing; from here on the collected
    // ids are enough.
    label->close();
    for (const auto& [tag, text] : ManifoldLabelTexts(data)) {
        const auto it = TagMap().find(tag);
        if (it != TagMap().end()) SetLabelAttributeText(it->second, text);
    }
    return 1;
}
