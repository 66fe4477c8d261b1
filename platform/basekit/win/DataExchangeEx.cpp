/*
 * Carries a double to a dialog field as formatted text, or parses the field's text back into it,
 * as m_bSaveAndValidate says.
 */
#include "platform/basekit/win/DataExchangeEx.h"

#include "platform/basekit/StringUtils.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageBox.h"

void DDX_TextEx(CDataExchange* pDX, int nIDC, double& value, int decimals)
{
    CWnd* field = pDX && pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    pDX->PrepareEditCtrl(nIDC);
    if (!field) return;
    if (!pDX->m_bSaveAndValidate) {
        field->SetWindowText(StringUtils::DoubleToString(value, decimals));
        return;
    }
    CString text;
    field->GetWindowText(text);
    double read = 0;
    if (!StringUtils::StringToDouble(text, read)) {
        AfxMessageBox(CString("Geben Sie eine Zahl ein."), MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Relies on Fail not returning: after a refused text the caller's number must stay as it was.
    value = read;
}
