/*
 * Evaluates an expression by recursive descent while the object is constructed; afterwards only
 * the results are read. parseSum calls parseProduct, which calls parseFactor, so * and / bind
 * tighter than + and -, and a bracket leads back to parseSum. All of them move the same m_pos
 * forward through m_text, and the first error ends both operator loops.
 */
#include "platform/projectcore/CValString.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
constexpr char16_t kMinusSign = u'\u2212';

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isMinus(char16_t c) { return c == u'-' || c == kMinusSign; }
} // namespace

CValString::CValString(const CString& text) : m_text(text.ToU16())
{
    if (m_text.size() > static_cast<size_t>(MaxLength)) {
        fail(Error::TooLong);
        return;
    }
    if (peek() == 0) {
        fail(Error::Empty);
        return;
    }
    m_value = parseSum();
    // parseSum stops at the first character it can't use, so leftovers must be refused here: "2)"
    // would otherwise pass as 2.
    if (!m_error && peek() != 0) fail(Error::Syntax);
    // No single operation checks its size, so an infinite or undefined result is caught once at
    // the end.
    if (!m_error && !std::isfinite(m_value)) fail(Error::Overflow);
}

CString CValString::GetErrorText() const
{
    switch (m_reason) {
    case Error::None: return CString();
    case Error::Empty: return CString("Kein Ausdruck angegeben.");
    case Error::TooLong: return CString("Der Ausdruck ist zu lang.");
    case Error::TooDeep: return CString("Der Ausdruck ist zu tief geklammert.");
    case Error::Syntax: return CString("Der Ausdruck ist fehlerhaft.");
    case Error::DivisionByZero: return CString("Division durch Null.");
    case Error::Overflow: return CString("Der Wert ist zu groß.");
    }
    return CString();
}

void CValString::fail(Error e)
{
    // The first error is the cause; later ones only follow from it, so they don't replace it.
    if (m_error) return;
    m_error = true;
    m_reason = e;
}

char16_t CValString::peek()
{
    while (m_pos < m_text.size() && isBlank(m_text[m_pos])) ++m_pos;
    return m_pos < m_text.size() ? m_text[m_pos] : 0;
}

double CValString::parseSum()
{
    double value = parseProduct();
    for (;;) {
        if (m_error) return 0.0;
        const char16_t c = peek();
        if (c != u'+' && !isMinus(c)) return value;
        ++m_pos;
        ++m_operators;
        const double rhs = parseProduct();
        // Folding from the left gives 8-3-2 = (8-3)-2 = 3; a right-hand recursion would give 7.
        value = c == u'+' ? value + rhs : value - rhs;
    }
}

double CValString::parseProduct()
{
    double value = parseFactor();
    for (;;) {
        if (m_error) return 0.0;
        const char16_t c = peek();
        if (c != u'*' && c != u'/' && c != u'\u00D7' && c != u'\u00F7') return value;
        ++m_pos;
        ++m_operators;
        const double rhs = parseFactor();
        if (m_error) return 0.0;
        if (c == u'/' || c == u'\u00F7') {
            if (rhs == 0.0) {
                fail(Error::DivisionByZero);
                return 0.0;
            }
            value /= rhs;
        } else {
            value *= rhs;
        }
    }
}

double CValString::parseFactor()
{
    // Signs recurse through here as well as brackets, so a long run of "-" is bounded too.
    if (++m_depth > MaxDepth) {
        fail(Error::TooDeep);
        return 0.0;
    }
    double value = 0.0;
    const char16_t c = peek();
    if (c == u'+' || isMinus(c)) {
        // A sign is no operator: "-7" stays a plain number.
        ++m_pos;
        value = parseFactor();
        if (isMinus(c)) value = -value;
    } else if (c == u'(') {
        ++m_pos;
        ++m_operators; // a bracketed number is an expression of its own
        value = parseSum();
        if (!m_error && peek() != u')') fail(Error::Syntax);
        else ++m_pos;
    } else if (!parseNumber(value)) {
        fail(Error::Syntax);
    }
    --m_depth;
    return m_error ? 0.0 : value;
}

// Reads m_text directly instead of through peek(), so a blank ends the number and "1 2" becomes a
// syntax error. A second separator ends it too: "1.234,5" stops after 1.234 and the rest is
// refused.
bool CValString::parseNumber(double& out)
{
    std::string digits;
    bool separator = false;
    bool anyDigit = false;
    while (m_pos < m_text.size()) {
        const char16_t c = m_text[m_pos];
        if (isDigit(c)) {
            digits += static_cast<char>(c);
            anyDigit = true;
        } else if ((c == u'.' || c == u',') && !separator) {
            digits += '.';
            separator = true;
        } else {
            break;
        }
        ++m_pos;
    }
    if (!anyDigit) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && end == digits.data() + digits.size();
}
