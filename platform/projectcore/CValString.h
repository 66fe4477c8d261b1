#pragma once
// The value of a short arithmetic expression typed into a field: numbers
// with '.' or ',' as decimal separator, + - * /, unary signs and
// parentheses. Used by the mini calculator and the hover hints. The text is
// outside input: its length and nesting are bounded, and anything else is
// an error, never a partial value.

#include "platform/mfc/CString.h"

class CValString {
public:
    static constexpr int MaxLength = 256;
    static constexpr int MaxDepth = 32;

    explicit CValString(const CString& text);

    bool HasError() const { return m_error; }
    // 0 when the text has an error.
    double GetValue() const { return m_error ? 0.0 : m_value; }
    // An expression with at least one operator, not a plain (signed) number.
    bool IsExpression() const { return !m_error && m_operators > 0; }
    // Why the text has no value; empty without error.
    CString GetErrorText() const;

private:
    enum class Error { None, Empty, TooLong, TooDeep, Syntax, DivisionByZero, Overflow };

    double parseSum();
    double parseProduct();
    double parseFactor();
    bool parseNumber(double& out);
    char16_t peek();
    void fail(Error e);

    std::u16string m_text;
    size_t m_pos = 0;
    int m_depth = 0;
    int m_operators = 0;
    double m_value = 0.0;
    bool m_error = false;
    Error m_reason = Error::None;
};
