/*
 * Hands out cursor handles that are really pointers to QCursor objects owned by one static store.
 * Standard shapes are built on first request, while resource cursors exist only after they are
 * registered. LoadCursor chooses between the two, and SetCursor applies a handle to a widget and
 * remembers it for GetCursor. Since handles are cast back to QCursor, only values from these
 * loaders may be passed in.
 */
#include "platform/mfc/win/Cursors.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/InputRouter.h"
#include "platform/mfc/win/WndRecord.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include <map>
#include <memory>

namespace {
struct CursorStore {
    std::map<UINT, std::unique_ptr<QCursor>> standard;
    std::map<UINT, std::unique_ptr<QCursor>> resources;
    HCURSOR current = nullptr;
};
CursorStore& store()
{
    static CursorStore s;
    return s;
}

// An id without a case of its own gets the arrow.
Qt::CursorShape shapeOf(UINT idc)
{
    switch (idc) {
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_UPARROW: return Qt::UpArrowCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    case IDC_HAND: return Qt::PointingHandCursor;
    case IDC_APPSTARTING: return Qt::BusyCursor;
    case IDC_HELP: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

HCURSOR AfxLoadStandardCursor(UINT idc)
{
    // The map entry is created empty and filled once; the heap object keeps its address, so
    // repeated loads return the same handle.
    auto& slot = store().standard[idc];
    if (!slot) slot = std::make_unique<QCursor>(shapeOf(idc));
    return reinterpret_cast<HCURSOR>(slot.get());
}

HCURSOR AfxLoadCursorResource(UINT nIDResource)
{
    // Uses find and not [], so asking for an unregistered id leaves no empty entry behind.
    const auto it = store().resources.find(nIDResource);
    return it == store().resources.end() ? nullptr : reinterpret_cast<HCURSOR>(it->second.get());
}

void AfxRegisterCursor(UINT nIDResource, const QImage& image, int hotX, int hotY)
{
    store().resources[nIDResource] = std::make_unique<QCursor>(QPixmap::fromImage(image), hotX, hotY);
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR name)
{
    // MAKEINTRESOURCE packs an id of at most 16 bits into the pointer; anything larger is a real
    // string pointer.
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    if (id > 0xFFFF) return nullptr; // cursors by name are not used
    // As in Win32, a null instance means the standard cursors.
    return hInstance ? AfxLoadCursorResource(id) : AfxLoadStandardCursor(id);
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    const HCURSOR old = store().current;
    store().current = hCursor;
    QWidget* target = nullptr;
    // The window with the capture comes first because it receives the mouse input wherever the
    // pointer is.
    if (WndRecord* capture = WndRecord::fromHandle(AfxCaptureSlot())) target = capture->widget;
    if (!target && qApp) target = QApplication::widgetAt(QCursor::pos());
    if (target) {
        if (hCursor) target->setCursor(*reinterpret_cast<QCursor*>(hCursor));
        else target->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor()
{
    return store().current;
}
