#pragma once
// The clipboard with named formats. A registered format is a MIME type of
// this program's own ("application/x-hvacdesk-<name>"), so other programs
// see what we put there; CF_UNICODETEXT (and CF_TEXT) is plain text. Text
// read from the clipboard comes from outside and is refused above 16 MiB.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinDef.h"

constexpr UINT CF_TEXT = 1, CF_UNICODETEXT = 13;

// The same id for the same name (case-insensitive); 0xC000 and up; 0 for an empty name.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Clears the clipboard (it must be open).
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// Puts a text in the format next to what the clipboard holds (it must be open).
BOOL AfxSetClipboardText(UINT format, const CString& text);
// FALSE when the format is missing or too large.
BOOL AfxGetClipboardText(UINT format, CString& text);
