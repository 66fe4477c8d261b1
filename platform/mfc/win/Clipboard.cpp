/*
 * Maps the Win32 open, empty, set, close sequence onto Qt's clipboard. Between opening and
 * closing, writes gather in one pending QMimeData, and closing hands it to Qt in a single step, so
 * other programs don't see a half-filled set. Reads go straight to Qt's clipboard and need no
 * open. Both sides translate format ids to MIME names through a table guarded by its own mutex.
 */
#include "platform/mfc/win/Clipboard.h"

#include "platform/mfc/win/WndDispatch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QUrl>

#include <mutex>

namespace {
constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

struct Formats {
    std::mutex mutex;
    QHash<QString, UINT> ids;
    QHash<UINT, QString> mimes;
    UINT next = 0xC000;
};
Formats& formats()
{
    static Formats f;
    return f;
}

// An id that was never registered gives an empty string, which the callers take as "no such
// format".
QString mimeOf(UINT format)
{
    if (format == CF_TEXT || format == CF_UNICODETEXT) return QStringLiteral("text/plain");
    Formats& f = formats();
    std::lock_guard lock(f.mutex);
    return f.mimes.value(format);
}

bool g_open = false;
QMimeData* g_pending = nullptr; // what is put while the clipboard is open

QClipboard* clipboard()
{
    AfxEnsureQtApplication();
    return QGuiApplication::clipboard();
}
} // namespace

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat) return 0;
    const QString name = QString::fromUtf16(lpszFormat);
    // The folded name is both the key and the source of the MIME name, so "Foo" and "FOO" share
    // one id and one type.
    const QString key = name.toCaseFolded();
    Formats& f = formats();
    std::lock_guard lock(f.mutex);
    const auto it = f.ids.constFind(key);
    if (it != f.ids.constEnd()) return it.value();
    // Ids run from 0xC000 to 0xFFFF, which is 16384 names; after that new names get 0 while known
    // ones still resolve above.
    if (f.next > 0xFFFF) return 0;
    const UINT id = f.next++;
    f.ids.insert(key, id);
    f.mimes.insert(id, QStringLiteral("application/x-hvacdesk-") + QString::fromLatin1(QUrl::toPercentEncoding(key)));
    return id;
}

BOOL OpenClipboard(HWND)
{
    if (g_open) return FALSE;
    g_open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!g_open) return FALSE;
    g_open = false;
    if (g_pending) {
        // Qt takes ownership of the object here, so the pointer is dropped and not deleted.
        clipboard()->setMimeData(g_pending);
        g_pending = nullptr;
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!g_open) return FALSE;
    delete g_pending;
    // An empty but non-null object tells AfxSetClipboardText not to copy the old contents back in.
    g_pending = new QMimeData;
    clipboard()->clear();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    const QString mime = mimeOf(format);
    if (mime.isEmpty()) return FALSE;
    const QMimeData* data = clipboard()->mimeData();
    return data && data->hasFormat(mime);
}

BOOL AfxSetClipboardText(UINT format, const CString& text)
{
    const QString mime = mimeOf(format);
    if (!g_open || mime.isEmpty()) return FALSE;
    if (!g_pending) {
        // Keep what is there; add the new format.
        g_pending = new QMimeData;
        if (const QMimeData* old = clipboard()->mimeData())
            for (const QString& f : old->formats()) g_pending->setData(f, old->data(f));
    }
    g_pending->setData(mime, text.ToQString().toUtf8());
    return TRUE;
}

BOOL AfxGetClipboardText(UINT format, CString& text)
{
    const QString mime = mimeOf(format);
    const QMimeData* data = mime.isEmpty() ? nullptr : clipboard()->mimeData();
    if (!data || !data->hasFormat(mime)) return FALSE;
    const QByteArray bytes = data->data(mime);
    if (bytes.size() > kMaxBytes) return FALSE;
    text = CString(QString::fromUtf8(bytes));
    return TRUE;
}
