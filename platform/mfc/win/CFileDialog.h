#pragma once
// CFileDialog: the open and save-as dialogs. The filter is the program's
// "Text (*.ext)|*.ext;*.ext2|...|" form. A name typed without extension gets
// the default extension. Saving over an existing file asks first when
// OFN_OVERWRITEPROMPT is set (a German Yes/No box); OFN_FILEMUSTEXIST and
// OFN_PATHMUSTEXIST refuse missing files and folders with a German message.
// Under a test script (UiScript.h) the scripted path is taken instead of the
// user's choice, with the same checks.

#include "platform/mfc/win/CDialog.h"

#include <vector>

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_NOVALIDATE = 0x100, OFN_ALLOWMULTISELECT = 0x200, OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000, OFN_CREATEPROMPT = 0x2000, OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrTitle = nullptr;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrDefExt = nullptr;
    DWORD nFilterIndex = 1;
    DWORD nMaxFile = 260;
};

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    OPENFILENAME m_ofn;

    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // Several files (OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    // The filter in Qt's form ("Text (*.ext *.ext2)" entries), for tests and callers.
    static QStringList QtFilters(const CString& filter);

private:
    // FALSE when the chosen path breaks a rule (the user was told).
    BOOL Accept(CString& path);
    BOOL m_bOpen;
    CString m_defExt;
    CString m_fileName;
    CString m_filter;
    CString m_title;
    CString m_initialDir;
    std::vector<CString> m_paths;
};
