/*
 * Sizes a dialog around a picture at run time. SetBitmapFile and SetText only store values;
 * DoModal reads the picture and builds the template from them, and OnInitDialog fills the controls
 * once they exist. Both setters therefore belong before DoModal.
 */
#include "platform/basekit/win/CDynAboutBox.h"

#include "platform/mfc/win/CStatic.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

CDynAboutBox::CDynAboutBox(CWnd* pParent) : CDialogExt(CDialogTemplate("Info", CRect(0, 0, 260, 200)), pParent) {}

// A file Qt cannot read leaves the earlier path in place.
BOOL CDynAboutBox::SetBitmapFile(const CString& path)
{
    QImageReader reader(path.ToQString());
    if (!reader.canRead()) return FALSE;
    m_picturePath = path;
    return TRUE;
}

void CDynAboutBox::SetText(const CString& text, int nPart)
{
    if (nPart == 1) m_title = text;
    else m_body = text;
}

INT_PTR CDynAboutBox::DoModal()
{
    // The layout follows the picture: its width, and the text below it.
    QImage picture;
    if (!m_picturePath.IsEmpty()) {
        QImageReader reader(m_picturePath.ToQString());
        const QSize size = reader.size();
        // The size is asked before decoding: a 5000 x 3000 picture is not decoded, and the box
        // then opens without a picture control.
        if (!size.isValid() || (size.width() <= 4000 && size.height() <= 4000)) picture = reader.read();
    }
    // A 300 x 130 picture gives pw = 200 and ph = 80, so the dialog is 214 wide and 190 high.
    const int pw = picture.isNull() ? 260 : std::max(160, picture.width() * 4 / 6);
    const int ph = picture.isNull() ? 0 : picture.height() * 8 / 13;
    CDialogTemplate t(m_title, CRect(0, 0, pw + 14, ph + 110));
    if (!picture.isNull()) t.Add(CtlKind::Static, IDC_ABOUT_PICTURE, CRect(7, 7, 7 + pw, 7 + ph), CString(), SS_BITMAP);
    t.Add(CtlKind::Edit, IDC_ABOUT_TEXT, CRect(7, ph + 12, pw + 7, ph + 86), CString(),
          ES_MULTILINE | ES_READONLY | WS_VSCROLL);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(pw - 43, ph + 90, pw + 7, ph + 104), "OK");
    m_ownTemplate = std::make_unique<CDialogTemplate>(t);
    return CDialogExt::DoModal();
}

BOOL CDynAboutBox::OnInitDialog()
{
    CDialogExt::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_TEXT, m_body.GetString());
    // The control is missing when DoModal had no picture to lay out.
    if (CWnd* p = GetDlgItem(IDC_ABOUT_PICTURE))
        if (auto* label = qobject_cast<QLabel*>(p->GetQWidget())) {
            label->setPixmap(QPixmap(m_picturePath.ToQString()));
            label->setScaledContents(true);
        }
    RestorePosition(FALSE);
    return TRUE;
}
