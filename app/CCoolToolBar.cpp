#include "app/CCoolToolBar.h"

#include "app/ToolbarStrips.h"
#include "platform/mfc/win/CommandImages.h"
#include "platform/mfc/win/Resources.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CCoolToolBar, CMFCToolBar)

namespace {

QImage cellOf(const QImage* images, int index) { return images ? ToolbarStripImage(*images, index) : QImage(); }

int pixelsOf(qreal ratio) { return static_cast<int>(std::lround(ToolbarImageSize * ratio)); }

// The pixels of `count` images at `ratio` (pixelsOf(ratio) per image), as a plain image of ratio 1.
QImage pixelsAt(const QImage& image, qreal ratio, int count)
{
    const QSize pixels(pixelsOf(ratio) * count, pixelsOf(ratio));
    QImage scaled = image.size() == pixels ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    scaled.setDevicePixelRatio(1);
    return scaled;
}

// The desktop's themed icon for a standard command when it names a theme.
QImage themedCell(UINT id)
{
    const QString name = ThemedIconName(id);
    if (name.isEmpty() || QIcon::themeName().isEmpty() || !QIcon::hasThemeIcon(name)) return QImage();
    return QIcon::fromTheme(name).pixmap(ToolbarImageSize, ToolbarImageSize).toImage();
}

// The line after the prompt in the command's string.
CString tipOf(UINT id)
{
    CString prompt;
    if (!AfxLoadString(id, prompt)) return CString();
    return CString(prompt.ToQString().section(u'\n', 1, 1));
}

} // namespace

void CCoolToolBar::addButton(const QImage* images, int index, UINT id, int flag)
{
    CMFCToolBarButton button;
    button.m_nID = id;
    m_flags.push_back(flag);
    if (id == 0) {
        button.m_nStyle = TBBS_SEPARATOR;
        m_buttons.push_back(button);
        return;
    }
    QImage cell = themedCell(id);
    if (cell.isNull()) cell = cellOf(images, index);
    if (cell.isNull()) {
        // No letter images: the button says what it does.
        button.m_strText = tipOf(id);
        if (button.m_strText.IsEmpty()) button.m_strText = CString::Formatted("%u", id);
    } else {
        // The bar's images keep the finest ratio they were given (a high-DPI twin's).
        const int count = ToolbarStripCount(m_images);
        const qreal ratio = std::max(count ? m_images.devicePixelRatio() : 1.0, cell.devicePixelRatio());
        const int pixels = pixelsOf(ratio);
        QImage grown(pixels * (count + 1), pixels, QImage::Format_ARGB32);
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        if (count) painter.drawImage(0, 0, pixelsAt(m_images, ratio, count));
        painter.drawImage(count * pixels, 0, pixelsAt(cell, ratio, 1));
        painter.end();
        grown.setDevicePixelRatio(ratio);
        m_images = grown;
        m_imageSize = CSize(ToolbarImageSize, ToolbarImageSize);
        button.m_iImage = count;
        AfxSetCommandImage(id, QIcon(QPixmap::fromImage(cell)));
    }
    m_buttons.push_back(button);
}

int CCoolToolBar::GetButtonFlag(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_flags.size()) ? m_flags[static_cast<size_t>(nIndex)] : -1;
}
