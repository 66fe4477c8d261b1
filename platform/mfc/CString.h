#pragma once
// CString: the program's text type, UTF-16 as on Windows, a thin value class
// over QString with the method names the code is written against. Indexes and
// lengths count UTF-16 code units. Narrow char texts are taken as UTF-8.

#include "platform/mfc/FormatArg.h"
#include "platform/mfc/Types.h"

#include <QHashFunctions>
#include <QString>

#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

class CString {
public:
    CString() = default;
    CString(const char* utf8) : m_s(QString::fromUtf8(utf8 ? utf8 : "")) {}
    CString(const char16_t* text) : m_s(fromUnits(text)) {}
    CString(const char16_t* text, int length) : m_s(fromUnits(text, length)) {}
    CString(char16_t ch, int repeat = 1) : m_s(repeat > 0 ? QString(repeat, QChar(ch)) : QString()) {}
    CString(const QString& s) : m_s(s) {}
    CString(QString&& s) : m_s(std::move(s)) {}
    explicit CString(const std::string& utf8) : m_s(QString::fromStdString(utf8)) {}
    explicit CString(const std::u16string& text) : m_s(fromUnits(text.data(), static_cast<int>(text.size()))) {}

    // --- conversions ---------------------------------------------------------
    const QString& ToQString() const { return m_s; }
    std::string ToUtf8() const { return m_s.toStdString(); }
    std::u16string ToU16() const { return m_s.toStdU16String(); }
    static CString FromUtf8(const char* data, int length = -1) { return CString(QString::fromUtf8(data, length)); }
    // The text as a zero-terminated UTF-16 array, valid while the string is unchanged.
    const char16_t* GetString() const { return reinterpret_cast<const char16_t*>(m_s.utf16()); }
    operator const char16_t*() const { return GetString(); }

    // --- size and access -----------------------------------------------------
    int GetLength() const { return static_cast<int>(m_s.size()); }
    BOOL IsEmpty() const { return m_s.isEmpty(); }
    void Empty() { m_s.clear(); }
    char16_t GetAt(int index) const;
    char16_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char16_t ch);

    // --- comparison ------------------------------------------------------------
    int Compare(const CString& other) const { return compareUnits(m_s, other.m_s); }
    int CompareNoCase(const CString& other) const { return sign(m_s.compare(other.m_s, Qt::CaseInsensitive)); }
    int Collate(const CString& other) const { return sign(QString::localeAwareCompare(m_s, other.m_s)); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == QString::fromUtf8(b ? b : ""); }
    // Compared in place, unit by unit as fromUnits takes them: names are
    // compared with literals in the drawing's loops, and a copy made for
    // each comparison costs an allocation.
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_s == QStringView(b ? b : u""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        const int c = compareUnits(a.m_s, b.m_s);
        return c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

    // --- pieces ----------------------------------------------------------------
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const CString& chars) const;
    CString SpanExcluding(const CString& chars) const;
    // Next token after `start`, separated by any of `delims`; start becomes -1 at the end.
    CString Tokenize(const CString& delims, int& start) const;

    // --- search ------------------------------------------------------------------
    int Find(char16_t ch, int start = 0) const;
    int Find(const CString& sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(const CString& chars) const;

    // --- changes (each returns *this or a count as MFC does) -------------------
    int Replace(char16_t from, char16_t to);
    int Replace(const CString& from, const CString& to);
    int Remove(char16_t ch);
    int Insert(int index, char16_t ch);
    int Insert(int index, const CString& text);
    int Delete(int index, int count = 1);
    CString& Trim();
    CString& Trim(char16_t ch);
    CString& Trim(const CString& chars);
    CString& TrimLeft();
    CString& TrimLeft(char16_t ch);
    CString& TrimLeft(const CString& chars);
    CString& TrimRight();
    CString& TrimRight(char16_t ch);
    CString& TrimRight(const CString& chars);
    CString& MakeUpper() { m_s = m_s.toUpper(); return *this; }
    CString& MakeLower() { m_s = m_s.toLower(); return *this; }
    CString& MakeReverse();
    void Truncate(int length) { if (length >= 0 && length < GetLength()) m_s.truncate(length); }

    // --- concatenation -------------------------------------------------------------
    CString& operator+=(const CString& other) { m_s += other.m_s; return *this; }
    CString& operator+=(const char* other) { m_s += QString::fromUtf8(other ? other : ""); return *this; }
    CString& operator+=(const char16_t* other) { m_s += fromUnits(other); return *this; }
    CString& operator+=(char16_t ch) { m_s += QChar(ch); return *this; }
    CString& operator+=(char ch) { m_s += QChar(static_cast<char16_t>(static_cast<unsigned char>(ch))); return *this; }
    void Append(const CString& other) { m_s += other.m_s; }
    void AppendChar(char16_t ch) { m_s += QChar(ch); }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + QString::fromUtf8(b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString(QString::fromUtf8(a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, const char16_t* b) { return a + CString(b); }
    friend CString operator+(const char16_t* a, const CString& b) { return CString(a) + b; }
    friend CString operator+(const CString& a, char16_t b) { return CString(a.m_s + QChar(b)); }
    friend CString operator+(char16_t a, const CString& b) { return CString(QChar(a) + b.m_s); }

    // --- formatting --------------------------------------------------------------------
    // printf-style and type-safe; numbers in the "C" conventions.
    template <typename... Args>
    void Format(const CString& format, const Args&... args)
    {
        m_s = mfc_format::formatArgs(format.m_s, {mfc_format::makeArg(args)...});
    }
    template <typename... Args>
    void AppendFormat(const CString& format, const Args&... args)
    {
        m_s += mfc_format::formatArgs(format.m_s, {mfc_format::makeArg(args)...});
    }
    template <typename... Args>
    static CString Formatted(const CString& format, const Args&... args)
    {
        return CString(mfc_format::formatArgs(format.m_s, {mfc_format::makeArg(args)...}));
    }

    // --- raw buffer access, for code that fills a string in place ---------------------
    // GetBuffer gives room for at least `minLength` units; ReleaseBuffer ends the
    // text at `newLength`, or at the first zero when -1.
    char16_t* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

    // UTF-16 units taken as they are. (QString::fromUtf16 would treat a
    // leading U+FEFF/U+FFFE as a byte-order mark and drop or swap it.)
    static QString fromUnits(const char16_t* text, int length = -1)
    {
        if (!text) return QString();
        if (length < 0) length = static_cast<int>(std::char_traits<char16_t>::length(text));
        return QString(reinterpret_cast<const QChar*>(text), length);
    }

private:
    static int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
    // -1, 0 or 1 in the order a case-sensitive QString::compare gives: unit
    // by unit, a text before every longer one it begins. Written out here
    // since the maps keyed by names compare at every step of a look-up, and
    // the library's call costs more than the few units most names differ in.
    // Equal runs are skipped four units at a time (names share prefixes);
    // the first unequal unit decides.
    static int compareUnits(const QString& a, const QString& b)
    {
        const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
        const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
        const qsizetype n = a.size() < b.size() ? a.size() : b.size();
        if (x != y) {
            qsizetype i = 0;
            for (; i + 4 <= n; i += 4) {
                std::uint64_t p;
                std::uint64_t q;
                std::memcpy(&p, x + i, sizeof p);
                std::memcpy(&q, y + i, sizeof q);
                if (p != q) break;
            }
            for (; i < n; ++i)
                if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    QString m_s;
};

// Prints as UTF-8, so test failures show readable text.
inline std::ostream& operator<<(std::ostream& os, const CString& s) { return os << s.ToUtf8(); }

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return qHash(s.ToQString()); }
};
