// The drawing sheet: title block with its texts, the frame sized to the
// paper, the project's logo and the page-break lines.
#include "scheme/drawing/BlockExtents.h"
#include "scheme/drawing/DrawnExtents.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SheetFitting.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbRasterImage.h"
#include "platform/arx/AcDbRasterImageDef.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kMarginMm = 400.0;
const char16_t* const kPageBreakLinetype = u"ACAD_ISO02W100";

// Each text of the map on the title block, on one line without trailing
// blanks; the map is emptied for the next sheet.
void WriteTitleBlockTexts(const AcDbObjectId& titleBlock, CMapStringToString& texts)
{
    for (POSITION pos = texts.GetStartPosition(); pos;) {
        CString tag, text;
        texts.GetNextAssoc(pos, tag, text);
        // The trim comes after the replacement so that a closing line break goes too: "Flat 3\r\n"
        // first becomes "Flat 3 ", then "Flat 3".
        text.Replace(u"\r\n", u" ");
        text.TrimRight();
        SetAttributeText(titleBlock, tag.GetString(), text.GetString());
    }
    texts.RemoveAll();
}

AcDbObjectId DrawFrameLine(const AcGePoint3d& a, const AcGePoint3d& b, const AcDbObjectId& layer)
{
    AcDbObjectId id;
    InsertLine(id, a, b, &layer);
    return id;
}

} // namespace

// No separator is put between folder and name, so LabelFolder has to end with one.
CString CSgDrawing::GetLabelFile(const CString& name, BOOL localized) const
{
    CString path = m_state->LabelFolder + name + u".dwg";
    if (localized) path = CLocalizer::GetLocalizedFileEx(path, 0, 0, 1, 0, nullptr);
    return path;
}

// Measures the title block, sizes and fits the sheet around the scheme, then inserts and draws.
// Without a loadable, measurable block nothing is drawn and the texts stay in their map.
void CSgDrawing::DrawTitleBlock(const SG::tSchemeDrawParams& params)
{
    tState& st = *m_state;
    const double sheetScale = st.SheetScale.sx;
    const tPaper paper = PaperOfDevice(params, sheetScale);

    const AcDbObjectId block = BlockDefLoad(GetLabelFile(u"Schriftfeld_Handwerker", TRUE), CString());
    AcDbExtents blockBox;
    if (block.isNull() || !GetBlockDefExtents(block, blockBox)) return;
    const double tbX = (blockBox.maxPoint().x - blockBox.minPoint().x) * st.SheetScale.sy;
    const double tbY = (blockBox.maxPoint().y - blockBox.minPoint().y) * st.SheetScale.sy;

    const SG::tExtents3 e = st.SchemeExtents.Extents;
    const double dx = std::max(e.Max.X - e.Min.X, tbX);
    const double dy = e.Max.Y - e.Min.Y;
    const double m = kMarginMm * st.DrawingUnit;
    // With a drawing of 5000 by 3000, a title block of 1800 by 500 and a margin of 400, Strip is
    // 900, Width 5800 and Height 4300, which leaves 400 free on the left, right and top.
    tSheetSize sheet;
    sheet.Strip = tbY + m;
    sheet.Width = dx + 2.0 * m;
    sheet.Height = dy + sheet.Strip + m;

    CArrayEx<CString> remarks;
    double remarksWidth = 0.0, remarksFactor = 0.8;
    AcDbObjectId legend;
    AcDbExtents legendBox;
    const bool partner = m_filer && m_filer->IsMorvanaSmart();
    if (partner) {
        double w = tbX;
        CString text;
        // This reads the remarks while the map still holds them; WriteTitleBlockTexts empties it
        // further down. An emptied list is what later keeps DrawRemarksBox from running.
        if (st.TitleBlockTexts.Lookup(u"BEMERKUNGEN", text) && MeasureRemarks(text, remarks, remarksWidth, remarksFactor))
            w += remarksWidth;
        else
            remarks.RemoveAll();
        legend = BuildLegendBlock(acdbHostApplicationServices()->workingDatabase());
        if (!legend.isNull() && GetBlockDefExtents(legend, legendBox)) {
            // Title block, remarks and legend stand side by side, so widths add up while the strip
            // takes the greater height: a legend 1200 high raises a strip of 900 to 1200, and
            // Height follows.
            w += (legendBox.maxPoint().x - legendBox.minPoint().x) * sheetScale;
            sheet.Strip = std::max(sheet.Strip, (legendBox.maxPoint().y - legendBox.minPoint().y) * sheetScale);
            sheet.Height = dy + sheet.Strip + m;
        }
        sheet.Width = std::max(sheet.Width, w);
    }
    FitSheetToPaper(sheet, paper, params.FitPagesAcross != 0, params.FitPageHeight != 0);

    // The sheet's lower right corner, taken after the fit because the frame is measured from it: a
    // wider sheet grows to the left, a higher one upwards.
    const AcGePoint3d p(e.Max.X + m, e.Min.Y - sheet.Strip, 0.0);
    const AcDbObjectId layer = FrameworkHelpers::GetLayerId(nullptr, u"@FORMAT", nullptr, TRUE);
    st.TitleBlockRef = TorvekInsert(block, layer, p, 0.0, st.SheetScale);

    const AcGePoint3d lowLeft(p.x - sheet.Width, p.y, 0.0), highRight(p.x, p.y + sheet.Height, 0.0);
    const AcGePoint3d highLeft(lowLeft.x, highRight.y, 0.0);
    DrawFrameLine(lowLeft, p, layer);
    DrawFrameLine(p, highRight, layer);
    DrawFrameLine(highRight, highLeft, layer);
    DrawFrameLine(highLeft, lowLeft, layer);
    // Two opposite corners cover the whole frame. They go in before DrawPageBreaks, which takes
    // its left edge and line height from these extents.
    DrawnExtents::AddPoint(st.SchemeExtents, p);
    DrawnExtents::AddPoint(st.SchemeExtents, highLeft);

    DrawLogo(layer);
    if (partner && remarks.GetSize() > 0) DrawRemarksBox(remarks, remarksWidth, remarksFactor);
    WriteTitleBlockTexts(st.TitleBlockRef, st.TitleBlockTexts);
    if (partner && !legend.isNull()) TorvekInsert(legend, layer, lowLeft, 0.0, st.SheetScale);

    double pageWidth = 0.0;
    const int pages = CountPagesAcross(sheet, paper, pageWidth);
    if (pages > 1) DrawPageBreaks(pages, pageWidth, layer);
    m_filer->Settings.SheetCount = pages;
}

// Draws one line between neighbouring pages, thus pages - 1 in all: three pages of 1000 starting
// at x = 200 give lines at 1200 and 2200.
void CSgDrawing::DrawPageBreaks(int pages, double pageWidth, const AcDbObjectId& layer)
{
    tState& st = *m_state;
    const CString file = CLocalizer::GetLocalizedFile(GetInstallDataFolder() + u"acadiso.lin", 1);
    // The linetype is loaded from the file first, then looked up by name; if both give null, the
    // lines keep the linetype they were created with.
    AcDbObjectId linetype = tvkLineTypeUtil::loadLinetype(kPageBreakLinetype, file);
    if (linetype.isNull()) linetype = tvkLineTypeUtil::getTypeId(kPageBreakLinetype);
    const SG::tExtents3 e = st.SchemeExtents.Extents;
    for (int i = 1; i < pages; ++i) {
        const double x = e.Min.X + i * pageWidth;
        auto* line = new AcDbLine(AcGePoint3d(x, e.Min.Y, 0.0), AcGePoint3d(x, e.Max.Y, 0.0));
        line->setColorIndex(7);
        line->setLineWeight(AcDb::kLnWtByLayer);
        if (!linetype.isNull()) line->setLinetype(linetype);
        line->setLayer(layer);
        const AcDbObjectId id = InsertEntity(line);
        if (!id.isNull()) st.PageBreakLines.Add(tLineSeg(AcGePoint3d(x, e.Min.Y, 0.0), AcGePoint3d(x, e.Max.Y, 0.0), id));
    }
}

// Needs TitleBlockRef to be set, since the frame is read from that reference. A missing frame,
// module or image ends it without a logo.
void CSgDrawing::DrawLogo(const AcDbObjectId& layer)
{
    AcGePoint3d low, high;
    if (!GetLogoFrame(low, high) || !m_filer) return;
    CZeqRnModuleExports* module = CJozUiModule::GetImplPtr()->GetZeqModule(m_filer->NetType);
    if (!module) return;
    CString file;
    module->GetPrintLayoutFolder(file);
    const AcDbObjectId def = GetImageDef(file);
    if (def.isNull()) return;
    auto* image = new AcDbRasterImage;
    image->setImageDefId(def);
    image->setLayer(layer);
    const AcGeVector2d pixels = image->imageSize();
    // The frame shrunk by a tenth on every side; the image fills it keeping
    // its proportions, centred along the free direction.
    const double fw = high.x - low.x, fh = high.y - low.y;
    low += AcGeVector3d(fw * 0.1, fh * 0.1, 0.0);
    const double w = fw * 0.8, h = fh * 0.8;
    // A size of zero would be divided by below. The image is not in the drawing yet, so it has to
    // be deleted here.
    if (pixels.x <= 0.0 || pixels.y <= 0.0) {
        delete image;
        return;
    }
    // The smaller factor keeps both sides inside. For a space of 80 by 40 and an image of 400 by
    // 100 pixels, f is 0.2, the image becomes 80 by 20 and origin.y rises by 10.
    const double f = std::min(w / pixels.x, h / pixels.y);
    const AcGeVector3d u(pixels.x * f, 0.0, 0.0), v(0.0, pixels.y * f, 0.0);
    AcGePoint3d origin = low;
    if (w / pixels.x > h / pixels.y) origin.x += (w - u.x) / 2.0;
    else origin.y += (h - v.y) / 2.0;
    image->setOrientation(origin, u, v);
    InsertEntity(image);
}

// The first two point entities in the exploded title block span the frame, as opposite corners in
// either order. Fewer than two give FALSE and leave low and high untouched.
BOOL CSgDrawing::GetLogoFrame(AcGePoint3d& low, AcGePoint3d& high)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, m_state->TitleBlockRef, AcDb::kForRead) != Acad::eOk) return FALSE;
    AcDbVoidPtrArray parts;
    ref->explode(parts);
    ref->close();
    int found = 0;
    AcGePoint3d p[2];
    for (int i = 0; i < parts.length(); ++i) {
        // explode hands over new entities that the caller owns, so the loop visits each one to
        // free it, even after both points are found.
        std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[i]));
        if (found < 2)
            if (auto* point = AcDbPoint::cast(part.get())) p[found++] = point->position();
    }
    if (found < 2) return FALSE;
    low.set(std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), 0.0);
    high.set(std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y), 0.0);
    return TRUE;
}

// Finds or adds the file's definition in the drawing's image dictionary. The load is tried first,
// so an unreadable file gives null even when an entry exists.
AcDbObjectId CSgDrawing::GetImageDef(const CString& file)
{
    auto def = std::make_unique<AcDbRasterImageDef>();
    def->setSourceFileName(file.GetString());
    if (file.IsEmpty() || def->load() != Acad::eOk) return AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId dictId;
    if (!db || AcDbRasterImageDef::createImageDictionary(db, dictId) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    const CString key = CFilePath(file).GetShortFileName();
    AcDbObjectId id;
    if (dict->getAt(key.GetString(), id) != Acad::eOk) {
        // After setAt the database owns the definition, so it is released and closed, not deleted.
        // Otherwise def keeps it and frees it on return.
        if (dict->setAt(key.GetString(), def.get(), id) == Acad::eOk) def.release()->close();
        else id = AcDbObjectId::kNull;
    }
    dict->close();
    return id;
}
