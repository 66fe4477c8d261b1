#include "platform/arx/base/AcutWcMatch.h"

#include "platform/arx/base/AdsCodes.h"
#include "platform/arx/base/WideCase.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// One pattern element; every element but kStar matches exactly one character.
struct Token {
    enum Kind { kLiteral, kDigit, kAlpha, kNonAlnum, kAnyOne, kStar, kSet } kind = kLiteral;
    char16_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char16_t, char16_t>> ranges; // for kSet
};

struct Alternative {
    bool negated = false;
    std::vector<Token> tokens;
};

bool sameChar(char16_t a, char16_t b, bool ignoreCase)
{
    return a == b || (ignoreCase && wideToLower(a) == wideToLower(b));
}

bool inRange(char16_t c, const std::pair<char16_t, char16_t>& r, bool ignoreCase)
{
    if (c >= r.first && c <= r.second) return true;
    if (!ignoreCase) return false;
    const char16_t lower = wideToLower(c), upper = wideToUpper(c);
    return (lower >= r.first && lower <= r.second) || (upper >= r.first && upper <= r.second);
}

bool matchesOne(const Token& t, char16_t c, bool ignoreCase)
{
    switch (t.kind) {
    case Token::kLiteral: return sameChar(t.ch, c, ignoreCase);
    case Token::kDigit: return wideIsDigit(c);
    case Token::kAlpha: return wideIsAlpha(c);
    case Token::kNonAlnum: return !wideIsDigit(c) && !wideIsAlpha(c);
    case Token::kAnyOne: return true;
    case Token::kStar: return false;
    case Token::kSet: {
        bool found = false;
        for (const auto& r : t.ranges)
            if (inRange(c, r, ignoreCase)) {
                found = true;
                break;
            }
        return found != t.negated;
    }
    }
    return false;
}

// Reads a set starting after '['; pos ends after ']'. Empty when unclosed.
std::optional<Token> parseSet(std::u16string_view p, size_t& pos)
{
    Token t;
    t.kind = Token::kSet;
    if (pos < p.size() && p[pos] == u'~') {
        t.negated = true;
        ++pos;
    }
    std::vector<char16_t> chars;   // the set's characters in order
    std::vector<bool> literalDash; // whether a '-' came escaped
    bool first = true;
    while (pos < p.size()) {
        char16_t c = p[pos];
        if (c == u']' && !first) break;
        bool escaped = false;
        if (c == u'`') {
            if (pos + 1 >= p.size()) return std::nullopt;
            c = p[++pos];
            escaped = true;
        }
        chars.push_back(c);
        literalDash.push_back(escaped || c != u'-');
        first = false;
        ++pos;
    }
    if (pos >= p.size()) return std::nullopt; // no closing ']'
    ++pos;
    // An unescaped '-' between two characters makes a range.
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i + 2 < chars.size() && !literalDash[i + 1]) {
            char16_t lo = chars[i], hi = chars[i + 2];
            if (lo > hi) std::swap(lo, hi);
            t.ranges.emplace_back(lo, hi);
            i += 2;
        } else {
            t.ranges.emplace_back(chars[i], chars[i]);
        }
    }
    return t;
}

// Splits the pattern at its top-level commas and parses each part. A part
// that cannot be parsed is left out (it matches nothing).
std::vector<Alternative> parsePattern(std::u16string_view p)
{
    std::vector<Alternative> result;
    size_t pos = 0;
    while (true) {
        Alternative alt;
        bool valid = true;
        if (pos < p.size() && p[pos] == u'~') {
            alt.negated = true;
            ++pos;
        }
        while (pos < p.size() && p[pos] != u',') {
            const char16_t c = p[pos++];
            Token t;
            switch (c) {
            case u'#': t.kind = Token::kDigit; break;
            case u'@': t.kind = Token::kAlpha; break;
            case u'.': t.kind = Token::kNonAlnum; break;
            case u'?': t.kind = Token::kAnyOne; break;
            case u'*': t.kind = Token::kStar; break;
            case u'`':
                if (pos >= p.size()) {
                    valid = false;
                    break;
                }
                t.ch = p[pos++];
                break;
            case u'[': {
                const size_t setStart = pos;
                auto set = parseSet(p, pos);
                if (!set) {
                    // Unclosed: its commas separate alternatives after all, and
                    // only this alternative is lost.
                    valid = false;
                    pos = setStart;
                    while (pos < p.size() && p[pos] != u',') ++pos;
                    break;
                }
                t = std::move(*set);
                break;
            }
            default: t.ch = c; break;
            }
            if (!valid) break;
            // Runs of stars match what one star matches.
            if (t.kind == Token::kStar && !alt.tokens.empty() && alt.tokens.back().kind == Token::kStar) continue;
            alt.tokens.push_back(std::move(t));
        }
        if (valid) result.push_back(std::move(alt));
        if (pos >= p.size()) break;
        ++pos; // the comma
    }
    return result;
}

// Greedy matching that falls back to the last star only: every element but
// the star takes one character, so this finds a match whenever one exists,
// in at most string length times pattern length steps.
bool matchTokens(const std::vector<Token>& tokens, std::u16string_view s, bool ignoreCase)
{
    size_t ti = 0, si = 0;
    size_t starToken = SIZE_MAX, starString = 0;
    while (si < s.size()) {
        if (ti < tokens.size() && tokens[ti].kind == Token::kStar) {
            starToken = ti++;
            starString = si;
        } else if (ti < tokens.size() && matchesOne(tokens[ti], s[si], ignoreCase)) {
            ++ti;
            ++si;
        } else if (starToken != SIZE_MAX) {
            ti = starToken + 1;
            si = ++starString;
        } else {
            return false;
        }
    }
    while (ti < tokens.size() && tokens[ti].kind == Token::kStar) ++ti;
    return ti == tokens.size();
}

std::u16string_view view(const ACHAR* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

// A pattern without any special character matches only its own text; the
// selection filters compare layer and type names this way by the thousand,
// so it skips parsing.
bool isPlainText(std::u16string_view p) { return p.find_first_of(u"#@.?*`[~,") == std::u16string_view::npos; }

bool equalText(std::u16string_view a, std::u16string_view b, bool ignoreCase)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameChar(a[i], b[i], ignoreCase)) return false;
    return true;
}

} // namespace

int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase)
{
    const std::u16string_view s = view(string);
    if (isPlainText(view(pattern))) return equalText(s, view(pattern), ignoreCase) ? RTNORM : RTERROR;
    for (const Alternative& alt : parsePattern(view(pattern)))
        if (matchTokens(alt.tokens, s, ignoreCase) != alt.negated) return RTNORM;
    return RTERROR;
}

int acutWcMatch(const ACHAR* string, const ACHAR* pattern)
{
    return acutWcMatchEx(string, pattern, true);
}
