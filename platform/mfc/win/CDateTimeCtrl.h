#pragma once
// CDateTimeCtrl: the date picker ("SysDateTimePick32"), dates shown as
// "dd.MM.yyyy" unless SetFormat gives another pattern.

#include "platform/mfc/CTime.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/CommCtrl.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SetTime(const CTime& time);
    BOOL SetTime(const SYSTEMTIME* pTime);
    DWORD GetTime(CTime& time) const;
    DWORD GetTime(SYSTEMTIME* pTime) const;
    // Win32 format letters ("dd'.'MM'.'yyyy"); quoted text is kept literally.
    BOOL SetFormat(LPCTSTR pstrFormat);

protected:
    LPCTSTR GetDefaultClassName() const override { return u"SysDateTimePick32"; }
};
