/*
 * Turns numbers into short texts and typed texts back into numbers, without using the user's
 * locale.
 */
#include "platform/basekit/StringUtils.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace StringUtils {

CString DoubleToString(double value, int maxDecimals)
{
    if (!std::isfinite(value)) return CString();
    maxDecimals = std::clamp(maxDecimals, 0, 15);
    QString text = QString::number(value, 'f', maxDecimals);
    // Without a point the zeros are significant: "1200" must not become "12".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    // A tiny negative such as -0.0000001 rounds to "-0.000000", which is trimmed to "-0".
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return CString(text);
}

bool StringToDouble(const CString& text, double& value)
{
    QString t = text.ToQString().trimmed();
    if (t.isEmpty() || t.count(u',') + t.count(u'.') > 1) return false;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok); // QString::toDouble reads the "C" form
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

} // namespace StringUtils
