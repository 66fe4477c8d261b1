#pragma once
// CImageList: a row of equally sized images (icons of trees, tabs, toolbars).
// Icons (HICON) are images the layer keeps until DestroyIcon.

#include "platform/mfc/CObject.h"
#include "platform/mfc/win/Geometry.h"

#include <QImage>

#include <vector>

class CBitmap;
class CDC;

constexpr UINT ILC_MASK = 0x1, ILC_COLOR = 0x0, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20;
constexpr UINT ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1, ILD_SELECTED = 0x4;

class CImageList : public CObject {
public:
    CImageList() = default;
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    BOOL IsCreated() const { return m_created; }
    // Adds the bitmap cut into images of the list's width; pixels of crMask become
    // transparent. Answers the index of the first new image, -1 on failure.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(HICON hIcon);
    int Add(const QImage& image);
    BOOL Remove(int nImage);
    BOOL Replace(int nImage, const QImage& image);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    CSize GetImageSize() const { return CSize(m_cx, m_cy); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    HICON ExtractIcon(int nImage) const;
    const QImage* Image(int nImage) const;
    COLORREF SetBkColor(COLORREF cr) { const COLORREF old = m_bk; m_bk = cr; return old; }

private:
    bool m_created = false;
    int m_cx = 16;
    int m_cy = 16;
    COLORREF m_bk = 0xFFFFFFFF;
    std::vector<QImage> m_images;
};

HICON AfxIconFromImage(const QImage& image);
const QImage* AfxImageOfIcon(HICON hIcon);
BOOL DestroyIcon(HICON hIcon);
