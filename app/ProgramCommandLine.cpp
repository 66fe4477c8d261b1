#include "app/ProgramCommandLine.h"

namespace {

CString quoted(const CString& argument)
{
    if (!argument.IsEmpty() && argument.FindOneOf(CString(u" \t\"")) < 0) return argument;
    CString out(u'"');
    int backslashes = 0;
    for (int i = 0; i < argument.GetLength(); ++i) {
        const char16_t c = argument[i];
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            // Backslashes in front of a quote are doubled, the quote escaped.
            out += CString(u'\\', backslashes * 2 + 1);
            out += u'"';
        } else {
            out += CString(u'\\', backslashes);
            out += c;
        }
        backslashes = 0;
    }
    // Trailing backslashes sit in front of the closing quote: doubled.
    out += CString(u'\\', backslashes * 2);
    out += u'"';
    return out;
}

} // namespace

CString JoinCommandLine(const std::vector<CString>& arguments)
{
    CString line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) line += u' ';
        line += quoted(arguments[i]);
    }
    return line;
}
