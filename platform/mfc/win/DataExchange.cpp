/*
 * Moves values between dialog controls and variables in the direction set by m_bSaveAndValidate.
 * Each DDX function notes its control as the last one through PrepareCtrl or PrepareEditCtrl, then
 * reads or writes it. A DDV check knows only the value, so it must directly follow the DDX call of
 * its control: failures are reported against the last noted one. A failure shows a message and
 * throws, which skips the remaining exchanges; variables read before it keep their new values.
 */
#include "platform/mfc/win/DataExchange.h"

#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/CDateTimeCtrl.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/CRangeControls.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QtGlobal>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Null when the exchange, its dialog or the control is absent; the DDX functions then leave both
// sides untouched.
CWnd* control(CDataExchange* pDX, int nIDC)
{
    return pDX && pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
}

CString textOf(CWnd* w)
{
    CString s;
    if (w) w->GetWindowText(s);
    return s;
}

// The message box comes first because Fail throws, and because the focus must be set after the box
// has closed. As this never returns, callers can go on to their assignment without an else.
[[noreturn]] void failWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Whole numbers: optional blanks around an optional sign and digits, nothing else.
bool parseInteger(const CString& text, long long& out)
{
    // Leaves out untouched on failure. " -12 " gives -12, while "12a" and "1 2" fail on what
    // remains after the digits.
    const std::string s = text.ToUtf8();
    const char* p = s.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    // end stays at p when there are no digits, as in "abc" or a lone "-".
    if (end == p || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    out = v;
    return true;
}

bool parseReal(const CString& text, double& out)
{
    QString t = text.ToQString().trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    // "12.5" parses and "12,5" does not.
    const double v = t.toDouble(&ok); // the "C" conventions, whatever the user's locale
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Reads through long long so that the range of T is checked before narrowing. On failure value
// keeps its old contents.
template <typename T>
void exchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* parseMessage)
{
    CWnd* w = control(pDX, nIDC);
    // Runs before the null test so that a missing control is still logged and noted as the last
    // one.
    pDX->PrepareEditCtrl(nIDC);
    if (!w) return;
    if (!pDX->m_bSaveAndValidate) {
        w->SetWindowText(CString(QString::number(value)));
        return;
    }
    long long v = 0;
    // For BYTE, "256" parses but exceeds 255 and is refused; for UINT the minimum is 0, so "-1" is
    // refused too.
    if (!parseInteger(textOf(w), v) || v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max()))
        failWith(pDX, CString(parseMessage));
    value = static_cast<T>(v);
}

// digits counts significant digits, not decimals: with 15, 0.1 shows as "0.1" without the binary
// rounding tail.
QString formatReal(double v, int digits)
{
    return QString::number(v, 'g', digits);
}

// Checks only while reading, so an out-of-range value can still be shown. Both limits are allowed
// values. A NaN fails both comparisons and is reported.
template <typename T>
void checkRange(CDataExchange* pDX, T value, T minVal, T maxVal, bool real)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    // QString::number alone would cut a real limit to 6 digits and show 1234567.5 as 1.23457e+06.
    const QString lo = real ? formatReal(static_cast<double>(minVal), 15) : QString::number(minVal);
    const QString hi = real ? formatReal(static_cast<double>(maxVal), 15) : QString::number(maxVal);
    const QString text = real ? QStringLiteral("Geben Sie eine Zahl zwischen %1 und %2 ein.")
                              : QStringLiteral("Geben Sie eine ganze Zahl zwischen %1 und %2 ein.");
    failWith(pDX, CString(text.arg(lo, hi)));
}

} // namespace

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // Noted even when the control turns out to be missing; Fail and DDV_MaxChars look it up again
    // by this id.
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    CWnd* w = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!w) qWarning("DoDataExchange: control %d is not in the dialog", nIDC);
    return w ? w->m_hWnd : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    const HWND h = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    if (m_pDlgWnd)
        if (CWnd* w = m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl))) {
            w->SetFocus();
            // 0 to -1 selects the whole text, so the user's next typing replaces the bad entry.
            // Other kinds of control get the focus only.
            if (m_bEditLastControl) w->SendMessage(EM_SETSEL, 0, -1);
        }
    // Thrown even without a dialog or control, since callers rely on not getting control back.
    throw CUserException();
}

// Any text is accepted, so this overload never fails; a length limit is the job of DDV_MaxChars.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* w = control(pDX, nIDC);
    pDX->PrepareEditCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) value = textOf(w);
    else w->SetWindowText(value);
}

// The type of value selects the limits in exchangeInteger; these overloads differ otherwise only
// in the message.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { exchangeInteger(pDX, nIDC, value, "Geben Sie eine ganze Zahl ein."); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { exchangeInteger(pDX, nIDC, value, "Geben Sie eine ganze Zahl ein."); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { exchangeInteger(pDX, nIDC, value, "Geben Sie eine ganze Zahl ein."); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { exchangeInteger(pDX, nIDC, value, "Geben Sie eine positive ganze Zahl ein."); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { exchangeInteger(pDX, nIDC, value, "Geben Sie eine ganze Zahl zwischen 0 und 255 ein."); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    CWnd* w = control(pDX, nIDC);
    pDX->PrepareEditCtrl(nIDC);
    if (!w) return;
    if (!pDX->m_bSaveAndValidate) {
        // 15 significant digits are what a double holds reliably in decimal form.
        w->SetWindowText(CString(formatReal(value, 15)));
        return;
    }
    double v = 0;
    if (!parseReal(textOf(w), v)) failWith(pDX, CString("Geben Sie eine Zahl ein."));
    value = v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    CWnd* w = control(pDX, nIDC);
    pDX->PrepareEditCtrl(nIDC);
    if (!w) return;
    if (!pDX->m_bSaveAndValidate) {
        // 6 significant digits are what a float holds reliably; more would show rounding noise.
        w->SetWindowText(CString(formatReal(value, 6)));
        return;
    }
    double v = 0;
    // Checked before narrowing: "1e39" is a finite double but lies above the float maximum of
    // about 3.4e38.
    if (!parseReal(textOf(w), v) || std::abs(v) > std::numeric_limits<float>::max())
        failWith(pDX, CString("Geben Sie eine Zahl ein."));
    value = static_cast<float>(v);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* w = control(pDX, nIDC);
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) value = static_cast<int>(w->SendMessage(BM_GETCHECK));
    else w->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* first = control(pDX, nIDC);
    pDX->PrepareCtrl(nIDC);
    if (!first) return;
    // The group: this button and the following siblings up to the next WS_GROUP.
    if (pDX->m_bSaveAndValidate) value = -1;
    // Counts radio buttons only. With buttons A, B and C and B checked, reading gives 1; writing 1
    // checks B and clears the other two.
    int index = 0;
    for (CWnd* w = first; w; w = w->GetWindow(GW_HWNDNEXT)) {
        // The first button normally carries WS_GROUP itself, so it must not end its own group.
        if (w != first && (w->GetStyle() & WS_GROUP)) break;
        const DWORD kind = w->GetStyle() & BS_TYPEMASK;
        WndRecord* rec = WndRecord::of(w);
        // Other controls between the buttons are passed over without using up an index. The class
        // is tested as well because the low style bits mean something else in other classes.
        if (!rec || !rec->cls || rec->cls->name != CString(WC_BUTTON) || (kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (w->SendMessage(BM_GETCHECK) == BST_CHECKED) value = index;
        } else {
            // A value that matches no index, such as -1, clears the whole group.
            w->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* w = static_cast<CComboBox*>(control(pDX, nIDC));
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    // Without a selection, index receives CB_ERR (-1).
    if (pDX->m_bSaveAndValidate) index = w->GetCurSel();
    else w->SetCurSel(index);
}

// Out, the box's text. In, the item that starts with (or, exact, equals)
// the value is selected; an editable box shows the value itself (exact:
// only when no item equals it).
static void exchangeComboBoxString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
    auto* w = static_cast<CComboBox*>(control(pDX, nIDC));
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) {
        value = textOf(w);
        return;
    }
    // Starting after -1 searches from the first item. With the items "Rohr 10" and "Rohr 12", the
    // value "Rohr" finds "Rohr 10" by prefix but nothing by exact match.
    const int i = exact ? w->FindStringExact(-1, value.GetString()) : w->FindString(-1, value.GetString());
    // Without a match the selection stays as it was.
    if (i != CB_ERR) w->SetCurSel(i);
    // The two low style bits hold the box type; a pure drop-down list has no edit field to write
    // to.
    const bool editable = (w->GetStyle() & 0x3) != CBS_DROPDOWNLIST;
    // Follows the selection, which would otherwise replace the text: in the prefix case the box
    // selects "Rohr 10" but shows "Rohr".
    if (editable && (!exact || i == CB_ERR)) w->SetWindowText(value);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { exchangeComboBoxString(pDX, nIDC, value, false); }

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { exchangeComboBoxString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* w = static_cast<CListBox*>(control(pDX, nIDC));
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) index = w->GetCurSel();
    else w->SetCurSel(index);
}

// The selected item's text out; in, the item that starts with (or, exact,
// equals) the value is selected.
static void exchangeListBoxString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
    auto* w = static_cast<CListBox*>(control(pDX, nIDC));
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) {
        const int i = w->GetCurSel();
        // Emptied first so that no selection reads as an empty string and not as the old value.
        value.Empty();
        if (i != LB_ERR) w->GetText(i, value);
    } else {
        // Unlike in the combo box, a failed search is passed on too, so SetCurSel receives LB_ERR.
        w->SetCurSel(exact ? w->FindStringExact(-1, value.GetString()) : w->FindString(-1, value.GetString()));
    }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { exchangeListBoxString(pDX, nIDC, value, false); }

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { exchangeListBoxString(pDX, nIDC, value, true); }

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* w = control(pDX, nIDC);
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    // SB_CTL addresses the control as a scroll bar in its own right, not the bars at a window's
    // edge.
    if (pDX->m_bSaveAndValidate) value = w->GetScrollPos(SB_CTL);
    else w->SetScrollPos(SB_CTL, value);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    auto* w = static_cast<CSliderCtrl*>(control(pDX, nIDC));
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) value = w->GetPos();
    else w->SetPos(value);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    auto* w = static_cast<CDateTimeCtrl*>(control(pDX, nIDC));
    pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) w->GetTime(value);
    else w->SetTime(value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs on every UpdateData, but the binding is made only once. Later passes
    // return before PrepareCtrl, so the last noted control stays the one before.
    if (rControl.m_hWnd) return; // already bound
    CWnd* w = control(pDX, nIDC);
    pDX->PrepareCtrl(nIDC);
    if (w) rControl.SubclassWindow(w->m_hWnd);
}

// Reading rejects a text longer than nChars; exactly nChars passes. Filling sets the limit on the
// last noted control instead, so typing is stopped early.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars)
            failWith(pDX, CString(QStringLiteral("Geben Sie nicht mehr als %1 Zeichen ein.").arg(nChars)));
    } else if (CWnd* w = control(pDX, static_cast<int>(pDX->m_idLastControl))) {
        w->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
    }
}

// The integer checks pass false for whole-number wording and plain limits; the double and float
// ones pass true.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { checkRange(pDX, value, minVal, maxVal, false); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { checkRange(pDX, value, minVal, maxVal, false); }
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { checkRange(pDX, value, minVal, maxVal, false); }
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) { checkRange(pDX, value, minVal, maxVal, false); }
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { checkRange(pDX, value, minVal, maxVal, false); }
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) { checkRange(pDX, value, minVal, maxVal, true); }
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) { checkRange(pDX, value, minVal, maxVal, true); }
