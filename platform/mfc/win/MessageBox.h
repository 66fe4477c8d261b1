#pragma once
// Message boxes. The real one is a Qt message box with German button texts;
// under a test script (UiScript.h) the scripted answer is returned instead.
// The answer is IDOK, IDCANCEL, IDYES, IDNO, IDABORT, IDRETRY, IDIGNORE,
// IDTRYAGAIN or IDCONTINUE.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinDef.h"
#include "platform/mfc/win/WinStyles.h"

class CWnd;

int AfxShowMessageBox(CWnd* pOwner, const CString& text, const CString& caption, UINT nType);
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
inline int AfxMessageBox(const CString& text, UINT nType = MB_OK, UINT nIDHelp = 0)
{
    return AfxMessageBox(text.GetString(), nType, nIDHelp);
}
inline int AfxMessageBox(const char* text, UINT nType = MB_OK, UINT nIDHelp = 0)
{
    return AfxMessageBox(CString(text), nType, nIDHelp);
}
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
// The caption of boxes shown without one: the application's name.
CString AfxGetAppName();
void AfxSetAppName(const CString& name);
