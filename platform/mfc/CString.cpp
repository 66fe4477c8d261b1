/*
 * Does CString's longer text work on the one QString m_s: reading and writing single units,
 * cutting pieces, searching, replacing and trimming. Pieces come back as new strings, while
 * trimming and reversing change the text itself and return it, so calls can be chained. Cuts and
 * searches outside the text give an empty text or -1, whereas GetAt and SetAt throw. GetBuffer
 * opens the text for direct writing, and ReleaseBuffer must follow to set its end.
 */
#include "platform/mfc/CString.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Includes vertical tab (0x0B) and form feed (0x0C); other Unicode spaces such as U+00A0 are not
// trimmed.
bool isTrimSpace(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x0B) || c == QChar(0x0C); }

} // namespace

char16_t CString::GetAt(int index) const
{
    // An index equal to the length is refused too, so an empty text has no valid index.
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString::GetAt: index outside the text");
    return m_s.at(index).unicode();
}

void CString::SetAt(int index, char16_t ch)
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString::SetAt: index outside the text");
    m_s[index] = QChar(ch);
}

CString CString::Left(int count) const
{
    // QString::left takes a negative count as the whole text, so such counts must end here.
    if (count <= 0) return {};
    return CString(m_s.left(count));
}

CString CString::Right(int count) const
{
    if (count <= 0) return {};
    return CString(m_s.right(count));
}

CString CString::Mid(int first) const
{
    if (first < 0) first = 0;
    if (first >= GetLength()) return {};
    return CString(m_s.mid(first));
}

CString CString::Mid(int first, int count) const
{
    // Moving first to 0 does not shorten count: Mid(-2, 3) of "abcdef" gives "abc".
    if (first < 0) first = 0;
    if (count <= 0 || first >= GetLength()) return {};
    return CString(m_s.mid(first, count));
}

CString CString::SpanIncluding(const CString& chars) const
{
    int i = 0;
    while (i < GetLength() && chars.m_s.contains(m_s[i])) ++i;
    return Left(i);
}

CString CString::SpanExcluding(const CString& chars) const
{
    int i = 0;
    while (i < GetLength() && !chars.m_s.contains(m_s[i])) ++i;
    return Left(i);
}

// Runs of delimiters count as one, so a token found is never empty. With "a,,b" and ",", start 0
// gives "a" and moves start to 2, the next call gives "b" and 5, and the third finds nothing,
// returns an empty text and sets start to -1.
CString CString::Tokenize(const CString& delims, int& start) const
{
    if (start < 0) return {};
    int i = start;
    const int n = GetLength();
    while (i < n && delims.m_s.contains(m_s[i])) ++i;
    if (i >= n) {
        start = -1;
        return {};
    }
    int j = i;
    while (j < n && !delims.m_s.contains(m_s[j])) ++j;
    start = j + 1;
    return Mid(i, j - i);
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0 || start >= GetLength()) return -1;
    return static_cast<int>(m_s.indexOf(QChar(ch), start));
}

int CString::Find(const CString& sub, int start) const
{
    if (start < 0 || start > GetLength()) return -1;
    // An empty text counts as not found, although QString::indexOf would report a match.
    if (sub.IsEmpty()) return -1;
    return static_cast<int>(m_s.indexOf(sub.m_s, start));
}

int CString::ReverseFind(char16_t ch) const { return static_cast<int>(m_s.lastIndexOf(QChar(ch))); }

int CString::FindOneOf(const CString& chars) const
{
    for (int i = 0; i < GetLength(); ++i)
        if (chars.m_s.contains(m_s[i])) return i;
    return -1;
}

int CString::Replace(char16_t from, char16_t to)
{
    const int count = static_cast<int>(m_s.count(QChar(from)));
    if (count) m_s.replace(QChar(from), QChar(to));
    return count;
}

int CString::Replace(const CString& from, const CString& to)
{
    if (from.IsEmpty()) return 0;
    const int count = static_cast<int>(m_s.count(from.m_s));
    if (count) m_s.replace(from.m_s, to.m_s);
    return count;
}

int CString::Remove(char16_t ch)
{
    const int count = static_cast<int>(m_s.count(QChar(ch)));
    if (count) m_s.remove(QChar(ch));
    return count;
}

int CString::Insert(int index, char16_t ch) { return Insert(index, CString(ch)); }

int CString::Insert(int index, const CString& text)
{
    // An index below 0 inserts at the front, and one past the end appends.
    index = std::clamp(index, 0, GetLength());
    m_s.insert(index, text.m_s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) m_s.remove(index, count);
    return GetLength();
}

// The right end goes first, so the removal at the front has fewer units to shift.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char16_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const CString& chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::TrimLeft()
{
    qsizetype i = 0;
    while (i < m_s.size() && isTrimSpace(m_s[i])) ++i;
    m_s.remove(0, i);
    return *this;
}

CString& CString::TrimLeft(char16_t ch) { return TrimLeft(CString(ch)); }

CString& CString::TrimLeft(const CString& chars)
{
    qsizetype i = 0;
    while (i < m_s.size() && chars.m_s.contains(m_s[i])) ++i;
    m_s.remove(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    qsizetype n = m_s.size();
    while (n > 0 && isTrimSpace(m_s[n - 1])) --n;
    m_s.truncate(n);
    return *this;
}

CString& CString::TrimRight(char16_t ch) { return TrimRight(CString(ch)); }

CString& CString::TrimRight(const CString& chars)
{
    qsizetype n = m_s.size();
    while (n > 0 && chars.m_s.contains(m_s[n - 1])) --n;
    m_s.truncate(n);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

char16_t* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength()) {
        const qsizetype old = m_s.size();
        m_s.resize(minLength);
        // Zeroed so that ReleaseBuffer(-1) can find the end: after GetBuffer(10) on "abc" with
        // nothing more written, the first zero is at 3.
        for (qsizetype i = old; i < minLength; ++i) m_s[i] = QChar(0);
    }
    // Non-const data() detaches from other QStrings sharing the text, so writes reach this one
    // alone.
    return reinterpret_cast<char16_t*>(m_s.data());
}

// Can only shorten: a newLength beyond the present length changes nothing.
void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        const qsizetype zero = m_s.indexOf(QChar(0));
        if (zero >= 0) m_s.truncate(zero);
    } else if (newLength < GetLength()) {
        m_s.truncate(newLength);
    }
}
