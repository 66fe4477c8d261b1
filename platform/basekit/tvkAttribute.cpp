/*
 * Turns an attribute's value into text according to its kind.
 */
#include "platform/basekit/tvkAttribute.h"

#include <QLocale>
#include <QString>

#include <algorithm>

CString tvkAttribute::getText(bool rounded) const
{
    switch (kind) {
    case kText:
        return text;
    case kInteger:
        return CString(QString::number(integer));
    case kReal:
        // The limits apply to the precision in force, so -4 gives no decimals and 20 gives 15.
        if (rounded) return CString(QString::number(real, 'f', std::clamp(effectivePrecision(), 0, 15)));
        return CString(QString::number(real, 'g', QLocale::FloatingPointShortest));
    default:
        return CString();
    }
}
