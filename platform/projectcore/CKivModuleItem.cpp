/*
 * Cuts a module's title out of its combined text.
 */
#include "platform/projectcore/CKivModuleItem.h"

CString CKivModuleItem::GetTitle() const
{
    // Without a line break the whole text is the title.
    const int nl = m_strText.Find(u'\n');
    return nl < 0 ? m_strText : m_strText.Left(nl);
}
