/*
 * Lets a QDateTimeEdit be driven through the Win32 date picker calls. Each getter and setter
 * fetches the Qt widget through edit() and converts between its QDateTime and either CTime or
 * SYSTEMTIME. When there is no such widget, setters answer FALSE and getters GDT_NONE.
 */
#include "platform/mfc/win/CDateTimeCtrl.h"

#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WindowClass.h"

#include <QDateTimeEdit>

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {
QDateTimeEdit* edit(const CWnd* w)
{
    return qobject_cast<QDateTimeEdit*>(w->GetQWidget());
}
} // namespace

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const CTime& time)
{
    QDateTimeEdit* e = edit(this);
    if (!e) return FALSE;
    // The guard lives until the function returns, so it spans the setDateTime call below.
    AfxQuietChange quiet(e);
    e->setDateTime(QDateTime::fromSecsSinceEpoch(time.GetTime()));
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* t)
{
    QDateTimeEdit* e = edit(this);
    if (!e || !t) return FALSE;
    const QDateTime value(QDate(t->wYear, t->wMonth, t->wDay), QTime(t->wHour, t->wMinute, t->wSecond));
    // An impossible date such as 31 February is refused here, and the control keeps its old value.
    if (!value.isValid()) return FALSE;
    AfxQuietChange quiet(e);
    e->setDateTime(value);
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(CTime& time) const
{
    QDateTimeEdit* e = edit(this);
    if (!e) return GDT_NONE;
    time = CTime(static_cast<time_t>(e->dateTime().toSecsSinceEpoch()));
    return GDT_VALID;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* t) const
{
    QDateTimeEdit* e = edit(this);
    if (!e || !t) return GDT_NONE;
    const QDateTime v = e->dateTime();
    *t = SYSTEMTIME();
    t->wYear = static_cast<WORD>(v.date().year());
    t->wMonth = static_cast<WORD>(v.date().month());
    t->wDay = static_cast<WORD>(v.date().day());
    // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME counts Sunday as 0: 7 % 7 gives 0, while
    // Monday stays 1.
    t->wDayOfWeek = static_cast<WORD>(v.date().dayOfWeek() % 7);
    t->wHour = static_cast<WORD>(v.time().hour());
    t->wMinute = static_cast<WORD>(v.time().minute());
    t->wSecond = static_cast<WORD>(v.time().second());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR format)
{
    QDateTimeEdit* e = edit(this);
    if (!e) return FALSE;
    // Win32's letters (d, M, y, H, m, s, 'text') are Qt's too.
    e->setDisplayFormat(format ? QString::fromUtf16(format) : QStringLiteral("dd.MM.yyyy"));
    return TRUE;
}
