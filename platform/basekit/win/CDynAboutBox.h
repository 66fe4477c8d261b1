#pragma once
// CDynAboutBox: the about box, built in code: the picture file on top, the
// text below it in a read-only box, and "OK". It keeps its place in the
// registry like every CDialogExt (set SetRegistryPath before DoModal).

#include "platform/basekit/win/CDialogExt.h"

class CDynAboutBox : public CDialogExt {
public:
    explicit CDynAboutBox(CWnd* pParent = nullptr);
    BOOL SetBitmapFile(const CString& path);
    // nPart 1: the title line (the caption), 2: the body text (revision details).
    void SetText(const CString& text, int nPart);
    const CString& GetBodyText() const { return m_body; }
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    enum { IDC_ABOUT_PICTURE = 1000, IDC_ABOUT_TEXT = 1001 };

private:
    CString m_title = "Info";
    CString m_body;
    CString m_picturePath;
};
