// The title-block texts callers deposit before a run, and the remarks box
// that the partner edition's sheet shows beside the title block.
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/EntityFunctions.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <algorithm>

namespace {

constexpr int kMaxRemarkLines = 8;
constexpr double kCharacterWidth = 83.472; // drawing units per character at unit 1
constexpr double kBoxPadding = 180.0;
constexpr double kMaxBoxWidth = 7000.0;
constexpr double kMinWidthFactor = 0.4;

// The text style of the title block's attribute of that tag; null when none.
AcDbObjectId AttributeTextStyle(const AcDbObjectId& titleBlock, const char16_t* tag)
{
    AcDbObjectId attribute, style;
    if (!FindAttributeOfBlockRef(attribute, titleBlock, tag)) return style;
    AcDbAttribute* a = nullptr;
    // The attribute is closed as soon as its style is read; left open, it would block a later open
    // for write.
    if (acdbOpenObject(a, attribute, AcDb::kForRead) == Acad::eOk) {
        style = a->textStyle();
        a->close();
    }
    return style;
}

} // namespace

// Splits the text at its line breaks and sizes the box by the character count of the longest line,
// not by real glyph widths. Text beyond the eighth line is dropped. When the lines are all empty
// the result is FALSE and both widths stay unset.
BOOL CSgDrawing::MeasureRemarks(const CString& text, CArrayEx<CString>& lines, double& width,
                                double& widthFactor) const
{
    lines.RemoveAll();
    int start = 0;
    while (lines.GetSize() < kMaxRemarkLines) {
        const int end = text.Find(u"\r\n", start);
        lines.Add(end < 0 ? text.Mid(start) : text.Mid(start, end - start));
        if (end < 0) break;
        start = end + 2;
    }
    int longest = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) longest = std::max(longest, lines[i].GetLength());
    if (longest == 0) return FALSE;
    const double u = m_state->DrawingUnit;
    widthFactor = 0.8;
    width = kCharacterWidth * u * longest + kBoxPadding * u;
    if (width > kMaxBoxWidth * u) {
        // The factor needs the uncapped width, so it comes before the cap. At unit 1, 100
        // characters measure 8347.2 + 180 = 8527.2, which gives a factor of about 0.66 and a width
        // of 7000.
        widthFactor = 0.8 * kMaxBoxWidth * u / width;
        width = kMaxBoxWidth * u;
    }
    widthFactor = std::max(widthFactor, kMinWidthFactor);
    return TRUE;
}

// Draws the lines into a box directly left of the title block, with the width and factor from
// MeasureRemarks. Just the left and top edges are drawn; the right one coincides with the title
// block's left extent. A title block without extents or a width below one unit draws nothing.
BOOL CSgDrawing::DrawRemarksBox(const CArrayEx<CString>& lines, double width, double widthFactor)
{
    const tState& st = *m_state;
    const double u = st.DrawingUnit;
    AcDbExtents box;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, st.TitleBlockRef, AcDb::kForRead) != Acad::eOk) return FALSE;
    const bool known = ref->getGeomExtents(box) == Acad::eOk;
    ref->close();
    if (!known || width < u) return FALSE;

    const double left = box.minPoint().x - width;
    const AcDbObjectId layer = FrameworkHelpers::GetLayerId(nullptr, u"@FORMAT", nullptr, TRUE);
    const AcDbObjectId style = AttributeTextStyle(st.TitleBlockRef, u"PROJEKT");
    const double height = st.LabelTextScale.sx;
    double y = box.maxPoint().y - 65.0 * u;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        // The insertion point is the foot of the text, so the height comes off first. With the top
        // at 1000, a height of 200 and unit 1 the lines stand at 735 and 435, one and a half
        // heights apart.
        y -= height;
        auto* text = new AcDbText(AcGePoint3d(left + 80.0 * u, y, 0.0), lines[i].GetString());
        text->setHeight(height);
        text->setWidthFactor(widthFactor);
        text->setLayer(layer);
        if (!style.isNull()) text->setTextStyle(style);
        InsertEntity(text);
        y -= height / 2.0;
    }
    AcDbObjectId edge;
    InsertLine(edge, AcGePoint3d(left, box.minPoint().y, 0.0), AcGePoint3d(left, box.maxPoint().y, 0.0), &layer);
    InsertLine(edge, AcGePoint3d(left, box.maxPoint().y, 0.0), AcGePoint3d(box.minPoint().x, box.maxPoint().y, 0.0),
               &layer);
    return TRUE;
}
