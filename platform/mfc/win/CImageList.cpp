/*
 * Holds equally sized pictures for drawing and a process-wide table of icon handles. Bitmaps come
 * in as strips: masked pixels are cleared first, then the strip is cut into images, each kept as
 * ARGB32 so that a pixel of 0 is transparent. ExtractIcon puts a copy of one image into the icon
 * table, and adding an icon copies it back into a list. Create has to run before images can be
 * added. An icon lives on after its list is gone, until DestroyIcon.
 */
#include "platform/mfc/win/CImageList.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CGdiObjects.h"

#include <map>
#include <memory>
#include <mutex>

namespace {
// A handle is the address of the QImage its entry owns, so a pointer from AfxImageOfIcon is valid
// until DestroyIcon erases that entry.
struct Icons {
    std::mutex mutex;
    std::map<HICON, std::unique_ptr<QImage>> images;
};
Icons& icons()
{
    static Icons i;
    return i;
}

// The compare drops the alpha byte on both sides, so a pixel matches by its color alone.
// 0xFFFFFFFF as mask color leaves the picture as it is.
QImage masked(const QImage& source, COLORREF crMask)
{
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    if (crMask == 0xFFFFFFFF) return img;
    const QRgb key = AfxColorFromRef(crMask).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return img;
}
} // namespace

HICON AfxIconFromImage(const QImage& image)
{
    Icons& i = icons();
    std::lock_guard lock(i.mutex);
    auto copy = std::make_unique<QImage>(image);
    // The address is read before the move, which empties copy; the QImage itself stays where it
    // is.
    const HICON h = reinterpret_cast<HICON>(copy.get());
    i.images.emplace(h, std::move(copy));
    return h;
}

const QImage* AfxImageOfIcon(HICON hIcon)
{
    Icons& i = icons();
    std::lock_guard lock(i.mutex);
    const auto it = i.images.find(hIcon);
    return it == i.images.end() ? nullptr : it->second.get();
}

BOOL DestroyIcon(HICON hIcon)
{
    Icons& i = icons();
    std::lock_guard lock(i.mutex);
    return i.images.erase(hIcon) ? TRUE : FALSE;
}

BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    // A bad size leaves the present list as it was; a good one discards its images.
    if (cx <= 0 || cy <= 0) return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_images.clear();
    m_created = true;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    m_images.clear();
    const bool was = m_created;
    m_created = false;
    return was;
}

int CImageList::Add(const QImage& image)
{
    if (!m_created || image.isNull()) return -1;
    const int first = GetImageCount();
    // A strip wider than one image holds several, left to right; a high-DPI
    // strip has more pixels per image and its pieces keep its ratio.
    const qreal ratio = image.devicePixelRatio();
    const int cx = qRound(m_cx * ratio), cy = qRound(m_cy * ratio);
    // With m_cx 16 and ratio 2 a piece is 32 pixels wide: a strip of 70 gives 2 images and its
    // last 6 pixels are dropped. A strip narrower than one piece still gives one image.
    const int count = std::max(1, image.width() / cx);
    for (int i = 0; i < count; ++i) {
        QImage piece = image.copy(i * cx, 0, cx, cy);
        m_images.push_back(piece.convertToFormat(QImage::Format_ARGB32));
    }
    return first;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (!pbmImage || pbmImage->m_image.isNull()) return -1;
    return Add(masked(pbmImage->m_image, crMask));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!pbmImage || pbmImage->m_image.isNull()) return -1;
    QImage img = pbmImage->m_image.convertToFormat(QImage::Format_ARGB32);
    // A mask of another size is ignored, and the picture goes in unmasked.
    if (pbmMask && pbmMask->m_image.size() == img.size()) {
        // White mask pixels are transparent.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(pbmMask->m_image.pixel(x, y)) > 127) img.setPixel(x, y, 0);
    }
    return Add(img);
}

int CImageList::Add(HICON hIcon)
{
    const QImage* img = AfxImageOfIcon(hIcon);
    if (!m_created || !img) return -1;
    // An icon becomes exactly one image, stretched to the list's size and not cut like a strip.
    m_images.push_back(img->scaled(m_cx, m_cy).convertToFormat(QImage::Format_ARGB32));
    return GetImageCount() - 1;
}

BOOL CImageList::Remove(int nImage)
{
    if (nImage == -1) {
        m_images.clear();
        return TRUE;
    }
    if (nImage < 0 || nImage >= GetImageCount()) return FALSE;
    // Later images move down by one, so indexes kept by callers change.
    m_images.erase(m_images.begin() + nImage);
    return TRUE;
}

BOOL CImageList::Replace(int nImage, const QImage& image)
{
    if (nImage < 0 || nImage >= GetImageCount() || image.isNull()) return FALSE;
    m_images[static_cast<size_t>(nImage)] = image.scaled(m_cx, m_cy).convertToFormat(QImage::Format_ARGB32);
    return TRUE;
}

const QImage* CImageList::Image(int nImage) const
{
    // The pointer leads into the vector: adding, removing or creating anew may invalidate it.
    return nImage >= 0 && nImage < GetImageCount() ? &m_images[static_cast<size_t>(nImage)] : nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT)
{
    const QImage* img = Image(nImage);
    return pDC && img ? pDC->DrawImage(pt.x, pt.y, *img) : FALSE;
}

HICON CImageList::ExtractIcon(int nImage) const
{
    const QImage* img = Image(nImage);
    return img ? AfxIconFromImage(*img) : nullptr;
}
