// CLeaf: one name and value text, numbers formatted in the "C" conventions
// independent of the process locale, and leaves of several values.
#include "platform/basekit/Node.h"
#include "platform/basekit/DoubleText.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Numbers are ASCII; anything else makes a text no number.
bool toAscii(const QString& text, std::string& out)
{
    out.clear();
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7F) return false;
        out.push_back(static_cast<char>(c.unicode()));
    }
    return true;
}

// With whole, the complete text must be the number. Otherwise leading blanks and one '+' are
// skipped and trailing text is ignored, so "12 m" gives 12. value is written only on success; a
// number outside the int range fails.
bool parseInt(const QString& text, int& value, bool whole)
{
    std::string s;
    if (!toAscii(text, s)) {
        if (whole) return false;
        // A loose read only needs the leading ASCII part.
        const qsizetype n = std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; }) - text.begin();
        toAscii(text.left(n), s);
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (!whole) {
        while (first != last && (*first == ' ' || *first == '\t')) ++first;
        // from_chars takes no leading '+', so it is skipped here. "+-5" keeps its '+' and fails
        // instead of reading as -5.
        if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    }
    int v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || (whole && ptr != last)) return false;
    value = v;
    return true;
}

bool parseDouble(const QString& text, double& value, bool whole)
{
    std::string s;
    if (!toAscii(text, s)) {
        if (whole) return false;
        const qsizetype n = std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; }) - text.begin();
        toAscii(text.left(n), s);
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (!whole) {
        while (first != last && (*first == ' ' || *first == '\t')) ++first;
        if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    }
    double v = 0.0;
    // The decimal sign is always '.', so "12,5" fails as a whole text and reads loosely as 12.
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan"; the isfinite test refuses them.
    if (ec != std::errc() || (whole && ptr != last) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

QString formatInt(int value)
{
    // The longest int text, "-2147483648", has 11 characters, so the result needs no error check.
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// Shortest text that reads back to the same bits.
QString formatShortest(double value)
{
    char buf[64];
    const auto res = ToShortestChars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// The "%f" form: six decimals, whatever the process locale says.
QString formatFixed(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters.
    char buf[512];
    const auto res = ToFixedChars(buf, buf + sizeof buf, value);
    if (res.ec != std::errc()) return formatShortest(value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// The backslash is the escape sign and cannot separate values too, so ':' replaces it. Writing,
// reading and counting all pass through here and therefore agree on the replacement.
char16_t usableSeparator(char16_t separator) { return separator == u'\\' ? u':' : separator; }

// In a multi-value leaf '\\' and the separator are preceded by '\\'.
QString escapeValue(const QString& value, char16_t separator)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        // With ':' as separator the value a:b is stored as a\:b, which the reader can tell from
        // two values.
        if (c.unicode() == u'\\' || c.unicode() == separator) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

CLeaf::CLeaf(const CString& name, const CString& value) : m_name(name), m_value(value) {}

CLeaf::CLeaf(const CLeaf& other) : m_name(other.m_name), m_value(other.m_value) {}

// Takes over name and value only; this leaf keeps its parent, index and cursors.
CLeaf& CLeaf::operator=(const CLeaf& other)
{
    SetName(other.m_name);
    m_value = other.m_value;
    return *this;
}

void CLeaf::SetValue(int value)
{
    // Small numbers (modes, counts, flags) fill most number leaves: their
    // texts are made once and shared.
    constexpr int First = -1;
    constexpr int Last = 255;
    // Built on first use. Slot 0 holds "-1", so the value 7 is found at index 8.
    static const std::vector<CString> small = [] {
        std::vector<CString> texts;
        for (int i = First; i <= Last; ++i) texts.emplace_back(formatInt(i));
        return texts;
    }();
    if (value >= First && value <= Last) m_value = small[static_cast<size_t>(value - First)];
    else m_value = CString(formatInt(value));
}

void CLeaf::SetValue(double value) { m_value = CString(formatShortest(value)); }

// Strict reading: def is returned for an empty text, for "12 m" and for a number out of range.
int CLeaf::GetIntValue(int def) const
{
    int v = def;
    return parseInt(m_value.ToQString(), v, true) ? v : def;
}

double CLeaf::GetDblValue(double def) const
{
    double v = def;
    return parseDouble(m_value.ToQString(), v, true) ? v : def;
}

int CLeaf::GetIntValueLoose(int def) const
{
    int v = def;
    return parseInt(m_value.ToQString(), v, false) ? v : def;
}

double CLeaf::GetDblValueLoose(double def) const
{
    double v = def;
    return parseDouble(m_value.ToQString(), v, false) ? v : def;
}

// --- writing several values ------------------------------------------------------

void CLeaf::InitSetValues(char16_t separator)
{
    m_separator = usableSeparator(separator);
    // The old text stays until the first value arrives and replaces it.
    m_setFirst = true;
}

void CLeaf::SetFirstValue(const CString& value)
{
    m_value = CString(escapeValue(value.ToQString(), m_separator));
    m_setFirst = false;
}

void CLeaf::SetFirstValue(int value) { SetFirstValue(CString(formatInt(value))); }

// Values in a list get six decimals, so 0.1 becomes "0.100000", while SetValue(double) keeps every
// digit needed to read the same number back.
void CLeaf::SetFirstValue(double value) { SetFirstValue(CString(formatFixed(value))); }

void CLeaf::SetNextValue(const CString& value)
{
    // The flag is needed because an empty m_value may also be a list whose first value is empty:
    // adding "" and then "b" must give ":b".
    if (m_setFirst) {
        SetFirstValue(value);
        return;
    }
    QString joined = m_value.ToQString();
    joined += QChar(m_separator);
    joined += escapeValue(value.ToQString(), m_separator);
    m_value = CString(std::move(joined));
}

void CLeaf::SetNextValue(int value) { SetNextValue(CString(formatInt(value))); }

void CLeaf::SetNextValue(double value) { SetNextValue(CString(formatFixed(value))); }

// Setting the flag again makes a later SetNextValue start a new list instead of extending this
// one.
void CLeaf::ExitSetValues() { m_setFirst = true; }

// --- reading several values -----------------------------------------------------------

void CLeaf::InitGetValues(char16_t separator) const
{
    // The cursor lives in the leaf although the method is const, so two interleaved reads of the
    // same leaf disturb each other.
    m_getSeparator = usableSeparator(separator);
    m_getPos = 0;
}

BOOL CLeaf::GetNextValue(CString& value) const
{
    const QString& text = m_value.ToQString();
    // A cursor equal to the length is still valid: reading "a:" leaves it at 2, and the next call
    // returns the empty second value. An empty text holds no value at all.
    if (m_getPos < 0 || m_getPos > text.size() || text.isEmpty()) {
        m_getPos = -1;
        return FALSE;
    }
    QString out;
    qsizetype i = m_getPos;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The unit after a backslash is taken literally, so an escaped separator does not end the
        // value. A backslash at the very end stands for itself.
        if (c == u'\\' && i + 1 < text.size()) {
            out += text[++i];
        } else if (c == m_getSeparator) {
            break;
        } else {
            out += text[i];
        }
    }
    // After the last value the cursor leaves the text; a trailing separator
    // still gives one (empty) value.
    m_getPos = i < text.size() ? static_cast<int>(i + 1) : -1;
    value = CString(std::move(out));
    return TRUE;
}

BOOL CLeaf::GetNextValue(int& value) const
{
    CString text;
    if (!GetNextValue(text)) return FALSE;
    // The cursor has already moved on, so FALSE means either the end or a value that is no int.
    // For "1:x:3" the calls give 1, FALSE, then 3.
    return parseInt(text.ToQString(), value, true) ? TRUE : FALSE;
}

BOOL CLeaf::GetNextValue(double& value) const
{
    CString text;
    if (!GetNextValue(text)) return FALSE;
    return parseDouble(text.ToQString(), value, true) ? TRUE : FALSE;
}

BOOL CLeaf::GetFirstValue(CString& value) const
{
    // Only the cursor is rewound; the separator remains the one set last.
    m_getPos = 0;
    return GetNextValue(value);
}

BOOL CLeaf::GetFirstValue(int& value) const
{
    m_getPos = 0;
    return GetNextValue(value);
}

BOOL CLeaf::GetFirstValue(double& value) const
{
    m_getPos = 0;
    return GetNextValue(value);
}

CString CLeaf::GetOnlyValue(char16_t separator) const
{
    // Cursor and separator are put back afterwards, so this can be called in the middle of a
    // GetNextValue loop. The result is the first value, unescaped: "a:b" gives "a".
    const int savedPos = m_getPos;
    const char16_t savedSeparator = m_getSeparator;
    InitGetValues(separator);
    CString value;
    GetNextValue(value);
    m_getPos = savedPos;
    m_getSeparator = savedSeparator;
    return value;
}

int CLeaf::GetValueCount(char16_t separator) const
{
    const QString& text = m_value.ToQString();
    if (text.isEmpty()) return 0;
    const char16_t sep = usableSeparator(separator);
    int count = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Skips the escaped unit just as GetNextValue does, so a\:b:c counts as two values.
        if (c == u'\\')
            ++i;
        else if (c == sep)
            ++count;
    }
    return count;
}

// --- one value of a leaf somewhere below a node ---------------------------------------------

BOOL CNode::SetStrLeafValue(const CString& path, const CString& name, const CString& value, int valueIndex,
                            char16_t separator)
{
    // valueIndex counts from 1. This check and the one on the path parts come before any change,
    // so a refused call creates no nodes.
    if (name.IsEmpty() || valueIndex < 1) return FALSE;
    // An empty path means this node itself. Empty parts are kept so that a leading, trailing or
    // doubled backslash is noticed and refused.
    const QStringList parts =
        path.IsEmpty() ? QStringList() : path.ToQString().split(QLatin1Char('\\'), Qt::KeepEmptyParts);
    for (const QString& part : parts)
        if (part.isEmpty()) return FALSE;
    CNode* node = this;
    for (const QString& part : parts) {
        CNode* child = node->FindChild(CString(part));
        node = child ? child : node->AddChild(CString(part));
    }
    CLeaf* leaf = node->FindLeaf(name);
    if (!leaf) leaf = node->AddLeaf(name, CString());
    // The values split at every separator, the one asked for replaced, all
    // joined again as they are: a single value is the text itself.
    const QChar sep(usableSeparator(separator));
    QStringList values =
        leaf->GetValue().IsEmpty() ? QStringList() : leaf->GetValue().ToQString().split(sep, Qt::KeepEmptyParts);
    while (values.size() < valueIndex) values.append(QString());
    // The list was padded with empty values up to this index: setting value 3 of "a" to "c" with
    // ':' gives "a::c".
    values[valueIndex - 1] = value.ToQString();
    leaf->SetValue(CString(values.join(sep)));
    return TRUE;
}

BOOL CNode::SetIntLeafValue(const CString& path, const CString& name, int value, int valueIndex, char16_t separator)
{
    return SetStrLeafValue(path, name, CString(formatInt(value)), valueIndex, separator);
}

BOOL CNode::SetDblLeafValue(const CString& path, const CString& name, double value, int valueIndex,
                            char16_t separator)
{
    return SetStrLeafValue(path, name, CString(formatFixed(value)), valueIndex, separator);
}
