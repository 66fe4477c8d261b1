/*
 * Parses the value count by hand and reads leading numbers through a temporary CLeaf.
 */
#include "platform/basekit/FormatText.h"

#include "platform/basekit/Node.h"

namespace FormatTextDetail {

bool SplitPattern(const CString& pattern, int& count, CString& form)
{
    const QString& text = pattern.ToQString();
    qsizetype i = 0;
    int n = 0;
    // The bound on n keeps the int from overflowing: "12345!" stops at '5' and is refused.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128 && n < 1000) {
        n = n * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i == 0 || i >= text.size() || text[i] != QLatin1Char('!')) return false;
    count = n;
    form = CString(text.mid(i + 1));
    return true;
}

} // namespace FormatTextDetail

double _wtof(const char16_t* text)
{
    if (!text) return 0.0;
    return CLeaf(CString(), CString(text)).GetDblValueLoose(0.0);
}
