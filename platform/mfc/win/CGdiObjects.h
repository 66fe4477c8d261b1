/*
 * Declares the drawing objects that are selected by handle, with the constants their create
 * functions take. The base class owns the handle and its registration; each derived class adds its
 * own data and, for pens, brushes and fonts, a conversion to the Qt type. Default construction
 * leaves an object without a handle until a create function succeeds. The typed FromHandle
 * functions go back from a handle to the object and give null for a handle of another kind.
 */
#pragma once
// GDI objects: pens, brushes, fonts, bitmaps and regions. A handle is the
// object's own address, checked against the live objects before use.

#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/win/Geometry.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>

class CDC;

// Pen styles.
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5;
// Drawn as a solid line by ToQPen.
constexpr int PS_INSIDEFRAME = 6;
// Hatch styles.
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5;
// Font weights.
constexpr int FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900;
constexpr BYTE DEFAULT_CHARSET = 1, ANSI_CHARSET = 0, OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0, ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5, DEFAULT_PITCH = 0;
constexpr BYTE FF_DONTCARE = 0, FF_SWISS = 0x20, FF_ROMAN = 0x10, FF_MODERN = 0x30, VARIABLE_PITCH = 2, FIXED_PITCH = 1;
// Stock objects.
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4;
// GetStockObject uses these values as array positions, so brushes and pens must each stay
// consecutive and in this order.
constexpr int NULL_BRUSH = 5, HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14, DEFAULT_GUI_FONT = 17;
// Region combination.
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
// Results of CombineRgn and GetRgnBox: no area, one rectangle, or several. Only the error is zero.
constexpr int NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3, RGN_ERROR = 0;

// Base of the drawing objects. An object has a handle between a successful creation and
// DeleteObject or its destruction.
class CGdiObject : public CObject {
public:
    CGdiObject();
    ~CGdiObject() override;
    // A copy would carry the handle of its source, which is the source's address, so copying is
    // ruled out.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Lets an object stand where a handle is expected; it yields null before creation.
    operator HGDIOBJ() const { return m_hObject; }
    // The live object of a handle, or null.
    static CGdiObject* FromHandle(HGDIOBJ h);
    // Virtual because the global DeleteObject knows only the base, yet a bitmap must also free its
    // pixels.
    virtual BOOL DeleteObject();
    BOOL IsCreated() const { return m_hObject != nullptr; }

protected:
    // Derived classes call this last, after their data is set, so that a registered object is
    // complete.
    void markCreated();
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // The cast checks the real type, so the handle of a brush gives null here.
    static CPen* FromHandle(HPEN h) { return dynamic_cast<CPen*>(CGdiObject::FromHandle(h)); }
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
    QPen ToQPen() const;
};

class CBitmap;

// Keeps a ready QBrush, unlike the pen and font, which build theirs on request.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit, so that a plain colour number is not silently turned into a brush.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateSysColorBrush(int nIndex);
    BOOL CreateNullBrush();
    static CBrush* FromHandle(HBRUSH h) { return dynamic_cast<CBrush*>(CGdiObject::FromHandle(h)); }
    // When set, ToQBrush ignores m_brush. The other create functions must clear it, or a reused
    // null brush would stay invisible.
    bool m_null = false;
    // Written by solid and hatch brushes; pattern and null brushes leave the earlier value.
    COLORREF m_color = 0;
    QBrush m_brush;
    QBrush ToQBrush() const { return m_null ? QBrush(Qt::NoBrush) : m_brush; }
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic, BYTE bUnderline,
                    BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // nPointSize in tenths of a point, at 96 dots per inch.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
    static CFont* FromHandle(HFONT h) { return dynamic_cast<CFont*>(CGdiObject::FromHandle(h)); }
    // The full description as given, so GetLogFont returns the caller's own values and not what Qt
    // made of them.
    LOGFONT m_logFont;
    QFont ToQFont() const;
    // The dialog font ("MS Shell Dlg" 8) that windows use when given none.
    static QFont DefaultGuiFont();
};

// A picture held in memory as a QImage with 32 bits per pixel.
class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    // A bitmap resource registered for the current resource module (AfxRegisterBitmap).
    BOOL LoadBitmap(UINT nIDResource);
    // Reads a picture file (BMP, PNG, JPEG); FALSE when it cannot be read.
    BOOL LoadFromFile(const CString& path);
    BOOL CreateFromImage(const QImage& image);
    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetBitmapDimension() const { return CSize(m_image.width(), m_image.height()); }
    // The arguments have no effect; the result is the size in pixels.
    CSize SetBitmapDimension(int, int) { return GetBitmapDimension(); }
    static CBitmap* FromHandle(HBITMAP h) { return dynamic_cast<CBitmap*>(CGdiObject::FromHandle(h)); }
    BOOL DeleteObject() override;
    // Null before creation and after DeleteObject.
    QImage m_image;
};

class CRgn : public CGdiObject {
public:
    CRgn() = default;
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    // Right and bottom edges are outside: for a region made from (0, 0, 10, 5) the point (9, 4) is
    // in and (10, 4) is not.
    BOOL PtInRegion(int x, int y) const { return m_region.contains(QPoint(x, y)); }
    int GetRgnBox(LPRECT lpRect) const;
    // Changes the area without giving the object a handle; CreateRectRgn does both.
    void SetRectRgn(int x1, int y1, int x2, int y2);
    static CRgn* FromHandle(HRGN h) { return dynamic_cast<CRgn*>(CGdiObject::FromHandle(h)); }
    QRegion m_region;
};

// The objects are shared by all callers and stay owned by the function. An unknown number gives
// null.
HGDIOBJ GetStockObject(int fnObject);
// Looks the handle up first, so a null or outdated one returns FALSE. The C++ object itself is not
// freed.
inline BOOL DeleteObject(HGDIOBJ h)
{
    CGdiObject* o = CGdiObject::FromHandle(h);
    return o ? o->DeleteObject() : FALSE;
}
QColor AfxColorFromRef(COLORREF c);
COLORREF AfxRefFromColor(const QColor& c);
