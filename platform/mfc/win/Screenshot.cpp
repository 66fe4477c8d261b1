#include "platform/mfc/win/Screenshot.h"

#include "platform/mfc/win/CWnd.h"

#include <QBuffer>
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
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return FALSE;
    // Unbuffered, so that a full disk fails the write itself: a buffered
    // save file's commit can report success after its last flush failed.
    QSaveFile file(path.ToQString());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return FALSE;
    if (file.write(png) != png.size()) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit() ? TRUE : FALSE;
}
