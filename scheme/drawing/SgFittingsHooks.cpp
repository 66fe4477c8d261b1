/*
 * Routes the fittings engine's static callbacks to the current drawing: lines are tested against
 * its ExcludedLines, and a replacement is carried into its sections and riser line groups.
 */
#include "scheme/drawing/SgFittingsHooks.h"

#include "scheme/drawing/SgDrawingState.h"

CSgDrawing* g_pCurrentDrawing = nullptr;

int CSgDrawing::AcceptFittingLine(AcDbObjectId line)
{
    // With no current drawing there is no exclusion list, so the line is accepted.
    if (!g_pCurrentDrawing) return TRUE;
    const auto& excluded = g_pCurrentDrawing->State().ExcludedLines;
    return excluded.find(line) == excluded.end();
}

void CSgDrawing::OnLineReplaced(AcDbObjectId oldLine, AcDbObjectId newLine)
{
    if (g_pCurrentDrawing) g_pCurrentDrawing->ReplaceLine(oldLine, newLine);
}

void CSgDrawing::ReplaceLine(const AcDbObjectId& oldLine, const AcDbObjectId& newLine)
{
    tState& st = *m_state;
    for (SG::tSection& section : st.Sections) {
        if (section.RunTime.FirstCurve == static_cast<SG::tObjectId>(oldLine.asOldId()))
            section.RunTime.FirstCurve = static_cast<SG::tObjectId>(newLine.asOldId());
    }
    const auto group = st.StrangLineIndex.find(oldLine);
    if (group == st.StrangLineIndex.end() || newLine.isNull()) return;
    const int index = group->second;
    if (index < 0 || static_cast<size_t>(index) >= st.StrangLineGroups.size()) return;
    AcDbObjectIdArray& ids = *st.StrangLineGroups[static_cast<size_t>(index)];
    const int at = ids.find(oldLine);
    if (at < 0) return;
    // The old id stays in the group with the new one right behind it, and both then index the same
    // group.
    ids.insertAt(at + 1, newLine);
    st.StrangLineIndex[newLine] = index;
}
