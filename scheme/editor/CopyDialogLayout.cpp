/*
 * Builds the template of a copy dialog with a source list, a target list and a number of copies;
 * the caller supplies the caption and the id of the count field.
 */
#include "scheme/editor/CopyDialogLayout.h"

namespace CopyDialog {

CDialogTemplate Layout(const char* caption, int countId)
{
    CDialogTemplate t(CString(caption), CRect(0, 0, 220, 92));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 213, 66));
    t.Add(CtlKind::Static, -1, CRect(14, 19, 84, 29), CString("Quelle"));
    // A combo box's height includes its opened list, so this rectangle reaches far below the row
    // and the group box.
    t.Add(CtlKind::ComboBox, IDC_SOURCE, CRect(88, 17, 206, 140), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(14, 35, 84, 45), CString("Ziel"));
    t.Add(CtlKind::ComboBox, IDC_TARGET, CRect(88, 33, 206, 160), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(14, 51, 84, 61), CString("Anzahl der Kopien"));
    t.Add(CtlKind::Edit, countId, CRect(88, 49, 128, 61), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDC_COPY, CRect(108, 71, 158, 85), CString("Kopieren"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(163, 71, 213, 85), CString("Schließen"), WS_TABSTOP);
    return t;
}

} // namespace CopyDialog
