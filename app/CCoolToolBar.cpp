#include "app/CCoolToolBar.h"

#include "app/ToolbarStrips.h"
#include "platform/mfc/win/CommandImages.h"
#include "platform/mfc/win/Resources.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

IMPLEMENT_DYNAMIC(CCoolToolBar, CMFCToolBar)

namespace {

QImage cellOf(const QImage* images, int index)
{
    const int size = ToolbarImageSize;
    if (!images || images->isNull() || index < 0 || (index + 1) * size > images->width() || images->height() < size)
        return QImage();
    return images->copy(index * size, 0, size, size);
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
        const int size = ToolbarImageSize;
        const int count = m_images.isNull() ? 0 : m_images.width() / size;
        QImage grown(size * (count + 1), size, QImage::Format_ARGB32);
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        if (count) painter.drawImage(0, 0, m_images);
        painter.drawImage(count * size, 0, cell.convertToFormat(QImage::Format_ARGB32));
        painter.end();
        m_images = grown;
        m_imageSize = CSize(size, size);
        button.m_iImage = count;
        AfxSetCommandImage(id, QIcon(QPixmap::fromImage(cell)));
    }
    m_buttons.push_back(button);
}

int CCoolToolBar::GetButtonFlag(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_flags.size()) ? m_flags[static_cast<size_t>(nIndex)] : -1;
}
