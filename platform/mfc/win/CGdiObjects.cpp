/*
 * Implements pens, brushes, fonts, bitmaps and regions as plain C++ objects that keep their
 * description and turn it into Qt values when asked. A create function stores the data and then
 * calls markCreated, which makes the object's address its handle and enters it in a registry
 * guarded by one mutex. FromHandle looks a handle up there, so a handle whose object was deleted
 * or destroyed gives null. DeleteObject and the destructor take the entry out again.
 * GetStockObject hands out handles of objects built once and kept until the program ends.
 */
#include "platform/mfc/win/CGdiObjects.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/SysColors.h"

#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace {
// Guards the set returned by live(). Both are function statics, so they exist as soon as the first
// object is created, even from a static initializer elsewhere.
std::mutex& liveMutex()
{
    static std::mutex m;
    return m;
}
// Addresses of the objects that currently have a handle. Take liveMutex() before touching it.
std::unordered_set<const void*>& live()
{
    static std::unordered_set<const void*> set;
    return set;
}

// Clears the whole name first and copies at most 31 characters, so a terminating zero remains even
// after a longer name is cut. A null face leaves the name empty.
void setFace(LOGFONT& lf, LPCTSTR face)
{
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
    if (!face) return;
    for (int i = 0; i < 31 && face[i]; ++i) lf.lfFaceName[i] = face[i];
}
} // namespace

// A COLORREF keeps red in its lowest byte, so RGB(255, 0, 0) is 0x0000FF and must be taken apart
// by channel, not read as a Qt colour number.
QColor AfxColorFromRef(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The alpha of the colour is dropped, because a COLORREF made by RGB has no place for it.
COLORREF AfxRefFromColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// --- CGdiObject ---------------------------------------------------------------------------

CGdiObject::CGdiObject() = default;

// Takes the address out of the registry so that FromHandle stops returning it. For an object that
// was never created the erase does nothing.
CGdiObject::~CGdiObject()
{
    std::lock_guard lock(liveMutex());
    live().erase(this);
}

// Every successful creation ends here. Creating an object again keeps the same handle, and the set
// ignores the second insert.
void CGdiObject::markCreated()
{
    m_hObject = reinterpret_cast<HGDIOBJ>(this);
    std::lock_guard lock(liveMutex());
    live().insert(this);
}

// The lock covers only the lookup, so the caller must keep the object alive while it uses the
// result. The handle is compared as a plain address and not dereferenced before it is found.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h) return nullptr;
    std::lock_guard lock(liveMutex());
    return live().count(h) ? reinterpret_cast<CGdiObject*>(h) : nullptr;
}

// Ends the handle, not the C++ object, whose memory stays with its owner and which may be created
// again. A second call finds no handle and returns FALSE.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    m_hObject = nullptr;
    std::lock_guard lock(liveMutex());
    live().erase(this);
    return TRUE;
}

// --- CPen -----------------------------------------------------------------------------------

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The low four bits hold the line style; flags above them are dropped. For example 0x10001 is
    // stored as 1, PS_DASH.
    m_style = nPenStyle & 0xF;
    m_width = std::max(0, nWidth);
    m_color = crColor;
    markCreated();
    return TRUE;
}

// Builds the Qt pen from the stored fields on each call, so a changed field shows in the next pen.
QPen CPen::ToQPen() const
{
    if (m_style == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(AfxColorFromRef(m_color));
    // Width 0 is Qt's cosmetic pen, which stays one pixel wide under a scaling transform.
    pen.setWidth(m_width <= 1 ? 0 : m_width); // width 0 and 1 are both one pixel
    pen.setCapStyle(m_width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(m_width <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    switch (m_style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    // Dash lengths count in pen widths, so this gives dots and gaps of equal length.
    case PS_DOT: pen.setDashPattern({1.0, 1.0}); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    // PS_SOLID and PS_INSIDEFRAME both end here.
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

// --- CBrush --------------------------------------------------------------------------------------

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    m_color = crColor;
    m_brush = QBrush(AfxColorFromRef(crColor));
    m_null = false;
    markCreated();
    return TRUE;
}

// The table is ordered by the HS_ constants 0 to 5, so the index selects directly. An index
// outside that range gives a solid brush instead of reading past the table.
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    static constexpr std::array<Qt::BrushStyle, 6> styles = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    m_color = crColor;
    m_brush = QBrush(AfxColorFromRef(crColor), nIndex >= 0 && nIndex < 6 ? styles[static_cast<size_t>(nIndex)] : Qt::SolidPattern);
    m_null = false;
    markCreated();
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    if (!pBitmap || pBitmap->m_image.isNull()) return FALSE;
    // The brush holds its own reference to the implicitly shared image, so the bitmap may be
    // deleted afterwards. An empty bitmap was refused above, before anything changed.
    m_brush = QBrush(pBitmap->m_image);
    m_null = false;
    markCreated();
    return TRUE;
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return CreateSolidBrush(GetSysColor(nIndex));
}

// A null brush is a created object with a real handle, so it can be told from having no brush at
// all.
BOOL CBrush::CreateNullBrush()
{
    m_null = true;
    m_brush = QBrush(Qt::NoBrush);
    markCreated();
    return TRUE;
}

// --- CFont ------------------------------------------------------------------------------------------

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    setFace(lf, lpszFacename);
    return CreateFontIndirect(&lf);
}

// Copies the description, so the caller's structure may go away. The Qt font is made later, by
// ToQFont.
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont) return FALSE;
    m_logFont = *lpLogFont;
    markCreated();
    return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    LOGFONT lf;
    // 720 is 72 points per inch times ten, and adding 360 rounds to the nearest pixel. For 80 (8
    // points) at 96 dots: (7680 + 360) / 720 = 11, stored as -11. The minus sign marks a character
    // height, which ToQFont uses unscaled.
    lf.lfHeight = -((nPointSize * dpi + 360) / 720);
    lf.lfWeight = FW_NORMAL;
    setFace(lf, lpszFaceName);
    return CreateFontIndirect(&lf);
}

// Returns 0 and leaves the target alone when the font has no handle.
int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!pLogFont || !m_hObject) return 0;
    *pLogFont = m_logFont;
    return sizeof(LOGFONT);
}

QFont CFont::ToQFont() const
{
    QFont font(QString::fromUtf16(m_logFont.lfFaceName));
    // The high four bits name the font family. They serve as a hint for Qt's choice when the named
    // face is not installed.
    font.setStyleHint((m_logFont.lfPitchAndFamily & 0xF0) == FF_ROMAN ? QFont::Serif
                      : (m_logFont.lfPitchAndFamily & 0xF0) == FF_MODERN ? QFont::Monospace : QFont::SansSerif);
    // Negative heights are the character height, positive ones the cell height.
    const int h = m_logFont.lfHeight;
    // So -11 gives 11 pixels, 20 gives 16, and 0 the default 11. The lower bound matters for a
    // height of 1, where 4 / 5 would be 0, a size Qt rejects.
    font.setPixelSize(h < 0 ? -h : h > 0 ? std::max(1, h * 4 / 5) : 11);
    // Weight 0 means no preference and keeps Qt's normal weight; other positive values are held in
    // the range QFont accepts.
    if (m_logFont.lfWeight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(m_logFont.lfWeight, 1, 1000)));
    font.setItalic(m_logFont.lfItalic != 0);
    font.setUnderline(m_logFont.lfUnderline != 0);
    font.setStrikeOut(m_logFont.lfStrikeOut != 0);
    return font;
}

// 11 pixels is 8 points at 96 dots per inch, the same size as the stock GUI font below.
QFont CFont::DefaultGuiFont()
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// --- CBitmap -----------------------------------------------------------------------------------------

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight)
{
    // The product is formed in 64 bits, since two large int sizes would overflow before the
    // comparison.
    if (nWidth < 0 || nHeight < 0 || static_cast<long long>(nWidth) * nHeight > 256LL * 1024 * 1024) return FALSE;
    // A size of zero becomes one pixel, because a QImage without pixels is null and counts as no
    // bitmap elsewhere here.
    m_image = QImage(std::max(1, nWidth), std::max(1, nHeight), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before use.
    m_image.fill(Qt::black);
    markCreated();
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void* lpBits)
{
    if (!CreateCompatibleBitmap(nullptr, nWidth, nHeight)) return FALSE;
    if (lpBits && nBitcount == 32) {
        const auto* src = static_cast<const uchar*>(lpBits);
        // Source rows are packed without padding: with a width of 10, row 2 starts at byte 80.
        // Copying by row leaves the spacing of the target rows to scanLine.
        for (int y = 0; y < nHeight; ++y) std::memcpy(m_image.scanLine(y), src + static_cast<size_t>(y) * nWidth * 4, static_cast<size_t>(nWidth) * 4);
    }
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    const QImage* image = AfxFindBitmapResource(nIDResource);
    return image ? CreateFromImage(*image) : FALSE;
}

BOOL CBitmap::LoadFromFile(const CString& path)
{
    QImageReader reader(path.ToQString());
    // Outside files are untrusted: refuse absurd sizes before decoding.
    const QSize size = reader.size();
    // Counted in pixels: 8192 x 8192 is exactly the limit and still passes.
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > 64LL * 1024 * 1024) return FALSE;
    const QImage image = reader.read();
    return image.isNull() ? FALSE : CreateFromImage(image);
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (image.isNull()) return FALSE;
    // Brings all pictures to 32 bits per pixel, which GetBitmap reports as a fixed value. Alpha is
    // kept where the source has it.
    m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    markCreated();
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* p) const
{
    if (!p || m_image.isNull()) return 0;
    p->bmType = 0;
    p->bmWidth = m_image.width();
    p->bmHeight = m_image.height();
    p->bmWidthBytes = static_cast<LONG>(m_image.bytesPerLine());
    p->bmPlanes = 1;
    p->bmBitsPixel = 32;
    // The pixels are not exposed through this structure; code that needs them uses m_image.
    p->bmBits = nullptr;
    return sizeof(BITMAP);
}

// Frees the pixels even when there is no handle; the result still tells whether there was one.
BOOL CBitmap::DeleteObject()
{
    m_image = QImage();
    return CGdiObject::DeleteObject();
}

// --- CRgn -----------------------------------------------------------------------------------------------

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    SetRectRgn(x1, y1, x2, y2);
    markCreated();
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT r)
{
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    // This QRect constructor takes width and height, so the right and bottom edges need no
    // correction here.
    m_region = QRegion(QRect(x1, y1, x2 - x1, y2 - y1), QRegion::Ellipse);
    markCreated();
    return TRUE;
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    // Right and bottom lie outside the region, while a QRect built from two points includes both.
    // Thus (0, 0, 10, 5) becomes the points (0, 0) and (9, 4), 10 by 5 pixels. Corners given in
    // reverse order are put right by normalized().
    m_region = QRegion(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized());
}

// Stores the combination in this object, which may also be one of the operands, since the result
// is complete before it is assigned. RGN_COPY needs only the first operand. On RGN_ERROR the
// region keeps its old value.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a) return RGN_ERROR;
    switch (mode) {
    case RGN_COPY: m_region = a->m_region; break;
    case RGN_AND: if (!b) return RGN_ERROR; m_region = a->m_region.intersected(b->m_region); break;
    case RGN_OR: if (!b) return RGN_ERROR; m_region = a->m_region.united(b->m_region); break;
    case RGN_XOR: if (!b) return RGN_ERROR; m_region = a->m_region.xored(b->m_region); break;
    case RGN_DIFF: if (!b) return RGN_ERROR; m_region = a->m_region.subtracted(b->m_region); break;
    default: return RGN_ERROR;
    }
    if (!m_hObject) markCreated();
    return m_region.isEmpty() ? NULLREGION : m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::GetRgnBox(LPRECT r) const
{
    if (!r) return RGN_ERROR;
    // Adding width and height gives edges that lie outside the region again; QRect::right() would
    // be one less. The region from (0, 0, 10, 5) returns just those numbers.
    const QRect b = m_region.boundingRect();
    *r = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    return m_region.isEmpty() ? NULLREGION : m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// --- stock objects ----------------------------------------------------------------------------------------

HGDIOBJ GetStockObject(int fnObject)
{
    struct Stock {
        CBrush brushes[6];
        CPen pens[3];
        CFont gui;
        Stock()
        {
            brushes[0].CreateSolidBrush(RGB(255, 255, 255));
            brushes[1].CreateSolidBrush(RGB(192, 192, 192));
            brushes[2].CreateSolidBrush(RGB(128, 128, 128));
            brushes[3].CreateSolidBrush(RGB(64, 64, 64));
            brushes[4].CreateSolidBrush(RGB(0, 0, 0));
            brushes[5].CreateNullBrush();
            pens[0].CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
            pens[1].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
            pens[2].CreatePen(PS_NULL, 1, 0);
            gui.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg");
        }
    };
    // Built on the first call, once even with several threads. The registry is first used inside
    // this constructor at the latest, so it outlives the stock objects and their destructors can
    // still use it.
    static Stock stock;
    // The stock constants are array indexes: brushes run from 0 to 5, pens from 6 to 8 less
    // WHITE_PEN. BLACK_PEN, 7, is pens[1].
    if (fnObject >= WHITE_BRUSH && fnObject <= NULL_BRUSH) return stock.brushes[fnObject].GetSafeHandle();
    if (fnObject >= WHITE_PEN && fnObject <= NULL_PEN) return stock.pens[fnObject - WHITE_PEN].GetSafeHandle();
    if (fnObject == DEFAULT_GUI_FONT || fnObject == ANSI_VAR_FONT || fnObject == SYSTEM_FONT || fnObject == DEVICE_DEFAULT_FONT)
        return stock.gui.GetSafeHandle();
    return nullptr;
}
