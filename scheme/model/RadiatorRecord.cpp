/*
 * Ends every text listed in AllTexts inside its field and fills out short connection codes, so
 * "AB" becomes "ABU".
 */
#include "scheme/model/RadiatorRecord.h"

namespace RadiatorRecord {

int TerminateTexts(SG::tRadiatorData& data)
{
    int fixed = 0;
    for (const tWideField& field : AllTexts)
        if (TerminateWideText(&data, field)) ++fixed;
    return fixed;
}

CString CompleteConnectionCode(const CString& code)
{
    if (code.GetLength() == 2) return code + u"U";
    if (code.GetLength() < 2) return CString(u"ABU");
    return code;
}

} // namespace RadiatorRecord
