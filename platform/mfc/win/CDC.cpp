/*
 * Draws GDI-style calls through a QPainter onto an image or other paint device, and can log them
 * in a draw record. Pens, colours, clip and mapping are plain members; a typical drawing call
 * records itself, gets the lazily opened painter, applies that state afresh, maps its points with
 * toDevice() and reports the area to touched(). endPainting() must run before the target changes
 * or its pixels are accessed directly. Window DCs paint into a backing image and update the widget
 * on destruction; CMemDC buffers drawing in a bitmap and copies it at the end.
 */
#include "platform/mfc/win/CDC.h"

#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WndRecord.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>

namespace {
// Printing counts 96 units to the inch; AttachDevice derives the printer's scale from this.
constexpr double kScreenDpi = 96.0;

// Guards liveDCs(). Being function-local statics, the mutex and the set exist on first use, even
// for a DC constructed during static initialisation.
std::mutex& dcMutex()
{
    static std::mutex m;
    return m;
}
// Holds the addresses of the DCs now alive, so FromHandle can reject a stale handle without
// reading through it.
std::unordered_set<const CDC*>& liveDCs()
{
    static std::unordered_set<const CDC*> set;
    return set;
}

QPainter::CompositionMode ropMode(int rop2)
{
    switch (rop2) {
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    // R2_COPYPEN and the modes not listed above paint normally.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Translates a blit code. For a code without a case here ok turns false, and StretchBlt then gives
// up before it records or draws.
QPainter::CompositionMode bltMode(DWORD rop, bool& ok)
{
    ok = true;
    switch (rop) {
    case SRCCOPY: return QPainter::CompositionMode_Source;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    default: ok = false; return QPainter::CompositionMode_Source;
    }
}

int sign(int v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
} // namespace

// One SaveDC snapshot. Pen, brush and font are borrowed pointers, so those objects must still
// exist when RestoreDC selects them again.
struct CDC::SavedState {
    CPen* pen;
    CBrush* brush;
    CFont* font;
    COLORREF textColor, bkColor;
    int bkMode, rop2;
    UINT textAlign;
    int mapMode;
    CPoint windowOrg, viewportOrg;
    CSize windowExt, viewportExt;
    QRegion clip;
    bool hasClip;
};

CDC::CDC()
{
    // The handle is this object's own address, which is why FromHandle may cast it back once it is
    // found in the live set.
    m_hDC = reinterpret_cast<HDC>(this);
    m_hAttribDC = m_hDC;
    std::lock_guard lock(dcMutex());
    liveDCs().insert(this);
}

CDC::~CDC()
{
    endPainting();
    std::lock_guard lock(dcMutex());
    liveDCs().erase(this);
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC) return nullptr;
    // The lock covers just the lookup; the caller must see to it that the DC is not destroyed
    // while the returned pointer is in use.
    std::lock_guard lock(dcMutex());
    return liveDCs().count(reinterpret_cast<const CDC*>(hDC)) ? reinterpret_cast<CDC*>(hDC) : nullptr;
}

CDC* AfxDCFromHandle(HDC hdc)
{
    return CDC::FromHandle(hdc);
}

// Gives the DC a private 1x1 black image, as a Win32 memory DC starts with a one-pixel bitmap.
// Selecting a CBitmap then redirects drawing to that bitmap.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    // A painter may still be open on the old private image, so it is ended before that image is
    // freed.
    endPainting();
    m_ownImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    m_ownImage->fill(Qt::black);
    setImageTarget(m_ownImage.get());
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    endPainting();
    m_image = nullptr;
    m_device = nullptr;
    m_ownImage.reset();
    return TRUE;
}

BOOL CDC::AttachDevice(QPaintDevice* device, bool printing)
{
    endPainting();
    m_image = nullptr;
    m_device = device;
    // Non-null just for a paged device, such as a printer or PDF writer; StartPage asks it for new
    // sheets.
    m_paged = dynamic_cast<QPagedPaintDevice*>(device);
    m_pagesStarted = 0;
    m_printing = printing;
    // A printer's unit is a screen pixel, so a page prints at its size on the screen.
    m_deviceScaleX = printing && device ? std::max(1, device->logicalDpiX()) / kScreenDpi : 1.0;
    m_deviceScaleY = printing && device ? std::max(1, device->logicalDpiY()) / kScreenDpi : 1.0;
    return device != nullptr;
}

void CDC::setImageTarget(QImage* image)
{
    // A painter is bound to the device it was begun on, so it has to end before the target
    // changes.
    endPainting();
    m_image = image;
    m_device = image;
}

// Opens the painter on first use and keeps it for later calls. Null means that nothing can be
// drawn: there is no device, the image has no pixels, or begin() failed, as it does in Qt when
// another painter is active on the same device.
QPainter* CDC::painter()
{
    if (!m_device) return nullptr;
    if (m_image && m_image->isNull()) return nullptr;
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_device)) {
            m_painter.reset();
            return nullptr;
        }
        m_painter->setTransform(deviceTransform());
    }
    return m_painter.get();
}

void CDC::endPainting()
{
    if (m_painter) {
        if (m_painter->isActive()) m_painter->end();
        m_painter.reset();
    }
}

// --- objects ---------------------------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen)
{
    // Just the pointer is kept and read again at each draw, so the pen must outlive its selection.
    // The same holds for brushes and fonts.
    CPen* old = m_pen;
    m_pen = pPen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    CBrush* old = m_brush;
    m_brush = pBrush;
    return old;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    CFont* old = m_font;
    m_font = pFont;
    return old;
}

// Drawing goes straight into the bitmap's own image, so the bitmap must stay alive while selected.
// Null or an empty bitmap brings back the private image from CreateCompatibleDC; a DC without one
// keeps its present target.
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    CBitmap* old = m_bitmap;
    m_bitmap = pBitmap;
    if (pBitmap && !pBitmap->m_image.isNull()) setImageTarget(&pBitmap->m_image);
    else if (m_ownImage) setImageTarget(m_ownImage.get());
    return old;
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

// Finds the object's real type at run time and forwards to the matching overload. A region becomes
// the clip and yields null, since there is no previous object to hand back. Null or another type
// changes nothing.
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (auto* p = dynamic_cast<CPen*>(pObject)) return SelectObject(p);
    if (auto* b = dynamic_cast<CBrush*>(pObject)) return SelectObject(b);
    if (auto* f = dynamic_cast<CFont*>(pObject)) return SelectObject(f);
    if (auto* m = dynamic_cast<CBitmap*>(pObject)) return SelectObject(m);
    if (auto* r = dynamic_cast<CRgn*>(pObject)) SelectClipRgn(r);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return SelectObject(CGdiObject::FromHandle(GetStockObject(nIndex)));
}

// This and the setters below store a value and return the old one without touching the painter;
// drawing calls read the value when they run.
COLORREF CDC::SetTextColor(COLORREF c)
{
    const COLORREF old = m_textColor;
    m_textColor = c;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF c)
{
    const COLORREF old = m_bkColor;
    m_bkColor = c;
    return old;
}

int CDC::SetBkMode(int nBkMode)
{
    const int old = m_bkMode;
    m_bkMode = nBkMode;
    return old;
}

int CDC::SetROP2(int nDrawMode)
{
    const int old = m_rop2;
    m_rop2 = nDrawMode;
    return old;
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    const UINT old = m_textAlign;
    m_textAlign = nFlags;
    return old;
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    const int old = m_fillMode;
    m_fillMode = nPolyFillMode;
    return old;
}

// --- helpers ------------------------------------------------------------------------------------------------

QTransform CDC::transform() const
{
    // Computes device = (logical - window origin) * scale + viewport origin. In MM_LOMETRIC at 96
    // dpi with viewport origin (0, 200), the point (254, 254) gives x = 254 * 96 / 254 = 96 and y
    // = 200 - 96 = 104. MM_TEXT keeps the scale at 1 but still applies both origins.
    double sx = 1.0, sy = 1.0;
    if (m_mapMode != MM_TEXT && m_windowExt.cx != 0 && m_windowExt.cy != 0) {
        sx = static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
        sy = static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
    }
    return QTransform(sx, 0, 0, sy, m_viewportOrg.x - m_windowOrg.x * sx, m_viewportOrg.y - m_windowOrg.y * sy);
}

QPoint CDC::toDevice(int x, int y) const
{
    return transform().map(QPointF(x, y)).toPoint();
}

QRect CDC::toDevice(int l, int t, int r, int b) const
{
    // Right and bottom stay outside, so the size is the plain difference.
    const QPoint a = toDevice(l, t);
    const QPoint c = toDevice(r, b);
    // Swapped corners or an axis that points up would give a negative size, so the smaller
    // coordinates become the top left: x from 30 to 10 gives left 10 and width 20.
    const QPoint tl(std::min(a.x(), c.x()), std::min(a.y(), c.y()));
    return QRect(tl, QSize(std::abs(c.x() - a.x()), std::abs(c.y() - a.y())));
}

void CDC::applyPen(QPainter& p)
{
    // A DC with no pen selected draws in black; width 0 is Qt's way to ask for one pixel at any
    // scale. applyBrush falls back to white in the same way.
    p.setPen(m_pen ? m_pen->ToQPen() : QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap));
}

void CDC::applyBrush(QPainter& p)
{
    p.setBrush(m_brush ? m_brush->ToQBrush() : QBrush(Qt::white));
}

QTransform CDC::deviceTransform() const
{
    // Scales the DC's units to the attached device: a 600 dpi printer gets 600 / 96 = 6.25, so 96
    // units become 600 dots, one inch. Points go through toDevice() first, then through this
    // transform in the painter.
    return QTransform::fromScale(m_deviceScaleX, m_deviceScaleY);
}

QPainter* CDC::GetPainter()
{
    QPainter* p = painter();
    // The painter is shared, and an earlier user may have left another transform on it.
    if (p) p->setTransform(deviceTransform());
    return p;
}

// Sets the state a drawing call starts from: base transform, drawing mode, clip and no
// antialiasing. The painter lives on between calls, so without this a temporary clip or mode of an
// earlier call would carry over.
void CDC::applyRop(QPainter& p)
{
    // The clip is given in the DC's device units.
    p.setTransform(deviceTransform());
    // Raster operations are used on image targets alone; another device, such as a printer, gets
    // plain source-over painting.
    p.setCompositionMode(m_image ? ropMode(m_rop2) : QPainter::CompositionMode_SourceOver);
    if (m_hasClip) p.setClipRegion(m_clip);
    else p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
}

QFont CDC::currentQFont() const
{
    return m_font && m_font->IsCreated() ? m_font->ToQFont() : CFont::DefaultGuiFont();
}

// Completes the op with the selected pen, brush and text colour and appends it; without a draw
// record it does nothing. A missing pen or brush is logged as the black pen and white brush that
// drawing falls back to.
void CDC::record(DrawOp op)
{
    if (!m_record) return;
    op.penColor = m_pen ? m_pen->m_color : 0;
    op.penStyle = m_pen ? m_pen->m_style : PS_SOLID;
    op.penWidth = m_pen ? m_pen->m_width : 1;
    // FillRect and FillSolidRect fill in the brush they were given, which the selected one must
    // not overwrite.
    if (op.kind != DrawOp::FillRect) {
        op.hasBrush = m_brush ? !m_brush->m_null : true;
        op.brushColor = m_brush ? m_brush->m_color : RGB(255, 255, 255);
    }
    op.textColor = m_textColor;
    m_record->Add(std::move(op));
}

void CDC::touched(const QRect& deviceRect)
{
    // Derived classes learn the painted area here; CWindowDC collects it for its final widget
    // update.
    onTouched(deviceRect);
}

void CDC::drawLineDevice(QPainter& p, QPoint a, QPoint b)
{
    // The end point is left out, so a line that ends where it starts has no pixel to draw.
    if (a == b) return;
    p.drawLine(a, b); // a flat-cap one-pixel pen leaves out the end point, as Win32 does
}

// --- lines and shapes ------------------------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_pos;
    m_pos = CPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_pos;
    // The position moves before anything is drawn, so it is right even without a target.
    m_pos = CPoint(x, y);
    DrawOp op;
    op.kind = DrawOp::Line;
    op.points = {from, m_pos};
    record(op);
    QPainter* p = painter();
    // With a draw record but nothing to paint on, the call still counts as done, because it has
    // been recorded.
    if (!p) return m_record != nullptr;
    applyRop(*p);
    applyPen(*p);
    const QPoint a = toDevice(from.x, from.y);
    const QPoint b = toDevice(x, y);
    p->setTransform(deviceTransform());
    drawLineDevice(*p, a, b);
    // A wide line covers pixels beside its end points, so the reported area grows by the pen width
    // on each side.
    const int w = m_pen ? std::max(1, m_pen->m_width) : 1;
    touched(QRect(a, b).normalized().adjusted(-w, -w, w, w));
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n)
{
    if (!pts || n < 2) return FALSE;
    DrawOp op;
    op.kind = DrawOp::Polyline;
    for (int i = 0; i < n; ++i) op.points.emplace_back(pts[i]);
    record(op);
    QPainter* p = painter();
    if (!p) return m_record != nullptr;
    applyRop(*p);
    applyPen(*p);
    p->setTransform(deviceTransform());
    QRect bounds;
    // Segments are drawn one by one. With a one-pixel flat-cap pen each leaves out its end point,
    // which the next segment paints as its start. The current position is neither used nor moved.
    for (int i = 0; i + 1 < n; ++i) {
        const QPoint a = toDevice(pts[i].x, pts[i].y);
        const QPoint b = toDevice(pts[i + 1].x, pts[i + 1].y);
        drawLineDevice(*p, a, b);
        bounds |= QRect(a, b).normalized().adjusted(-2, -2, 2, 2);
    }
    touched(bounds);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int n)
{
    if (!pts || n < 2) return FALSE;
    DrawOp op;
    op.kind = DrawOp::Polygon;
    QPolygon poly;
    for (int i = 0; i < n; ++i) {
        op.points.emplace_back(pts[i]);
        poly << toDevice(pts[i].x, pts[i].y);
    }
    record(op);
    QPainter* p = painter();
    if (!p) return m_record != nullptr;
    applyRop(*p);
    applyPen(*p);
    applyBrush(*p);
    p->setTransform(deviceTransform());
    // Qt joins the last point to the first, so the caller need not repeat it. A fill mode other
    // than WINDING uses the odd-even rule.
    p->drawPolygon(poly, m_fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    touched(poly.boundingRect().adjusted(-2, -2, 2, 2));
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DrawOp op;
    op.kind = DrawOp::Rectangle;
    op.rect = CRect(x1, y1, x2, y2);
    record(op);
    QPainter* p = painter();
    if (!p) return m_record != nullptr;
    applyRop(*p);
    applyPen(*p);
    applyBrush(*p);
    p->setTransform(deviceTransform());
    // Qt's outline reaches one pixel past the size it is given, hence the minus 1 below:
    // Rectangle(0, 0, 10, 10) maps to width 10 and is drawn with 9, covering pixels 0 to 9.
    const QRect r = toDevice(x1, y1, x2, y2);
    // The outline covers left..right-1 and top..bottom-1.
    p->drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    touched(r);
    return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    DrawOp op;
    // The record shows a plain rectangle; the corner size is not kept.
    op.kind = DrawOp::Rectangle;
    op.rect = CRect(x1, y1, x2, y2);
    record(op);
    QPainter* p = painter();
    if (!p) return m_record != nullptr;
    applyRop(*p);
    applyPen(*p);
    applyBrush(*p);
    p->setTransform(deviceTransform());
    const QRect r = toDevice(x1, y1, x2, y2);
    // x3 and y3 are the full width and height of the corner ellipse, while Qt wants radii, so both
    // are halved.
    p->drawRoundedRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1), x3 / 2.0, y3 / 2.0);
    touched(r);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawOp op;
    op.kind = DrawOp::Ellipse;
    op.rect = CRect(x1, y1, x2, y2);
    record(op);
    QPainter* p = painter();
    if (!p) return m_record != nullptr;
    applyRop(*p);
    applyPen(*p);
    applyBrush(*p);
    p->setTransform(deviceTransform());
    const QRect r = toDevice(x1, y1, x2, y2);
    p->drawEllipse(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    touched(r);
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    QPainter* p = painter();
    if (!p) return FALSE;
    applyRop(*p);
    applyPen(*p);
    p->setTransform(deviceTransform());
    const QRect r = toDevice(x1, y1, x2, y2);
    const QPointF c = QRectF(r).center();
    const QPoint s = toDevice(x3, y3);
    const QPoint e = toDevice(x4, y4);
    // Win32 arcs run counter-clockwise from the start radial to the end radial.
    const double a0 = std::atan2(-(s.y() - c.y()), s.x() - c.x()) * 180.0 / M_PI;
    double a1 = std::atan2(-(e.y() - c.y()), e.x() - c.x()) * 180.0 / M_PI;
    // Angles are in degrees, with y negated above because device y grows downwards. From the top
    // (90) to the right (0) the difference is -90, so 360 is added and the arc sweeps 270 degrees
    // counter-clockwise. Equal angles give the full ellipse.
    double span = a1 - a0;
    if (span <= 0) span += 360.0;
    // Qt takes arc angles in sixteenths of a degree.
    p->drawArc(r, static_cast<int>(a0 * 16), static_cast<int>(span * 16));
    touched(r);
    return TRUE;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!lpRect) return;
    DrawOp op;
    op.kind = DrawOp::FillRect;
    op.rect = CRect(*lpRect);
    op.brushColor = pBrush ? pBrush->m_color : 0;
    // The call is recorded even when the brush is missing or null, but hasBrush is then false and
    // nothing is painted.
    op.hasBrush = pBrush && !pBrush->m_null;
    record(op);
    QPainter* p = painter();
    if (!p || !pBrush || pBrush->m_null) return;
    applyRop(*p);
    // A fill does not follow the pen's drawing mode, so the mode that applyRop() just set is
    // replaced.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setTransform(deviceTransform());
    const QRect r = toDevice(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    p->fillRect(r, pBrush->ToQBrush());
    touched(r);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect) return;
    m_bkColor = clr; // as in MFC, the background colour stays set
    DrawOp op;
    op.kind = DrawOp::FillRect;
    op.rect = CRect(*lpRect);
    op.brushColor = clr;
    op.hasBrush = true;
    record(op);
    QPainter* p = painter();
    if (!p) return;
    applyRop(*p);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setTransform(deviceTransform());
    const QRect r = toDevice(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    p->fillRect(r, AfxColorFromRef(clr));
    touched(r);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

// Builds the frame from four fills one unit thick, so the draw record gets four FillRect entries.
// The far edges start at right - 1 and bottom - 1, which keeps the frame inside the rectangle.
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!lpRect || !pBrush) return;
    const CRect r(*lpRect);
    CRect edges[4] = {CRect(r.left, r.top, r.right, r.top + 1), CRect(r.left, r.bottom - 1, r.right, r.bottom),
                      CRect(r.left, r.top, r.left + 1, r.bottom), CRect(r.right - 1, r.top, r.right, r.bottom)};
    for (const CRect& e : edges) FillRect(&e, pBrush);
}

// Needs an image, since the result depends on the pixels already there. The black fill has no
// influence in this mode, and a second call restores the old pixels.
void CDC::InvertRect(LPCRECT lpRect)
{
    QPainter* p = painter();
    if (!p || !lpRect || !m_image) return;
    applyRop(*p);
    p->setTransform(deviceTransform());
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    const QRect r = toDevice(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    p->fillRect(r, Qt::black);
    touched(r);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    if (!lpRect) return;
    DrawOp op;
    op.kind = DrawOp::FocusRect;
    op.rect = CRect(*lpRect);
    record(op);
    QPainter* p = painter();
    // The request is recorded above even when the target has no pixels to invert.
    if (!p || !m_image) return;
    applyRop(*p);
    p->setTransform(deviceTransform());
    // Drawn by inverting a dotted frame, so drawing it twice removes it.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 0);
    pen.setDashPattern({1.0, 1.0});
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    const QRect r = toDevice(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    p->drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    touched(r);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF tl, COLORREF br)
{
    if (!lpRect) return;
    const CRect r(*lpRect);
    // The tl edges stop one unit short, so the top-right and bottom-left corners take the br
    // colour: a rectangle 10 wide gets 9 units of tl along the top. Being built on FillSolidRect,
    // the call leaves br as the background colour.
    FillSolidRect(r.left, r.top, r.Width() - 1, 1, tl);
    FillSolidRect(r.left, r.top, 1, r.Height() - 1, tl);
    FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
    FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br)
{
    const CRect r(x, y, x + cx, y + cy);
    Draw3dRect(&r, tl, br);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT)
{
    if (!lpRect) return FALSE;
    const COLORREF light = RGB(255, 255, 255), shadow = RGB(160, 160, 160);
    // BDR_SUNKENOUTER puts the dark colour at the top and left; without it the edge looks raised.
    // The frame is one unit thick.
    const bool sunken = (nEdge & BDR_SUNKENOUTER) != 0;
    Draw3dRect(lpRect, sunken ? shadow : light, sunken ? light : shadow);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    DrawOp op;
    op.kind = DrawOp::Pixel;
    op.points = {CPoint(x, y)};
    op.penColor = crColor;
    // Added directly, because record() would replace this pixel's colour in penColor with that of
    // the selected pen.
    if (m_record) m_record->Add(op);
    if (!m_image) return static_cast<COLORREF>(-1);
    // The image is written to directly below, so the painter is closed first; the next drawing
    // call opens a new one.
    endPainting();
    const QPoint d = toDevice(x, y);
    // No painter is involved, so the image bounds and the clip have to be checked by hand.
    if (!m_image->rect().contains(d) || (m_hasClip && !m_clip.contains(d))) return static_cast<COLORREF>(-1);
    m_image->setPixel(d, AfxColorFromRef(crColor).rgb());
    touched(QRect(d, QSize(1, 1)));
    return crColor;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_image) return static_cast<COLORREF>(-1);
    const QPoint d = toDevice(x, y);
    if (!m_image->rect().contains(d)) return static_cast<COLORREF>(-1);
    // An open painter is finished before the pixels are read. That changes the DC's inner state,
    // hence the const_cast; the next drawing call reopens it.
    const_cast<CDC*>(this)->endPainting();
    return AfxRefFromColor(QColor(m_image->pixel(d)));
}

// --- text ------------------------------------------------------------------------------------------------------------

CSize CDC::GetTextExtent(const CString& str) const
{
    const QFontMetrics fm(currentQFont(), m_device);
    const QSize s(fm.horizontalAdvance(str.ToQString()), fm.height());
    if (m_mapMode == MM_TEXT) return CSize(s.width(), s.height());
    CSize logical(s.width(), s.height());
    // Text is measured in device units, so the other mapping modes need the size converted. DPtoLP
    // on a size gives positive values even when the y axis points up.
    DPtoLP(&logical);
    return logical;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm) return FALSE;
    const QFontMetrics fm(currentQFont(), m_device);
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmInternalLeading = std::max(0, fm.height() - currentQFont().pixelSize());
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = currentQFont().weight();
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ExtTextOut(x, y, 0, nullptr, str);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const int*)
{
    const QFont font = currentQFont();
    const QFontMetrics fm(font, m_device);
    const QString text = str.ToQString();
    const int width = fm.horizontalAdvance(text);
    // With TA_UPDATECP the text starts at the current position and the given x and y are ignored.
    if (m_textAlign & TA_UPDATECP) {
        x = m_pos.x;
        y = m_pos.y;
    }
    QPoint d = toDevice(x, y);
    // TA_CENTER contains the TA_RIGHT bit, so masking with it and comparing the whole result tells
    // left, right and centre apart.
    const UINT h = m_textAlign & TA_CENTER;
    if (h == TA_CENTER) d.rx() -= width / 2;
    else if (h == TA_RIGHT) d.rx() -= width;
    int baseline = d.y() + fm.ascent();
    // TA_BASELINE contains the TA_BOTTOM bit, so it is tested first. With y = 100, ascent 12 and
    // descent 3, the baseline lies at 112 for top, 100 for baseline and 97 for bottom alignment.
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE) baseline = d.y();
    else if (m_textAlign & TA_BOTTOM) baseline = d.y() - fm.descent();
    const QRect box(d.x(), baseline - fm.ascent(), width, fm.height());
    if (m_textAlign & TA_UPDATECP) m_pos.x += (h == TA_RIGHT ? -1 : 1) * width;

    DrawOp op;
    op.kind = DrawOp::Text;
    op.points = {CPoint(x, y)};
    op.rect = lpRect ? CRect(*lpRect) : CRect(box.x(), box.y(), box.x() + box.width(), box.y() + box.height());
    op.text = str;
    record(op);

    QPainter* p = painter();
    if (!p) return m_record != nullptr;
    applyRop(*p);
    p->setTransform(deviceTransform());
    QRect clipRect;
    if (lpRect) clipRect = toDevice(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // ETO_OPAQUE fills the caller's rectangle, while the OPAQUE background mode fills just the box
    // around the text. Both must come before the text or they would cover it.
    if ((nOptions & ETO_OPAQUE) && lpRect) p->fillRect(clipRect, AfxColorFromRef(m_bkColor));
    // This clip lasts for one call, as the next applyRop() sets the clip anew. Without a DC clip
    // there is nothing to intersect with, so the rectangle replaces it.
    if ((nOptions & ETO_CLIPPED) && lpRect) p->setClipRect(clipRect, m_hasClip ? Qt::IntersectClip : Qt::ReplaceClip);
    if (m_bkMode == OPAQUE) p->fillRect(box, AfxColorFromRef(m_bkColor));
    p->setFont(font);
    p->setPen(AfxColorFromRef(m_textColor));
    p->drawText(QPoint(d.x(), baseline), text);
    touched(box.united(clipRect));
    return TRUE;
}

BOOL CDC::DrawTextDocument(const QTextDocument& doc, LPCRECT lpRect, int docTop)
{
    if (!lpRect) return FALSE;
    const CRect r(*lpRect);
    // The part of the document to show, in document coordinates: it starts at docTop and is as
    // large as lpRect.
    const QRectF band(0, docTop, r.Width(), r.Height());
    // What a reader sees: every paragraph that reaches into the band.
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (!box.intersects(band)) continue;
        DrawOp op;
        op.kind = DrawOp::Text;
        // Moves document positions into the rectangle: with r.top = 10 and docTop = 200, a
        // paragraph at 230 is recorded at 40.
        op.points = {CPoint(r.left + static_cast<int>(box.left()), r.top + static_cast<int>(box.top()) - docTop)};
        op.rect = CRect(op.points[0].x, op.points[0].y, op.points[0].x + static_cast<int>(box.width()),
                        op.points[0].y + static_cast<int>(box.height()));
        op.text = CString(block.text());
        record(op);
    }
    QPainter* p = painter();
    if (!p) return m_record != nullptr;
    applyRop(*p);
    p->save();
    // The layout draws by itself in logical units, so the mapping is put on the painter instead of
    // going point by point through toDevice(). The save() and restore() pair keeps this transform
    // and the shift below out of later drawing.
    p->setTransform(transform() * deviceTransform());
    p->setClipRect(QRect(r.left, r.top, r.Width(), r.Height()), m_hasClip ? Qt::IntersectClip : Qt::ReplaceClip);
    p->translate(r.left, r.top - docTop);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = band;
    // Colours text that has no colour of its own in the document.
    context.palette.setColor(QPalette::Text, AfxColorFromRef(m_textColor));
    layout->draw(p, context);
    p->restore();
    touched(toDevice(r.left, r.top, r.right, r.bottom));
    return TRUE;
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    if (!lpRect) return 0;
    const QFont font = currentQFont();
    const QFontMetrics fm(font, m_device);
    const QRect r = toDevice(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    int flags = 0;
    flags |= (nFormat & DT_CENTER) ? Qt::AlignHCenter : (nFormat & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring and bottom alignment count with DT_SINGLELINE alone; other text starts at
    // the top.
    if (nFormat & DT_SINGLELINE) {
        flags |= (nFormat & DT_VCENTER) ? Qt::AlignVCenter : (nFormat & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
        flags |= Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
        if (nFormat & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    if (nFormat & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    // Unless DT_NOPREFIX is given, an ampersand marks the next letter as a shortcut instead of
    // being shown.
    flags |= (nFormat & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    QString text = str.ToQString();
    if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        text = fm.elidedText(text, (nFormat & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, r.width(),
                             (nFormat & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic);
    // A rectangle without width, as callers may pass with DT_CALCRECT, would leave no room for
    // layout, so a very large one is measured against instead.
    const QRect bounds = fm.boundingRect(r.width() > 0 ? r : QRect(r.topLeft(), QSize(100000, 100000)), flags, text);
    // Changes just the right and bottom of the caller's rectangle and returns the height in
    // logical units; nothing is recorded or drawn.
    if (nFormat & DT_CALCRECT) {
        CSize size(bounds.width(), bounds.height());
        if (m_mapMode != MM_TEXT) DPtoLP(&size);
        lpRect->right = lpRect->left + size.cx;
        lpRect->bottom = lpRect->top + size.cy;
        return size.cy;
    }
    DrawOp op;
    op.kind = DrawOp::Text;
    op.points = {CPoint(lpRect->left, lpRect->top)};
    op.rect = CRect(*lpRect);
    // The record keeps the full text, even when an ellipsis shortens what is drawn.
    op.text = str;
    record(op);
    QPainter* p = painter();
    if (p) {
        applyRop(*p);
        p->setTransform(deviceTransform());
        if (!(nFormat & DT_NOCLIP)) p->setClipRect(r, m_hasClip ? Qt::IntersectClip : Qt::ReplaceClip);
        if (m_bkMode == OPAQUE) p->fillRect(bounds.intersected(r), AfxColorFromRef(m_bkColor));
        p->setFont(font);
        p->setPen(AfxColorFromRef(m_textColor));
        p->drawText(r, flags, text);
        touched(r);
    }
    return bounds.height();
}

// --- pictures -------------------------------------------------------------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    if (dwRop == PATCOPY || dwRop == PATINVERT || dwRop == BLACKNESS || dwRop == WHITENESS || dwRop == DSTINVERT)
        return PatBlt(x, y, nWidth, nHeight, dwRop);
    // The pixels are copied out of the source's image, so a source that draws to another kind of
    // device cannot be used.
    if (!pSrcDC || !pSrcDC->m_image) return FALSE;
    bool ok = false;
    const QPainter::CompositionMode mode = bltMode(dwRop, ok);
    if (!ok) return FALSE;
    DrawOp op;
    op.kind = DrawOp::Blit;
    op.rect = CRect(x, y, x + nWidth, y + nHeight);
    record(op);
    // Finishes any drawing on the source. This has to stay before painter() below: when a DC
    // copies from itself, this call destroys the painter that would otherwise be in use.
    pSrcDC->endPainting();
    const QRect src = pSrcDC->toDevice(xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight);
    // Copy first: the source may be this DC's own image.
    const QImage piece = pSrcDC->m_image->copy(src);
    QPainter* p = painter();
    if (!p) return FALSE;
    applyRop(*p);
    p->setTransform(deviceTransform());
    // As in applyRop(), raster modes are kept for images, and another device gets the picture
    // painted normally.
    p->setCompositionMode(m_image ? mode : QPainter::CompositionMode_SourceOver);
    const QRect dst = toDevice(x, y, x + nWidth, y + nHeight);
    p->drawImage(dst, piece);
    touched(dst);
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    QPainter* p = painter();
    if (!p) return FALSE;
    applyRop(*p);
    p->setTransform(deviceTransform());
    const QRect r = toDevice(x, y, x + nWidth, y + nHeight);
    const QBrush brush = m_brush ? m_brush->ToQBrush() : QBrush(Qt::white);
    switch (dwRop) {
    case PATCOPY: p->setCompositionMode(QPainter::CompositionMode_Source); p->fillRect(r, brush); break;
    case PATINVERT:
        // Both inverting codes combine with the pixels already there, so they fail on a target
        // that is not an image.
        if (!m_image) return FALSE;
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(r, brush);
        break;
    case DSTINVERT:
        if (!m_image) return FALSE;
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(r, Qt::black);
        break;
    case BLACKNESS: p->fillRect(r, Qt::black); break;
    case WHITENESS: p->fillRect(r, Qt::white); break;
    default: return FALSE;
    }
    touched(r);
    return TRUE;
}

BOOL CDC::DrawImage(int x, int y, const QImage& image, int cx, int cy)
{
    if (image.isNull()) return FALSE;
    DrawOp op;
    op.kind = DrawOp::Blit;
    // Without a size the image takes its device-independent size (a high-DPI image as many points as its twin).
    const QSize natural = image.deviceIndependentSize().toSize();
    // An image 200 pixels wide with a device pixel ratio of 2 has a natural width of 100.
    op.rect = CRect(x, y, x + (cx > 0 ? cx : natural.width()), y + (cy > 0 ? cy : natural.height()));
    record(op);
    QPainter* p = painter();
    if (!p) return FALSE;
    applyRop(*p);
    p->setTransform(deviceTransform());
    const QPoint d = toDevice(x, y);
    const QRect dst(d, cx > 0 && cy > 0 ? QSize(cx, cy) : natural);
    p->drawImage(dst, image);
    touched(dst);
    return TRUE;
}

// --- clipping ---------------------------------------------------------------------------------------------------------------

int CDC::SelectClipRgn(CRgn* pRgn)
{
    if (!pRgn) {
        m_hasClip = false;
        m_clip = QRegion();
        return SIMPLEREGION;
    }
    // The region is mapped and copied now, so later changes to the region object or the mapping
    // leave the clip as it is.
    m_clip = transform().map(pRgn->m_region);
    m_hasClip = true;
    return m_clip.isEmpty() ? NULLREGION : m_clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    const QRegion r(toDevice(x1, y1, x2, y2));
    // The clip can only shrink here; if there is none yet, the rectangle itself becomes the clip.
    m_clip = m_hasClip ? m_clip.intersected(r) : r;
    m_hasClip = true;
    return m_clip.isEmpty() ? NULLREGION : m_clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    const QRegion r(toDevice(x1, y1, x2, y2));
    // With no clip yet, the rectangle is cut out of the image area or, on another device, out of a
    // square of 100000 units at the origin.
    QRegion base = m_hasClip ? m_clip : QRegion(m_image ? m_image->rect() : QRect(0, 0, 100000, 100000));
    m_clip = base.subtracted(r);
    m_hasClip = true;
    return m_clip.isEmpty() ? NULLREGION : m_clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    if (!lpRect) return RGN_ERROR;
    // Without a clip or an image the box is empty, and the answer is NULLREGION.
    QRect box = m_hasClip ? m_clip.boundingRect() : (m_image ? m_image->rect() : QRect());
    CRect r(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    DPtoLP(&r);
    // An axis that points up swaps top and bottom in the conversion, so the rectangle is put in
    // order again.
    r.NormalizeRect();
    *lpRect = r;
    return box.isEmpty() ? NULLREGION : SIMPLEREGION;
}

// --- mapping -----------------------------------------------------------------------------------------------------------------

int CDC::SetMapMode(int nMapMode)
{
    const int old = m_mapMode;
    m_mapMode = nMapMode;
    const int dx = GetDeviceCaps(LOGPIXELSX);
    const int dy = GetDeviceCaps(LOGPIXELSY);
    switch (nMapMode) {
    // The fixed modes pair the logical units in one inch with the pixels in one inch: here 254
    // tenths of a millimetre with 96 pixels on an image. The negative height makes y grow upwards.
    case MM_LOMETRIC: m_windowExt = CSize(254, 254); m_viewportExt = CSize(dx, -dy); break;
    case MM_HIMETRIC: m_windowExt = CSize(2540, 2540); m_viewportExt = CSize(dx, -dy); break;
    case MM_LOENGLISH: m_windowExt = CSize(100, 100); m_viewportExt = CSize(dx, -dy); break;
    case MM_HIENGLISH: m_windowExt = CSize(1000, 1000); m_viewportExt = CSize(dx, -dy); break;
    case MM_TWIPS: m_windowExt = CSize(1440, 1440); m_viewportExt = CSize(dx, -dy); break;
    // These two keep the extents of the previous mode until the caller sets new ones.
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: break;
    // An unknown mode becomes MM_TEXT, with equal extents so that one unit is one pixel.
    default: m_mapMode = MM_TEXT; m_windowExt = m_viewportExt = CSize(1, 1); break;
    }
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint old = m_windowOrg;
    m_windowOrg = CPoint(x, y);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint old = m_viewportOrg;
    m_viewportOrg = CPoint(x, y);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize old = m_windowExt;
    // The other modes fix their own extents, so the call is ignored there.
    if (m_mapMode != MM_ISOTROPIC && m_mapMode != MM_ANISOTROPIC) return old;
    // A zero is refused, since transform() divides by the window extent.
    if (cx == 0 || cy == 0) return old;
    m_windowExt = CSize(cx, cy);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize old = m_viewportExt;
    if (m_mapMode != MM_ISOTROPIC && m_mapMode != MM_ANISOTROPIC) return old;
    if (cx == 0 || cy == 0) return old;
    m_viewportExt = CSize(cx, cy);
    // The fitting happens here and not in SetWindowExt, so in MM_ISOTROPIC the window extent must
    // be set first.
    if (m_mapMode == MM_ISOTROPIC && m_windowExt.cx && m_windowExt.cy) {
        // Isotropic: the smaller scale wins on both axes, keeping the signs.
        const double sx = std::abs(static_cast<double>(cx) / m_windowExt.cx);
        const double sy = std::abs(static_cast<double>(cy) / m_windowExt.cy);
        // With a window of 100 x 100 and a requested viewport of 300 x -200 the scales are 3 and
        // 2, so 2 wins and the viewport becomes 200 x -200.
        const double s = std::min(sx, sy);
        m_viewportExt.cx = static_cast<LONG>(std::lround(s * std::abs(m_windowExt.cx))) * sign(cx) * sign(m_windowExt.cx);
        m_viewportExt.cy = static_cast<LONG>(std::lround(s * std::abs(m_windowExt.cy))) * sign(cy) * sign(m_windowExt.cy);
    }
    return old;
}

void CDC::LPtoDP(LPPOINT pts, int n) const
{
    const QTransform t = transform();
    for (int i = 0; i < n; ++i) {
        const QPoint d = t.map(QPointF(pts[i].x, pts[i].y)).toPoint();
        pts[i].x = d.x();
        pts[i].y = d.y();
    }
}

void CDC::LPtoDP(LPRECT r) const
{
    // A RECT is laid out as two points in a row, left/top and right/bottom, so it is converted as
    // an array of two. The corners are not put in order afterwards.
    LPtoDP(reinterpret_cast<LPPOINT>(r), 2);
}

void CDC::LPtoDP(LPSIZE s) const
{
    // A size has no position, so just the two scale factors apply and the origins are left out.
    const QTransform t = transform();
    s->cx = static_cast<LONG>(std::lround(s->cx * t.m11()));
    s->cy = static_cast<LONG>(std::lround(s->cy * t.m22()));
}

void CDC::DPtoLP(LPPOINT pts, int n) const
{
    const QTransform t = transform().inverted();
    for (int i = 0; i < n; ++i) {
        const QPoint l = t.map(QPointF(pts[i].x, pts[i].y)).toPoint();
        pts[i].x = l.x();
        pts[i].y = l.y();
    }
}

void CDC::DPtoLP(LPRECT r) const
{
    DPtoLP(reinterpret_cast<LPPOINT>(r), 2);
}

void CDC::DPtoLP(LPSIZE s) const
{
    const QTransform t = transform();
    // The absolute value keeps the size positive in modes whose y axis points up.
    if (t.m11() != 0) s->cx = static_cast<LONG>(std::lround(std::abs(s->cx / t.m11())));
    if (t.m22() != 0) s->cy = static_cast<LONG>(std::lround(std::abs(s->cy / t.m22())));
}

int CDC::GetDeviceCaps(int nIndex) const
{
    const QPaintDevice* d = m_device;
    const int dpiX = d ? d->logicalDpiX() : 96;
    const int dpiY = d ? d->logicalDpiY() : 96;
    // Sizes are given in the DC's units: 5100 dots on a 600 dpi printer give 5100 / 6.25 = 816,
    // which is 8.5 inches at 96 units each.
    const int w = d ? static_cast<int>(std::lround(d->width() / m_deviceScaleX)) : 0;
    const int h = d ? static_cast<int>(std::lround(d->height() / m_deviceScaleY)) : 0;
    switch (nIndex) {
    // A printer reports 96 because deviceTransform() already brings units up to its real
    // resolution. SetMapMode builds on this value, so the real dpi here would scale a page twice.
    case LOGPIXELSX: return m_image || m_printing ? 96 : dpiX;
    case LOGPIXELSY: return m_image || m_printing ? 96 : dpiY;
    case HORZRES: return w;
    case VERTRES: return h;
    case PHYSICALWIDTH: return w;
    case PHYSICALHEIGHT: return h;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    case HORZSIZE: return d ? d->widthMM() : 0;
    case VERTSIZE: return d ? d->heightMM() : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case TECHNOLOGY: return m_printing ? DT_RASPRINTER : DT_RASDISPLAY;
    default: return 0;
    }
}

int CDC::SaveDC()
{
    m_saved.push_back({m_pen, m_brush, m_font, m_textColor, m_bkColor, m_bkMode, m_rop2, m_textAlign, m_mapMode,
                       m_windowOrg, m_viewportOrg, m_windowExt, m_viewportExt, m_clip, m_hasClip});
    // The new depth doubles as the 1-based number by which RestoreDC finds this level.
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    if (m_saved.empty()) return FALSE;
    // Negative values count back from the newest level: with three saved, -1 gives index 2, while
    // 1 gives index 0. A value too far below zero wraps to a huge index, which the range check
    // rejects.
    size_t index = nSavedDC < 0 ? m_saved.size() + static_cast<size_t>(nSavedDC) : static_cast<size_t>(nSavedDC) - 1;
    if (nSavedDC == 0 || index >= m_saved.size()) return FALSE;
    const SavedState s = m_saved[index];
    // Drops the restored level and those above it; the state was copied out first because this
    // destroys it.
    m_saved.resize(index);
    m_pen = s.pen;
    m_brush = s.brush;
    m_font = s.font;
    m_textColor = s.textColor;
    m_bkColor = s.bkColor;
    m_bkMode = s.bkMode;
    m_rop2 = s.rop2;
    m_textAlign = s.textAlign;
    m_mapMode = s.mapMode;
    m_windowOrg = s.windowOrg;
    m_viewportOrg = s.viewportOrg;
    m_windowExt = s.windowExt;
    m_viewportExt = s.viewportExt;
    m_clip = s.clip;
    m_hasClip = s.hasClip;
    return TRUE;
}

int CDC::StartDoc(LPCTSTR)
{
    return m_device ? 1 : -1;
}

int CDC::StartPage()
{
    if (!m_device) return -1;
    // Every page after the first starts on a new sheet.
    if (m_paged && m_pagesStarted++ > 0) {
        // newPage() needs an active painter, and none is open yet if nothing was drawn on the page
        // before.
        if (!painter()) return -1;
        if (!m_paged->newPage()) return -1;
    }
    return 1;
}

int CDC::EndPage()
{
    return m_device ? 1 : -1;
}

int CDC::EndDoc()
{
    // In Qt a print job or PDF file is completed when its painter ends.
    endPainting();
    return m_device ? 1 : -1;
}

int CDC::AbortDoc()
{
    endPainting();
    return 1;
}

// --- window DCs -----------------------------------------------------------------------------------------------------------------

CWindowDC::CWindowDC(CWnd* pWnd)
{
    WndRecord* rec = WndRecord::of(pWnd);
    // Without a window record the DC has no target, so nothing it is asked to draw appears.
    if (!rec) return;
    m_hWnd = rec->hwnd;
    rec->ensureBackingSize();
    // Drawing goes to the window's backing image and not to the widget, which is asked to repaint
    // when the DC is destroyed.
    if (!rec->backing.isNull()) setImageTarget(&rec->backing);
    SetDrawRecord(rec->drawRecord);
    if (rec->font) SelectObject(rec->font);
}

CWindowDC::~CWindowDC()
{
    endPainting();
    // Looked up again by handle, since the window may have been destroyed while the DC was in use.
    WndRecord* rec = WndRecord::fromHandle(m_hWnd);
    // What a client DC painted shows without a WM_PAINT round.
    if (rec && rec->widget && !m_touched.isEmpty()) rec->widget->update(m_touched);
}

void CWindowDC::onTouched(const QRect& r)
{
    m_touched |= r;
}

CPaintDC::CPaintDC(CWnd* pWnd) : CWindowDC(pWnd)
{
    WndRecord* rec = WndRecord::of(pWnd);
    m_ps.hdc = m_hDC;
    if (!rec) return;
    // With no area marked invalid, the whole widget counts as needing paint.
    const QRegion region = rec->invalid.isEmpty() && rec->widget ? QRegion(rec->widget->rect()) : rec->invalid;
    const QRect box = region.boundingRect();
    m_ps.rcPaint = CRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    m_ps.fErase = rec->eraseNeeded;
    // Assigned directly because the region is already in device units; SelectClipRgn would map it.
    m_clip = region;
    m_hasClip = true;
    // Painting validates the update region; an erase comes first.
    rec->invalid = QRegion();
    if (rec->eraseNeeded) {
        // Cleared before the message goes out, so a paint DC created while it is handled does not
        // send it again.
        rec->eraseNeeded = false;
        if (rec->wnd) AfxCallWndProc(rec->wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_hDC), 0);
    }
}

CPaintDC::~CPaintDC() = default;

CRecordingDC::CRecordingDC(int width, int height)
    : m_target(std::max(1, width), std::max(1, height), QImage::Format_RGB32), m_ownRecord(std::make_unique<CDrawRecord>())
{
    m_target.fill(Qt::white);
    setImageTarget(&m_target);
    SetDrawRecord(m_ownRecord.get());
}

CRecordingDC::~CRecordingDC()
{
    // The target image is a member and is destroyed before the base destructor runs, so the
    // painter on it must end here.
    endPainting();
}

CDrawRecord& CRecordingDC::Record()
{
    return *m_ownRecord;
}

// --- CMemDC --------------------------------------------------------------------------------------------------------------------------

CMemDC::CMemDC(CDC& dc, CWnd* pWnd) : m_dc(dc)
{
    if (pWnd) pWnd->GetClientRect(&m_rect);
    // When the area is empty or the buffer cannot be made, the constructor returns without setting
    // m_bMemDC, on which the final copy depends.
    if (m_rect.IsRectEmpty() || !m_memDC.CreateCompatibleDC(&dc) || !m_bitmap.CreateCompatibleBitmap(&dc, m_rect.Width(), m_rect.Height()))
        return;
    m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
    // The buffer logs into the target's own record, so drawing appears there as if it had been
    // made on the target.
    m_memDC.SetDrawRecord(dc.GetDrawRecord());
    m_bMemDC = TRUE;
}

CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_dc(dc), m_rect(rect)
{
    if (m_rect.IsRectEmpty() || !m_memDC.CreateCompatibleDC(&dc) || !m_bitmap.CreateCompatibleBitmap(&dc, m_rect.Width(), m_rect.Height()))
        return;
    m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
    // Lets callers keep the target's coordinates: for a rectangle at (10, 20), the logical point
    // (10, 20) lands on buffer pixel (0, 0).
    m_memDC.SetWindowOrg(m_rect.left, m_rect.top);
    m_memDC.SetDrawRecord(dc.GetDrawRecord());
    m_bMemDC = TRUE;
}

CMemDC::~CMemDC()
{
    if (!m_bMemDC) return;
    // The memory DC recorded the drawing itself; the copy is not recorded again.
    m_memDC.SetDrawRecord(nullptr);
    // The copy reads from source corner (0, 0), which a window origin of (10, 20) would map to
    // (-10, -20), outside the buffer.
    m_memDC.SetWindowOrg(0, 0);
    CDrawRecord* rec = m_dc.GetDrawRecord();
    // The target's record is taken away for the copy and put back right after it, so later drawing
    // is logged again.
    m_dc.SetDrawRecord(nullptr);
    m_dc.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_memDC, 0, 0, SRCCOPY);
    m_dc.SetDrawRecord(rec);
    // Moves the buffer DC off m_bitmap, which also ends the painter open on it, before the members
    // are destroyed.
    m_memDC.SelectObject(m_oldBitmap);
}
