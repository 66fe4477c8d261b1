/*
 * Walks the text two lines at a time, a group code and then its value, and collects the pairs
 * until the end or the first error. Files that cannot be ASCII DXF are refused before the walk
 * begins. The values are views into the caller's text, so that text must outlive the pairs. After
 * an error the vector still holds the pairs read up to that point, so the result's ok flag must be
 * checked first.
 */
#include "platform/arx/DxfTokenizer.h"

#include <charconv>
#include <cstring>

namespace {

// Returns the next line (without its end) and advances; false at the end.
inline bool nextLine(const char*& p, const char* end, std::string_view& line)
{
    if (p >= end) return false;
    // A last line without a line feed is still returned; p then stands at the end and the next
    // call gives false.
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = nl ? nl : end;
    const char* lineEnd = stop;
    // Files that went through two line-end conversions end lines in CR CR LF.
    while (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;
    line = std::string_view(p, static_cast<std::size_t>(lineEnd - p));
    p = nl ? nl + 1 : end;
    return true;
}

inline bool parseCode(std::string_view line, int& code)
{
    const char* b = line.data();
    const char* e = b + line.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    if (b == e) return false;
    const auto r = std::from_chars(b, e, code);
    // The whole trimmed line must be the number: "10x" stops before e, and a number too large for
    // int sets ec.
    return r.ec == std::errc() && r.ptr == e && code >= -5 && code <= 1071;
}

} // namespace

DxfTokenizeResult dxfTokenize(std::string_view text, std::vector<DxfPair>& pairs)
{
    DxfTokenizeResult result;
    pairs.clear();
    // Binary DXF files begin with a line that ends in "Binary DXF" followed
    // by CR, LF, SUB and NUL.
    if (text.substr(0, 40).find("Binary DXF\r\n\x1a") != std::string_view::npos) {
        result.error = "Binäre DXF-Dateien werden nicht gelesen, nur ASCII-DXF.";
        return result;
    }
    if (text.size() >= 6 && text.substr(0, 4) == "AC10") {
        result.error = "Dies ist eine DWG-Datei, keine DXF-Datei.";
        return result;
    }
    if (std::memchr(text.data(), '\0', text.size())) {
        result.error = "Die Datei enthält binäre Daten (ein NUL-Byte); sie ist keine ASCII-DXF-Datei.";
        return result;
    }
    // A UTF-8 byte order mark would otherwise become part of the first group code and make it
    // unreadable.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    pairs.reserve(text.size() / 12);
    const char* p = text.data();
    const char* end = p + text.size();
    std::size_t lineNo = 0;
    std::string_view codeLine, valueLine;
    while (nextLine(p, end, codeLine)) {
        ++lineNo;
        int code = 0;
        if (!parseCode(codeLine, code)) {
            // A blank code line is accepted only as the very last line; anywhere else it is an
            // error.
            if (p >= end && codeLine.find_first_not_of(" \t\r") == std::string_view::npos) break; // trailing blank
            result.error = "Zeile " + std::to_string(lineNo) + ": \"" + std::string(codeLine.substr(0, 40)) +
                           "\" ist kein Gruppencode.";
            return result;
        }
        if (!nextLine(p, end, valueLine)) {
            result.error = "Zeile " + std::to_string(lineNo) + ": die Datei endet nach einem Gruppencode (abgeschnitten).";
            return result;
        }
        ++lineNo;
        // Both lines are already counted, so line numbers in later messages stay right.
        if (code == 999) continue; // comment
        pairs.push_back({code, valueLine});
    }
    result.ok = true;
    return result;
}
