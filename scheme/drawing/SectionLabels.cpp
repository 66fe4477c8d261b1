// The section pass after the fittings: every recorded section is traced
// along the drawn pipes, merged with a section it runs into, cut at the
// break lines, its short lines marked, and handed to the net's writer.
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/basekit/BetaCode.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tLineSeg.h"

#include <unordered_map>
#include <vector>

namespace {

INT_PTR IndexOf(const SG::tObjectIdList& list, SG::tObjectId value)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == value) return i;
    return -1;
}

// Cuts the traced section at the first break line among its entities and
// consumes that line; a break line at either end does not cut.
void CutAtBreakLine(SG::tSection& section, AcDbObjectIdArray& breakLines)
{
    // Reference into the section, so the cuts below change its stored curves directly.
    SG::tObjectIdList& curves = section.RunTime.Curves;
    for (int b = 0; b < breakLines.length(); ++b) {
        const INT_PTR k = IndexOf(curves, ToRecordId(breakLines[b]));
        if (k < 0) continue;
        // The line is used up even when it sits at an end and cuts nothing. The search ends with
        // this one, so a section consumes at most one break line, the first in the order of the
        // break line list.
        breakLines.removeAt(b);
        const INT_PTR anchor = IndexOf(curves, section.RunTime.FirstCurve);
        if (k > 0 && k < curves.GetSize() - 1 && anchor >= 0) {
            // The part that holds the first curve is kept. With curves a, b, c, d, e and the break
            // line c at index 2, an anchor at a leaves a, b, while an anchor at d leaves c, d, e,
            // break line included.
            if (anchor < k) curves.SetSize(k);
            else curves.RemoveAt(0, k);
        }
        return;
    }
}

const std::vector<int>& Palette(int netType)
{
    static const std::vector<int> water = {4, 5, 140, 200, 150};
    static const std::vector<int> heating = {6, 40, 60, 63, 67, 85, 120};
    static const std::vector<int> gas = {3, 4, 5, 6, 200};
    return netType == 1 ? heating : netType == 2 ? gas : water;
}

} // namespace

// Works in two passes: the first settles which curves belong to which section, the second marks
// short lines and writes the labels, which needs the merged and cut curve lists of all sections.
void CSgDrawing::LabelSections()
{
    tState& st = *m_state;
    CPipeConnector* connector = CPipeConnector::GetInstance();
    connector->BuildPointIndex();
    std::unordered_map<SG::tObjectId, INT_PTR> sectionOf;
    sectionOf.reserve(static_cast<size_t>(st.Sections.GetSize()) * 2);
    for (INT_PTR i = 0; i < st.Sections.GetSize(); ++i) {
        SG::tSection& section = st.Sections[i];
        // The first curve already lies in an earlier section's trace, so this section joins that
        // one. Its entry stays in the array, which keeps the indexes stored in the map valid.
        const auto mapped = sectionOf.find(section.RunTime.FirstCurve);
        if (mapped != sectionOf.end()) {
            st.Sections[mapped->second].Merge(section, true);
            section.Reset();
            continue;
        }
        // Tracing fills a copy, so a failed trace leaves the section's own curves as they were.
        SG::tSection traced = section;
        traced.RunTime.Curves.RemoveAll();
        if (!connector->TraceSection(traced)) continue;
        section.RunTime.Curves = traced.RunTime.Curves;
        // The cut comes before the curves are mapped: a later section that starts on a cut-off
        // curve stays separate instead of being merged.
        CutAtBreakLine(section, st.SectionBreakLines);
        for (INT_PTR k = 0; k < section.RunTime.Curves.GetSize(); ++k) sectionOf[section.RunTime.Curves[k]] = i;
    }

    if (BetaCode::Check(u"HighlightSections")) HighlightSections();

    const CString code = GetNetCode();
    const CString application = u"TVK_" + code + u"_BT";
    // A setting of 0.2 at a drawing unit of 1 gives 200; lines of that length or more are not
    // short.
    const double tolerance =
        TORVEKVARS().getDouble(code + u"_LABEL_TS_TOLER", 0, 0.2) * 1000.0 * st.DrawingUnit;
    for (INT_PTR i = 0; i < st.Sections.GetSize(); ++i) {
        SG::tSection& section = st.Sections[i];
        const SG::tObjectIdList& curves = section.RunTime.Curves;
        int labelled = -1; // unknown until the first short line: 1 when the section carries the record
        for (INT_PTR k = 0; curves.GetSize() > 1 && k < curves.GetSize(); ++k) {
            tLineSeg line;
            if (!line.Read(FromRecordId(curves[k])) || line.Length() >= tolerance) continue;
            if (labelled < 0) {
                labelled = 0;
                for (INT_PTR n = 0; n < curves.GetSize() && !labelled; ++n)
                    labelled = HasXData(FromRecordId(curves[n]), application);
                // No curve of the section carries the record, so its other short lines need no
                // look either.
                if (!labelled) break;
            }
            if (!HasXData(line.id, application)) LabelShortLine(static_cast<int>(section.RunTime.Medium), line.id);
        }
        SetSectionLabelData(section);
    }
}

void CSgDrawing::HighlightSections()
{
    const tState& st = *m_state;
    const std::vector<int>& palette = Palette(m_filer ? m_filer->NetType : 0);
    for (INT_PTR i = 0; i < st.Sections.GetSize(); ++i) {
        const SG::tObjectIdList& curves = st.Sections[i].RunTime.Curves;
        for (INT_PTR k = 0; k < curves.GetSize(); ++k) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, FromRecordId(curves[k]), AcDb::kForWrite) != Acad::eOk) continue;
            // The colours repeat: with a palette of seven, section 7 gets the colour of section 0
            // again.
            e->setColorIndex(static_cast<Adesk::UInt16>(palette[static_cast<size_t>(i) % palette.size()]));
            e->close();
        }
    }
}
