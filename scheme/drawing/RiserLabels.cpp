// The riser labels above the scheme: the riser-label block with number,
// name and (heating) temperatures, or the riser's name as a centred text
// when the label drawing is missing.
#include "scheme/drawing/BlockExtents.h"
#include "scheme/drawing/DrawnExtents.h"
#include "scheme/drawing/PrintLanguage.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/LineWeight.h"

#include "platform/arx/AcDbText.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"

namespace {

// Rounds to whole degrees: 54.6 becomes "55".
CString FormatTemperature(double value)
{
    CString s;
    s.Format(u"%.0f", value);
    return s;
}

} // namespace

AcDbObjectId CSgDrawing::LoadStrangLabelBlock() const
{
    // Without a drawing the riser's name is drawn as a text.
    CString file;
    m_filer->GetStrangLabelFile(file);
    if (file.IsEmpty()) return AcDbObjectId::kNull;
    return BlockDefLoad(file, CString());
}

// Places one label per used riser, in a row above the scheme, and adds its extents to the
// scheme's. The block decides for the whole run: with it the attributes are filled in, without it
// the riser's name is drawn as text.
void CSgDrawing::DrawRiserLabels()
{
    const PrintLanguageScope printLanguage;
    tState& st = *m_state;
    const AcDbObjectId layer = GetTextLayer();
    const AcDbObjectId block = LoadStrangLabelBlock();
    AcDbExtents blockBox;
    const bool centre = !block.isNull() && GetBlockDefExtents(block, blockBox);
    const double sheetScale = st.SheetScale.sx;
    // The height is fixed before the loop because the labels enlarge SchemeExtents as they are
    // added; read inside it, each label would land above the previous one.
    const double y = st.SchemeExtents.Extents.Max.Y + 100.0 * st.DrawingUnit;
    for (INT_PTR i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        const int r = st.UsedStrangs[i];
        const SG::tStrangGeometry& g = GetStrangGeometry(r);
        const SG::tStrangData& data = m_filer->GetStrangData(r);
        double x = (g.X + g.SecondX) / 2.0;
        AcDbExtents drawn;
        if (!block.isNull()) {
            // Moves the insertion point left by half the scaled width, which centres a block whose
            // base point is on its left edge. A block 60 wide at scale 50 moves by 1500. Without
            // known extents the insertion point itself stays on the riser's middle.
            if (centre) x -= (blockBox.maxPoint().x - blockBox.minPoint().x) * sheetScale * 0.5;
            const AcDbObjectId ref = TorvekInsert(block, layer, AcGePoint3d(x, y, 0.0), 0.0, st.SheetScale,
                                                  AcGeVector3d::kZAxis, ModelSpaceName(), nullptr,
                                                  st.SymbolAttributes.get());
            // A failed insertion leaves the riser without a label; the text is no substitute here.
            if (ref.isNull()) continue;
            CString number;
            // Riser numbers count from 0 inside and from 1 on the drawing.
            number.Format(u"%i", r + 1);
            SetAttributeText(ref, u"NR", number.GetString());
            SetAttributeText(ref, u"NAME", data.Name.GetString());
            if (m_filer->NetType == 1) {
                SetAttributeText(ref, u"VLT", FormatTemperature(data.HZ.VLTemp).GetString());
                SetAttributeText(ref, u"RLT", FormatTemperature(data.HZ.RLTemp).GetString());
            }
            if (GetEntityExtents(ref, drawn)) DrawnExtents::Add(st.SchemeExtents, drawn);
            continue;
        }
        const AcGePoint3d at(x, y, 0.0);
        auto* text = new AcDbText(at, data.Name.GetString());
        text->setHeight(sheetScale * 2.5);
        text->setLineWeight(static_cast<AcDb::LineWeight>(ToStandardLineWeight(2.5)));
        text->setHorizontalMode(AcDb::kTextCenter);
        // Text that isn't left-justified is placed by its alignment point, so the position given
        // to the constructor isn't enough.
        text->setAlignmentPoint(at);
        if (!layer.isNull()) text->setLayer(layer);
        // The extents depend on height and alignment, so they are taken after those are set and
        // before the text is handed to InsertEntity.
        if (text->getGeomExtents(drawn) == Acad::eOk) DrawnExtents::Add(st.SchemeExtents, drawn);
        InsertEntity(text);
    }
}
