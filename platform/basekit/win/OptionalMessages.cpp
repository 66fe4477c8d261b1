/*
 * Shows message boxes with a check box and stores a tick as the number 1 under the message's key.
 * ShowMessage asks IsSuppressed before showing and writes after the box has closed; Reset deletes
 * the value. All of them work on one path shared by the whole program.
 */
#include "platform/basekit/win/OptionalMessages.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/win/AdvMessageBox.h"

namespace {

CString& registryPath()
{
    static CString path;
    return path;
}

} // namespace

void OptionalMessages::SetRegistryPath(const CString& keyPath) { registryPath() = keyPath; }

const CString& OptionalMessages::GetRegistryPath() { return registryPath(); }

BOOL OptionalMessages::IsSuppressed(const CString& key)
{
    if (registryPath().IsEmpty() || key.IsEmpty()) return FALSE;
    // A missing value reads as 0, so a hint shows until it is ticked.
    return CRegUtil::getInt(registryPath(), key, 0) != 0 ? TRUE : FALSE;
}

void OptionalMessages::Reset(const CString& key)
{
    if (!registryPath().IsEmpty() && !key.IsEmpty()) CRegUtil::deleteValue(registryPath(), key);
}

int OptionalMessages::ShowMessage(const CString& key, const CString& text, UINT nType, CWnd* pOwner)
{
    if (IsSuppressed(key)) return 0;
    BOOL ticked = FALSE;
    const int answer = advMessageBox(pOwner, text, CString(), nType, CString(),
                                     CString("Hinweis nicht mehr anzeigen"), &ticked);
    // The tick counts whichever button closed the box.
    if (ticked && !registryPath().IsEmpty() && !key.IsEmpty()) CRegUtil::writeInt(registryPath(), key, 1);
    return answer;
}
