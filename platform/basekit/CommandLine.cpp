/*
 * Splits a command line into arguments in one pass and finds a named switch among them.
 * GetArgumentFromCmdLine splits the whole line on each call and compares finished arguments, so
 * grouping quotes are gone before prefix, name and separator are tested.
 */
#include "platform/basekit/CommandLine.h"

std::vector<CString> SplitCommandLine(const CString& line)
{
    const QString& s = line.ToQString();
    std::vector<CString> arguments;
    QString current;
    // Kept apart from `current` being empty: a pair of quotes alone gives an empty argument, a run
    // of blanks gives none.
    bool inArgument = false;
    bool quoted = false;

    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArgument) arguments.emplace_back(current);
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == u'\\') {
            qsizetype count = 0;
            while (i < s.size() && s[i] == u'\\') {
                ++count;
                ++i;
            }
            if (i < s.size() && s[i] == u'"') {
                // Three backslashes before a quote give one backslash and a literal quote; two
                // give one backslash, and the quote then toggles.
                current += QString(count / 2, u'\\');
                if (count % 2) {
                    current += u'"';
                    ++i;
                }
                // An even count leaves the quote to toggle quoting below.
            } else {
                current += QString(count, u'\\');
            }
            continue;
        }
        if (c == u'"') {
            if (quoted && i + 1 < s.size() && s[i + 1] == u'"') {
                current += u'"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (inArgument) arguments.emplace_back(current);
    return arguments;
}

BOOL GetArgumentFromCmdLine(const CString& line, const CString& name, CString& value)
{
    if (name.IsEmpty()) return FALSE;
    const int n = name.GetLength();
    for (const CString& argument : SplitCommandLine(line)) {
        // Prefix, name and separator must fit: for "Edition" n is 7, the separator is at index 8
        // and the value starts at 9.
        if (argument.GetLength() < n + 2) continue;
        const char16_t prefix = argument[0];
        if (prefix != u'-' && prefix != u'/' && prefix != u'\\') continue;
        if (argument.Mid(1, n).CompareNoCase(name) != 0) continue;
        const char16_t separator = argument[n + 1];
        if (separator != u':' && separator != u'=') continue;
        value = argument.Mid(n + 2);
        return TRUE;
    }
    return FALSE;
}
