/*
 * Turns the text of a medium table into rows ordered by temperature and answers specific heats
 * from them by linear interpolation. LoadMedium reads the bytes from disk and hands them to
 * LoadMediumText, which lets parseTable check and fill m_rows and empties them again on a refusal.
 * Cp relies on what parsing guarantees: either no rows, or at least two with strictly rising
 * temperatures.
 */
#include "platform/pipetables/MediumTabClass.h"

#include "platform/basekit/CFilePath.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::string_view trimmed(std::string_view text)
{
    // '\r' counts as blank, so lines ending in CRLF read like lines ending in LF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The next field of the line, blanks or tabs between fields.
std::string_view nextField(std::string_view& line)
{
    // The caller's view is shortened in place, so repeated calls walk along the line. A used-up
    // line gives an empty field, which readNumber refuses.
    line = trimmed(line);
    size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

// A whole field as a finite number with a decimal point ("4184.1", "-5", "1e3").
bool readNumber(std::string_view field, double& value)
{
    if (field.empty()) return false;
    const char* first = field.data();
    const char* last = field.data() + field.size();
    if (*first == '+') return false;
    // from_chars ignores the locale and stops at the first foreign character: "4000,5" ends at the
    // comma and fails end == last. It does accept "inf" and "nan", hence the isfinite check.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    return error == std::errc() && end == last && std::isfinite(value);
}

// Rows are added while reading, so a refusal can leave earlier ones in the vector; LoadMediumText
// clears them.
bool parseTable(std::string_view text, std::vector<MediumTabClass::tRow>& rows)
{
    rows.clear();
    bool header = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        // A last line without '\n' takes all the remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (!header) {
            // The order matters: || runs from left to right, each call takes one field, and the
            // rest must be blank.
            if (nextField(line) != "MDD" || nextField(line) != "1" || !trimmed(line).empty()) return false;
            header = true;
            continue;
        }
        MediumTabClass::tRow row{};
        if (!readNumber(nextField(line), row.Temperature) || !readNumber(nextField(line), row.Cp)) return false;
        if (!trimmed(line).empty() || std::fabs(row.Temperature) > MediumTabClass::kMaxTemperature ||
            row.Cp <= 0.0 || row.Cp > MediumTabClass::kMaxCp)
            return false;
        // Equal temperatures are refused too, because Cp divides by the difference of neighbouring
        // rows.
        if (!rows.empty() && row.Temperature <= rows.back().Temperature) return false;
        rows.push_back(row);
    }
    return rows.size() >= 2;
}

} // namespace

BOOL MediumTabClass::LoadMedium(const CString& path)
{
    // Cleared first, so that each early return leaves the table empty.
    m_rows.clear();
    QFile file(CFilePath::Normalized(path).ToQString());
    if (!file.open(QIODevice::ReadOnly)) return FALSE;
    // One byte more than allowed tells a file that is too large.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) return FALSE;
    return LoadMediumText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

BOOL MediumTabClass::LoadMediumText(std::string_view text)
{
    if (text.size() > static_cast<size_t>(kMaxFileSize) || !parseTable(text, m_rows)) {
        m_rows.clear();
        return FALSE;
    }
    return TRUE;
}

double MediumTabClass::Cp(double temperature) const
{
    if (m_rows.empty() || !std::isfinite(temperature)) return 0.0;
    if (temperature <= m_rows.front().Temperature) return m_rows.front().Cp;
    if (temperature >= m_rows.back().Temperature) return m_rows.back().Cp;
    // The first row at or above the temperature; the one before lies below.
    const auto upper = std::lower_bound(m_rows.begin() + 1, m_rows.end(), temperature,
                                        [](const tRow& row, double t) { return row.Temperature < t; });
    const tRow& b = *upper;
    const tRow& a = *(upper - 1);
    if (temperature == b.Temperature) return b.Cp;
    // With rows 10/4100.5 and 30/4060, a temperature of 20 gives the share 0.5 and 4100.5 - 40.5 *
    // 0.5 = 4080.25.
    const double share = (temperature - a.Temperature) / (b.Temperature - a.Temperature);
    return a.Cp + (b.Cp - a.Cp) * share;
}
