/*
 * Turns the command line into flags and a count of beta codes. Parse goes through the arguments
 * once, lets IsSwitch drop the files, and gives the rest to the first branch that fits, so the
 * order of the branches decides. ParseAutoConnectTo stands apart and reads a CAD version with
 * leadingNumber.
 */
#include "app/CommandLineSwitches.h"

#include "platform/basekit/BetaCode.h"

#include <climits>

namespace {

// upper must be a capital letter: 'D' plus 32 is 'd'. An empty text, as a lone "-" leaves, matches
// nothing.
bool beginsWithLetter(const CString& text, char16_t upper)
{
    return !text.IsEmpty() && (text[0] == upper || text[0] == upper + (u'a' - u'A'));
}

// The leading decimal number of a text as the C runtime reads it: blanks,
// an optional sign, digits; 0 when there are none. Large values are clamped.
int leadingNumber(const CString& text)
{
    int i = 0;
    const int n = text.GetLength();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Past INT_MAX the value is held at 2147483648, so a long run of digits cannot overflow
        // the long long; negated, that is exactly INT_MIN.
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

bool CommandLineSwitches::IsSwitch(const CString& argument)
{
    if (argument.IsEmpty()) return false;
    switch (argument[0]) {
    case u'-':
        return true;
    case u'\\':
        return argument.Left(2) != "\\\\"; // a network path is a file
    case u'/':
        return argument.Find(u'/', 1) < 0; // "/home/..." is a file
    default:
        return false;
    }
}

CommandLineSwitches CommandLineSwitches::Parse(const std::vector<CString>& arguments, const CString& internSwitch,
                                               const CString& internSwitch2)
{
    CommandLineSwitches result;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        if (!IsSwitch(argument)) continue;
        const CString name = argument.Mid(1);
        if (name.Left(3).CompareNoCase("DEB") == 0) {
            result.debug = true;
        } else if (beginsWithLetter(name, u'D')) {
            // another switch of the D row: nothing
        } else if (!internSwitch.IsEmpty() && name == internSwitch) {
            // The test for an empty setting matters: without it a lone "-" would equal the setting
            // and switch intern mode on.
            result.internMode = true;
        } else if (beginsWithLetter(name, u'I')) {
        } else if (!internSwitch2.IsEmpty() && name == internSwitch2) {
            result.internMode = true;
            result.internMode2 = true;
        } else if (beginsWithLetter(name, u'L')) {
        } else {
            // The whole argument is passed on, prefix included, and the counts of several switches
            // add up.
            result.betaCodes += BetaCode::AddFromArgument(argument);
        }
    }
    return result;
}

std::optional<int> CommandLineSwitches::ParseAutoConnectTo(const CString& value)
{
    int number;
    // "Revit" alone leaves nothing after the cut and gives 0.
    if (value.Left(5) == "Revit")
        number = leadingNumber(value.Mid(6));
    else if (value.Left(7) == "AutoCAD")
        number = leadingNumber(value.Mid(8));
    else
        return std::nullopt;
    if (number == -1) return std::nullopt;
    return number;
}
