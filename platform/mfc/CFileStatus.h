#pragma once
// CFileStatus: what CFile::GetStatus reports about a file. m_ctime is the
// creation time where the file system records one, else the last change;
// m_attribute holds CFile::Attribute bits; m_szFullName is the absolute path
// (a CString here, so no path is cut at 260 characters).

#include "platform/mfc/CString.h"
#include "platform/mfc/CTime.h"
#include "platform/mfc/Types.h"

struct CFileStatus {
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    CString m_szFullName;
};
