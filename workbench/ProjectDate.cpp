/*
 * Converts the project's date text to local midnight and back; pattern, calendar and time type can
 * each turn a text down.
 */
#include "workbench/ProjectDate.h"

#include "platform/mfc/Exceptions.h"

#include <QDate>
#include <QRegularExpression>

namespace ProjectDate {

std::optional<CTime> Read(const CString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text.ToQString().trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    int year = m.captured(3).toInt();
    // The digit count decides, not the value: "69" becomes 2069 and "70" becomes 1970, but "0070"
    // stays 70.
    if (m.captured(3).size() == 2) year += year < 70 ? 2000 : 1900;
    // The pattern alone would let 45.13.2020 through.
    if (!QDate(year, month, day).isValid()) return std::nullopt;
    try {
        return CTime(year, month, day, 0, 0, 0);
    } catch (const CInvalidArgException&) {
        return std::nullopt; // outside the years the time type holds
    }
}

CString Write(const CTime& date)
{
    return date.Format("%d.%m.%Y");
}

} // namespace ProjectDate
