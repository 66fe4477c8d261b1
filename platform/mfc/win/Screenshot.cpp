#include "platform/mfc/win/Screenshot.h"

#include "platform/mfc/win/CWnd.h"

#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

QImage AfxGrabWindow(CWnd* pWnd)
{
    QWidget* w = pWnd ? pWnd->GetQWidget() : nullptr;
    if (!w) return QImage();
    w->ensurePolished();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

BOOL AfxSaveWindowPng(CWnd* pWnd, const CString& path) { return AfxSaveImagePng(AfxGrabWindow(pWnd), path); }

BOOL AfxSaveImagePng(const QImage& image, const CString& path)
{
    if (image.isNull()) return FALSE;
    QSaveFile file(path.ToQString());
    if (!file.open(QIODevice::WriteOnly)) return FALSE;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit();
}
