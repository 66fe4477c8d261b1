#include "platform/mfc/CTime.h"

#include "platform/mfc/Exceptions.h"

#include <chrono>
#include <string>

namespace {

CInvalidArgException badTime() { return CInvalidArgException(CString("Ungültige Zeitangabe.")); }

// strftime gives 0 both for "no room" and for an empty result, so the buffer
// grows a few times before an empty text is taken as the answer.
CString formatParts(const CString& format, const std::tm& parts)
{
    const std::string spec = format.ToUtf8();
    if (spec.empty()) return {};
    for (size_t size = 256; size <= 65536; size *= 4) {
        std::string out(size, '\0');
        const size_t n = std::strftime(out.data(), out.size(), spec.c_str(), &parts);
        if (n > 0) {
            out.resize(n);
            return CString(out);
        }
    }
    return {};
}

} // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    if (nYear < 1900 || nYear > 3000 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23
        || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        throw badTime();
    std::tm parts{};
    parts.tm_year = nYear - 1900;
    parts.tm_mon = nMonth - 1;
    parts.tm_mday = nDay;
    parts.tm_hour = nHour;
    parts.tm_min = nMin;
    parts.tm_sec = nSec;
    parts.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    const time_t t = std::mktime(&parts);
    // -1 is also the honest answer for one second before 1970 UTC.
    if (t == static_cast<time_t>(-1)) {
        std::tm check{};
        if (!localtime_r(&t, &check) || check.tm_year != parts.tm_year || check.tm_yday != parts.tm_yday
            || check.tm_hour != parts.tm_hour || check.tm_min != parts.tm_min || check.tm_sec != parts.tm_sec)
            throw badTime();
    }
    m_time = t;
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

std::tm CTime::localParts() const
{
    // localtime_r need not notice a changed TZ by itself.
    tzset();
    std::tm parts{};
    if (!localtime_r(&m_time, &parts)) throw badTime();
    return parts;
}

CString CTime::Format(const CString& format) const
{
    return formatParts(format, localParts());
}

CString CTime::FormatGmt(const CString& format) const
{
    std::tm parts{};
    if (!gmtime_r(&m_time, &parts)) throw badTime();
    return formatParts(format, parts);
}
