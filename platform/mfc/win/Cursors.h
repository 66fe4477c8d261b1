#pragma once
// Cursors: the standard shapes and cursors our code registers as resources.
// SetCursor puts the shape on the window that holds the capture, else on the
// window under the pointer, until the next SetCursor.

#include "platform/mfc/win/WinDef.h"

#include <QImage>

constexpr UINT IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515, IDC_UPARROW = 32516;
constexpr UINT IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643, IDC_SIZEWE = 32644, IDC_SIZENS = 32645;
constexpr UINT IDC_SIZEALL = 32646, IDC_NO = 32648, IDC_HAND = 32649, IDC_APPSTARTING = 32650, IDC_HELP = 32651;

// Resource ids in pointer form, as Win32 passes them.
inline LPCTSTR MAKEINTRESOURCE(UINT id)
{
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(id & 0xFFFF));
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
inline HCURSOR LoadCursor(HINSTANCE hInstance, UINT id) { return LoadCursor(hInstance, MAKEINTRESOURCE(id)); }
HCURSOR AfxLoadStandardCursor(UINT idc);
// A cursor of our own resources (AfxRegisterCursor), null when none is registered.
HCURSOR AfxLoadCursorResource(UINT nIDResource);
void AfxRegisterCursor(UINT nIDResource, const QImage& image, int hotX, int hotY);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
