#pragma once
// CDC: a device context over QPainter. It draws into an image (a window's
// backing image, a memory bitmap) or a printer. Colours are COLORREF
// (0x00BBGGRR); coordinates are logical and pass the map mode's transform.
// A printer's device unit is a screen pixel (1/96 inch), whatever its
// resolution, so a page prints at its size on the screen.
// Geometry follows Win32: LineTo leaves out its end point, a rectangle's
// right and bottom edges lie outside it.
//
// CPaintDC paints the window's update region inside WM_PAINT; CClientDC and
// CWindowDC paint the client area at any time; the window shows the result.
// Every DC of a window with a draw record also records what it draws.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/Geometry.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <vector>

class CWnd;
class CDrawRecord;
struct DrawOp;
class QPaintDevice;
class QImage;
class QTextDocument;

// Background modes, map modes, text alignment, raster operations.
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
constexpr UINT TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr UINT TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5, R2_NOT = 6;
constexpr int R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;
constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, MERGECOPY = 0x00C000CA, DSTINVERT = 0x00550009;
constexpr DWORD PATCOPY = 0x00F00021, PATINVERT = 0x005A0049, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
constexpr int ALTERNATE = 1, WINDING = 2;
// DrawText formats.
constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_WORD_ELLIPSIS = 0x40000;
constexpr UINT ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4;
// GetDeviceCaps.
constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14;
constexpr int NUMCOLORS = 24, LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113, TECHNOLOGY = 2, RASTERCAPS = 38;
constexpr int DT_RASDISPLAY = 1, DT_RASPRINTER = 2;
// Edges of Draw3dRect-style frames.
constexpr UINT BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT = 0xF;

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC);

    // A memory DC: draws into the bitmap selected into it (1x1 until one is).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    // Draws onto any Qt paint device (printers, PDF writers); not owned.
    BOOL AttachDevice(QPaintDevice* device, bool printing);

    // --- objects ------------------------------------------------------------------------------------
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const { return m_pen; }
    CBrush* GetCurrentBrush() const { return m_brush; }
    CFont* GetCurrentFont() const { return m_font; }
    CBitmap* GetCurrentBitmap() const { return m_bitmap; }

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return m_bkMode; }
    int SetROP2(int nDrawMode);
    int GetROP2() const { return m_rop2; }
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const { return m_textAlign; }
    int SetPolyFillMode(int nPolyFillMode);

    // --- lines and shapes --------------------------------------------------------------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_pos; }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect) { return lpRect && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect) { return lpRect && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    void DrawFocusRect(LPCRECT lpRect);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;

    // --- text --------------------------------------------------------------------------------------------------
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const int* lpDxWidths = nullptr);
    // Returns the height of the text; DT_CALCRECT only measures and widens/heightens lpRect.
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    // Draws the band of a laid-out document from document y `docTop` into
    // the rectangle (clipped to it), in the DC's text colour; the record
    // notes the plain text of every paragraph drawn.
    BOOL DrawTextDocument(const QTextDocument& doc, LPCRECT lpRect, int docTop = 0);
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;

    // --- pictures ------------------------------------------------------------------------------------------------
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    // Draws an image at (x, y), scaled to cx x cy when both are positive.
    BOOL DrawImage(int x, int y, const QImage& image, int cx = 0, int cy = 0);

    // --- clipping -------------------------------------------------------------------------------------------------
    int SelectClipRgn(CRgn* pRgn);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT lpRect) const;

    // --- mapping ------------------------------------------------------------------------------------------------------
    int SetMapMode(int nMapMode);
    int GetMapMode() const { return m_mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_windowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_viewportOrg; }
    CPoint OffsetViewportOrg(int dx, int dy) { return SetViewportOrg(m_viewportOrg.x + dx, m_viewportOrg.y + dy); }
    CPoint OffsetWindowOrg(int dx, int dy) { return SetWindowOrg(m_windowOrg.x + dx, m_windowOrg.y + dy); }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const { return m_windowExt; }
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const { return m_viewportExt; }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void LPtoDP(LPSIZE lpSize) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(LPSIZE lpSize) const;

    int GetDeviceCaps(int nIndex) const;
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    BOOL IsPrinting() const { return m_printing; }

    // Printing (a DC attached to a printer): pages are separated by EndPage/StartPage.
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // The image the DC paints into (null for printers).
    QImage* GetImage() const { return m_image; }
    // The painter on the device, for content Qt draws itself (a page of
    // HTML), in the DC's device units; null without a device.
    QPainter* GetPainter();
    // Tests: record every drawing operation here as well.
    void SetDrawRecord(CDrawRecord* record) { m_record = record; }
    CDrawRecord* GetDrawRecord() const { return m_record; }

protected:
    // Sets the target image; the painter opens on first use.
    void setImageTarget(QImage* image);
    // Called when drawing into a window's image changed the rect (device coordinates).
    virtual void onTouched(const QRect&) {}
    QPainter* painter();
    void endPainting();
    QRegion m_clip;          // device coordinates; empty with m_hasClip false = no clip
    bool m_hasClip = false;

private:
    QTransform transform() const;
    // Device units to the device's pixels: a printer's unit is 1/96 inch.
    QTransform deviceTransform() const;
    QPoint toDevice(int x, int y) const;
    QRect toDevice(int l, int t, int r, int b) const;
    void applyPen(QPainter& p);
    void applyBrush(QPainter& p);
    void applyRop(QPainter& p);
    void record(DrawOp op);
    void touched(const QRect& deviceRect);
    QFont currentQFont() const;
    void drawLineDevice(QPainter& p, QPoint a, QPoint b);

    struct SavedState;
    class QPagedPaintDevice* m_paged = nullptr; // printers and PDF writers
    int m_pagesStarted = 0;
    QImage* m_image = nullptr;
    QPaintDevice* m_device = nullptr;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<QImage> m_ownImage;   // memory DC without a selected bitmap
    bool m_printing = false;
    double m_deviceScaleX = 1.0, m_deviceScaleY = 1.0;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    int m_rop2 = R2_COPYPEN;
    UINT m_textAlign = TA_LEFT | TA_TOP;
    int m_fillMode = ALTERNATE;
    CPoint m_pos;
    int m_mapMode = MM_TEXT;
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt{1, 1};
    CSize m_viewportExt{1, 1};
    CDrawRecord* m_record = nullptr;
    std::vector<SavedState> m_saved;
};

// Paints the update region of a window inside its WM_PAINT handling.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    void onTouched(const QRect& r) override;
    HWND m_hWnd = nullptr;
    QRect m_touched;
};

class CClientDC : public CWindowDC {
public:
    explicit CClientDC(CWnd* pWnd) : CWindowDC(pWnd) {}
};

class CPaintDC : public CWindowDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
};

// A DC that paints into an image of its own and records every operation.
class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(int width = 400, int height = 300);
    ~CRecordingDC() override;
    CDrawRecord& Record();
    QImage& Image() { return m_target; }

private:
    QImage m_target;
    std::unique_ptr<CDrawRecord> m_ownRecord;
};

// Draws into a memory bitmap and copies it to the target DC when it ends,
// as the framework's flicker-free helper does.
class CMemDC {
public:
    CMemDC(CDC& dc, CWnd* pWnd);
    CMemDC(CDC& dc, const CRect& rect);
    ~CMemDC();
    CDC& GetDC() { return m_bMemDC ? m_memDC : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }

private:
    CDC& m_dc;
    CDC m_memDC;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
};
