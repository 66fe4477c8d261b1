// Label blocks: one attribute definition per line of text, stacked about
// the block's origin, optionally written out as a drawing of their own.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/basekit/DiskPath.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/netkit/CadInterfaceHooks.h"
#include "platform/netkit/LabelLine.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace {

using Adapter::Opened;

// The single-precision value of 1.3, as the layout has always used it.
constexpr double kLineFactor = 1.2999999523162842;

// "RIGHT"/"LEFT" + "LABEL_" + the UTC time to the millisecond; a taken
// name gets "_2", "_3", ... so two labels in one millisecond both get one.
CString FreeLabelName(bool right)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate d = now.date();
    const QTime t = now.time();
    const CString base = CString(right ? "RIGHT" : "LEFT") +
                         CString::Formatted("LABEL_%u_%u_%u_%u_%u_%u_%u", unsigned(d.year()), unsigned(d.month()),
                                            unsigned(d.day()), unsigned(t.hour()), unsigned(t.minute()),
                                            unsigned(t.second()), unsigned(t.msec()));
    CString name = base;
    for (int n = 2; !getBlockDefId(name).isNull(); ++n) name = base + CString::Formatted("_%d", n);
    return name;
}

AcDb::TextHorzMode ModeOf(int alignment, bool right)
{
    switch (alignment) {
    case 0: return AcDb::kTextCenter;
    case 1: return AcDb::kTextLeft;
    case 2: return AcDb::kTextRight;
    default: return right ? AcDb::kTextLeft : AcDb::kTextRight; // away from the anchor
    }
}

// The attribute definitions of the lines, laid out; empty when the
// database refuses one of them (an empty tag, a tag with blanks).
std::vector<std::unique_ptr<AcDbAttributeDefinition>> LabelDefinitions(bool right, const CList<LabelLine>& lines)
{
    std::vector<std::unique_ptr<AcDbAttributeDefinition>> definitions;
    double stack = 0.0;
    POSITION pos = lines.GetHeadPosition();
    while (pos) stack += lines.GetNext(pos).height * kLineFactor;
    const AcDbObjectId layerZero = tvkLayerUtil::getLayerId(CString("0"), 257);

    double y = 1.3 * lines.GetHead().height + stack * 0.5;
    pos = lines.GetHeadPosition();
    while (pos) {
        const LabelLine& line = lines.GetNext(pos);
        y -= 1.3 * line.height;
        const AcGePoint3d anchor(0.0, y, 0.0);
        auto definition = std::make_unique<AcDbAttributeDefinition>();
        // Only existing layers: a label makes none ("VONBLOCK" is the block's own).
        AcDbObjectId layer = layerZero;
        if (!line.layer.IsEmpty() && line.layer != CString("VONBLOCK")) {
            const AcDbObjectId named = tvkLayerUtil::getLayerId(line.layer, 257);
            if (!named.isNull()) layer = named;
        }
        const bool accepted =
            definition->setTag(line.tag.GetString()) == Acad::eOk &&
            definition->setTextString(line.text.GetString()) == Acad::eOk &&
            definition->setHeight(line.height) == Acad::eOk &&
            definition->setWidthFactor(line.widthFactor) == Acad::eOk &&
            definition->setHorizontalMode(ModeOf(line.alignment, right)) == Acad::eOk &&
            definition->setPosition(anchor) == Acad::eOk && definition->setAlignmentPoint(anchor) == Acad::eOk &&
            definition->setTextStyle(AcDbObjectId::kNull) == Acad::eOk &&
            (layer.isNull() || definition->setLayer(layer) == Acad::eOk) &&
            definition->setColorIndex(static_cast<Adesk::UInt16>(line.colour)) == Acad::eOk;
        if (!accepted) return {};
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

// The block written out and saved where the user says; the chosen program
// path, empty when cancelled or when writing fails.
CString SaveLabel(AcDbObjectId block, const CString& proposed)
{
    AcDbDatabase* out = nullptr;
    if (Adapter::WorkingDatabase()->wblock(out, block) != Acad::eOk || !out) return CString();
    std::unique_ptr<AcDbDatabase> owned(out);
    CString chosen;
    if (!CadInterfaceHooks::AskSaveFile(AdapterModule::Translate("Label erstellen"),
                                        AdapterModule::Translate("Label-Dateien (*.dwg)|*.dwg|"), proposed, chosen))
        return CString();
    if (owned->saveAs(ToDiskPath(chosen).GetString(), true, AcDb::kDHL_CURRENT) != Acad::eOk) return CString();
    return chosen;
}

} // namespace

CString CadWrapperImpl::CreateLabelBlock(bool right, const CList<LabelLine>& lines, bool saveToFile,
                                         CString fileName)
{
    if (lines.IsEmpty() || !Adapter::WorkingDatabase()) return CString();
    tvkLayerUtil::ensureLayerVisibility(CString("0"));
    std::vector<std::unique_ptr<AcDbAttributeDefinition>> definitions = LabelDefinitions(right, lines);
    if (definitions.empty()) return CString();

    const CString name = FreeLabelName(right);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name.GetString());
    record->setOrigin(AcGePoint3d::kOrigin);
    const AcDbObjectId block = InsertBlockDef(record);
    if (block.isNull()) {
        delete record;
        return CString();
    }
    {
        Opened<AcDbBlockTableRecord> open(block, AcDb::kForWrite);
        if (!open) return CString();
        for (std::unique_ptr<AcDbAttributeDefinition>& definition : definitions) {
            if (open->appendAcDbEntity(definition.get()) != Acad::eOk) continue;
            definition.release()->close();
        }
    }
    if (!saveToFile) return name;
    return SaveLabel(block, fileName);
}
