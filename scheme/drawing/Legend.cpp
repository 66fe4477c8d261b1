// The legend of the partner edition's sheet: per group of lines and pipe
// run the media and the materials the scheme draws them with.
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/netobjects/CJozRnModuleExports.h"

namespace {

// A position in this array is the run index. It selects the second dimension of the material
// lists, so the numbering must agree with what MediumToRunIndex returns for a section.
constexpr unsigned kRunMedia[3] = {8, 16, 32};

// Appends to the block and widens the box by the entity's extents.
void Append(AcDbEntity* entity, const AcDbObjectId& block, AcDbExtents& box)
{
    // The extents are read before the entity goes into the block. An entity that cannot report any
    // is still appended, it just does not widen the box.
    AcDbExtents e;
    if (entity->getGeomExtents(e) == Acad::eOk) box.addExt(e);
    appendAcDbEntity(entity, block);
}

// The text is created with new and belongs to no database yet; the caller has to hand it on to
// Append.
AcDbText* LegendText(const CString& s, double x, double y, double height, const AcDbObjectId& layer)
{
    auto* text = new AcDbText(AcGePoint3d(x, y, 0.0), s.GetString());
    text->setHeight(height);
    text->setWidthFactor(0.8);
    text->setLayer(layer);
    return text;
}

} // namespace

// Keeps the order of first insertion, which is the row order in the legend. An empty name is
// dropped and so produces no row.
void CSgDrawing::AddUniqueText(CArrayEx<CString>& list, const CString& text)
{
    if (text.IsEmpty()) return;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == text) return;
    list.Add(text);
}

// Works in two passes: first the material names are collected per group and run, then the rows are
// laid out from top to bottom and framed. Without a module for the net type the lists stay empty
// and only the two headings and the border are drawn. A null id is returned when the block could
// not be created.
AcDbObjectId CSgDrawing::BuildLegendBlock(AcDbDatabase* database)
{
    tState& st = *m_state;
    const SG::tSchemeSettings& settings = m_filer->Settings;
    // The first index is the group: 0 for rigid material under the first title, 1 for flexible
    // material under the second. The second index is the run.
    CArrayEx<CString> lists[2][3];

    CJozRnModuleExports* net = CJozUiModule::GetImplPtr()->GetJozModule(m_filer->NetType);
    if (net) {
        auto name = [net](int kind, int index) {
            CString s;
            net->GetMaterialName(kind, index, s);
            return s;
        };
        const CString rigid = name(1, settings.MatIndStarr), flexible = name(0, settings.MatIndFlex);
        // Riser and cellar fall back to the rigid default. The repeated name is then swallowed by
        // AddUniqueText, so three equal materials give one row.
        const CString riser = settings.StrangMaterial.UseDefaultMat ? rigid : name(1, settings.StrangMaterial.MatInd);
        const CString cellar = settings.KellerMaterial.UseDefaultMat ? rigid : name(1, settings.KellerMaterial.MatInd);
        const bool flexibleBranches = m_filer->GetSymbolOfType(14) || m_filer->GetSymbolOfType(19);
        for (int run = 0; run < 3; ++run) {
            bool carried = false;
            // One used riser is enough for a run to count. If the highest MaxPipeType is 16, the
            // runs 8 and 16 are listed and 32 is not.
            for (INT_PTR i = 0; i < st.UsedStrangs.GetSize(); ++i)
                carried = carried || static_cast<unsigned>(m_filer->GetStrangData(st.UsedStrangs[i]).TW.MaxPipeType) >=
                                         kRunMedia[run];
            if (!carried) continue;
            AddUniqueText(lists[0][run], rigid);
            AddUniqueText(lists[0][run], riser);
            AddUniqueText(lists[0][run], cellar);
            // The run 32 gets no flexible default here; a section with its own material can still
            // add one below.
            if (flexibleBranches && kRunMedia[run] != 32) AddUniqueText(lists[1][run], flexible);
        }
        // Only a section whose own index differs from all four settings goes on to have its curve
        // opened.
        const int known[4] = {settings.MatIndStarr, settings.MatIndFlex, settings.StrangMaterial.MatInd,
                              settings.KellerMaterial.MatInd};
        for (INT_PTR i = 0; i < st.Sections.GetSize(); ++i) {
            const SG::tSection& s = st.Sections[i];
            if (s.UseDefaultMat || s.MatInd < 0 || std::find(known, known + 4, s.MatInd) != known + 4) continue;
            const int run = SG::MediumToRunIndex(s.RunTime.Medium);
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, FromRecordId(s.RunTime.FirstCurve), AcDb::kForRead) != Acad::eOk) continue;
            // The curve class decides the group: a line counts as rigid, a polyline as flexible,
            // and other curves add nothing. Only the two flags are kept, so the entity can be
            // closed before the names are fetched.
            const bool isLine = AcDbLine::cast(e) != nullptr, isPolyline = AcDbPolyline::cast(e) != nullptr;
            e->close();
            if (isLine) AddUniqueText(lists[0][run], name(1, s.MatInd));
            else if (isPolyline) AddUniqueText(lists[1][run], name(0, s.MatInd));
        }
    }

    auto* record = new AcDbBlockTableRecord;
    // With *U the database assigns a unique anonymous block name, so several legends do not
    // collide.
    record->setName(u"*U");
    const AcDbObjectId block = InsertBlockDef(record, database);
    if (block.isNull()) {
        // With a null id the database has not taken the record over, so it still has to be freed
        // here.
        delete record;
        return block;
    }
    const AcDbObjectId layer0 = tvkLayerUtil::getLayerId(u"0", 7, database);
    AcDbExtents box;
    Append(LegendText(SG::Translate(u"Legende"), 3.5, -5.5, 3.5, layer0), block, box);
    Append(LegendText(SG::Translate(u"Haldor-Systeme"), 78.0, -13.0, 3.0, layer0), block, box);
    const double th = TORVEKVARS(database).getDouble(u"RN_LABEL_TEXTHEIGHT", 0, 2.5);
    const char16_t* titles[2] = {u"Verteilleitungen", u"Stockwerkverteilleitungen"};
    double y = -13.0;
    for (int group = 0; group < 2; ++group) {
        if (lists[group][0].GetSize() == 0) continue;
        Append(LegendText(SG::Translate(titles[group]), 3.5, y, 3.0, layer0), block, box);
        y -= 5.0;
        for (int run = 0; run < 3; ++run) {
            if (lists[group][run].GetSize() == 0) continue;
            // Half the text height above the baseline, so that the sample line runs level with the
            // middle of the text beside it.
            auto* sample = new AcDbLine(AcGePoint3d(3.5, y + th / 2, 0.0), AcGePoint3d(48.5, y + th / 2, 0.0));
            sample->setLayer(GetMediumLayer(static_cast<int>(kRunMedia[run]), 0));
            Append(sample, block, box);
            Append(LegendText(GetMediumName(kRunMedia[run]), 52.0, y, th, layer0), block, box);
            // The first material shares its row with the sample line and the medium name. A run
            // with two materials lowers y by 4 + 4 + 1 = 9, so one starting at -18 is followed by
            // the next at -27.
            for (INT_PTR i = 0; i < lists[group][run].GetSize(); ++i) {
                Append(LegendText(lists[group][run][i], 78.0, y, th, layer0), block, box);
                y -= 4.0;
            }
            y -= 1.0;
        }
    }
    if (!box.isEmpty()) {
        // The border keeps 2 units clear of everything collected in the box. Its own lines bypass
        // Append, as the box is finished by now.
        const double x0 = box.minPoint().x - 2.0, y0 = box.minPoint().y - 2.0;
        const double x1 = box.maxPoint().x + 2.0, y1 = box.maxPoint().y + 2.0;
        const AcGePoint3d c[4] = {{x0, y0, 0.0}, {x1, y0, 0.0}, {x1, y1, 0.0}, {x0, y1, 0.0}};
        for (int i = 0; i < 4; ++i) {
            auto* border = new AcDbLine(c[i], c[(i + 1) % 4]);
            border->setLayer(layer0);
            appendAcDbEntity(border, block);
        }
        // The legend is inserted at the frame's lower-left corner and sits in
        // the strip above it: its origin is the border's lower-left corner.
        AcDbBlockTableRecord* open = nullptr;
        // If the block cannot be opened the origin stays unchanged, and the block is returned all
        // the same.
        if (acdbOpenObject(open, block, AcDb::kForWrite) == Acad::eOk) {
            open->setOrigin(c[0]);
            open->close();
        }
    }
    return block;
}
