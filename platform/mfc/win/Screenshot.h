#pragma once
// Screenshots of windows: any window with its children, rendered offscreen
// (it need not be shown). The window paints what is pending first.

#include "platform/mfc/CString.h"

#include <QImage>

class CWnd;

QImage AfxGrabWindow(CWnd* pWnd);
// Writes the picture as PNG through a temporary file; FALSE (and the old
// file kept) when the window has none or the file cannot be written.
BOOL AfxSaveWindowPng(CWnd* pWnd, const CString& path);
// Writes a picture as PNG the same way; FALSE for an empty picture.
BOOL AfxSaveImagePng(const QImage& image, const CString& path);
