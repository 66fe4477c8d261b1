/*
 * Fills a printf-style format from a list of typed arguments. formatArgs walks the text once,
 * reads each specification into a Spec, takes the next Arg and has it written as a number,
 * character or text, which pad then brings to its width. The conversion letter chooses the
 * notation, but the type stored in the Arg decides how the value is read, through asSigned,
 * asUnsigned, asDouble and asText, so a mismatch converts the value instead of misreading it.
 * Specifications that cannot be filled are copied to the output as written.
 */
#include "platform/mfc/FormatArg.h"

#include "platform/mfc/CString.h"

#include <charconv>
#include <cmath>

namespace mfc_format {

// Defined here because it needs the complete CString, while CString.h itself includes FormatArg.h.
Arg makeArg(const CString& v) { return {v.ToQString()}; }

namespace {

struct Spec {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    // For width and precision alike -1 means not given; a precision of 0 is a real setting.
    int width = -1;
    int precision = -1;
    QChar conv;
};

std::int64_t asSigned(const Arg& a)
{
    return std::visit([](const auto& v) -> std::int64_t {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::int64_t>) return v;
        else if constexpr (std::is_same_v<V, std::uint64_t>) return static_cast<std::int64_t>(v);
        else if constexpr (std::is_same_v<V, double>) {
            // Casting a double outside the 64-bit range is undefined, so NaN and infinity give 0
            // and large values stop at the limits; 9.2e18 lies just under 2^63.
            if (!std::isfinite(v)) return 0;
            if (v >= 9.2e18) return INT64_MAX;
            if (v <= -9.2e18) return INT64_MIN;
            return static_cast<std::int64_t>(v);
        } else if constexpr (std::is_same_v<V, QString>) return v.toLongLong();
        else return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(v));
    }, a.value);
}

std::uint64_t asUnsigned(const Arg& a)
{
    // Returned directly, since by way of asSigned an all-ones 64-bit value would become -1 and
    // then be cut to 32 bits below.
    if (const auto* u = std::get_if<std::uint64_t>(&a.value)) return *u;
    if (const auto* p = std::get_if<const void*>(&a.value)) return reinterpret_cast<std::uintptr_t>(*p);
    // Negative numbers reinterpret as their 32-bit pattern, as "%x" of an int
    // does on the platform the program comes from.
    const std::int64_t s = asSigned(a);
    // So -1 becomes 4294967295 and prints as ffffffff under "%x"; a value below INT32_MIN keeps
    // its full 64-bit pattern.
    if (s < 0 && s >= INT32_MIN) return static_cast<std::uint32_t>(static_cast<std::int32_t>(s));
    return static_cast<std::uint64_t>(s);
}

double asDouble(const Arg& a)
{
    return std::visit([](const auto& v) -> double {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, double>) return v;
        else if constexpr (std::is_same_v<V, QString>) return v.toDouble();
        else if constexpr (std::is_same_v<V, const void*>) return 0.0;
        else return static_cast<double>(v);
    }, a.value);
}

QString asText(const Arg& a)
{
    return std::visit([&a](const auto& v) -> QString {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, QString>) return v;
        else if constexpr (std::is_same_v<V, double>) {
            char buf[64];
            // Without a precision, to_chars writes the shortest digits that read back as the same
            // double, so 0.1 gives "0.1".
            auto r = std::to_chars(buf, buf + sizeof buf, v);
            return QString::fromLatin1(buf, r.ptr - buf);
        } else if constexpr (std::is_same_v<V, const void*>) {
            return v ? QStringLiteral("0x%1").arg(reinterpret_cast<std::uintptr_t>(v), 0, 16) : QStringLiteral("(null)");
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
            // A character argument prints as itself under "%s"; as a number, 'A' would come out as
            // 65.
            if (a.isChar) return QString(QChar(static_cast<char16_t>(v)));
            return QString::number(v);
        } else return QString::number(v);
    }, a.value);
}

QString pad(QString body, const Spec& s, bool numeric)
{
    // The width is a minimum: a longer body is returned whole, never cut.
    if (s.width < 0 || body.size() >= s.width) return body;
    const qsizetype fill = s.width - body.size();
    // Tested before the zeros, so left alignment overrides the 0 flag, as in printf.
    if (s.left) return body + QString(fill, QLatin1Char(' '));
    if (s.zero && numeric) {
        // Zeros go after the sign or the "0x" prefix.
        qsizetype at = 0;
        if (!body.isEmpty() && (body[0] == QLatin1Char('-') || body[0] == QLatin1Char('+') || body[0] == QLatin1Char(' ')))
            at = 1;
        if (body.size() >= at + 2 && body[at] == QLatin1Char('0') && (body[at + 1] == QLatin1Char('x') || body[at + 1] == QLatin1Char('X')))
            at += 2;
        // With width 6, "-42" becomes "-00042"; with width 8, "0x1f" becomes "0x00001f".
        body.insert(at, QString(fill, QLatin1Char('0')));
        return body;
    }
    return QString(fill, QLatin1Char(' ')) + body;
}

QString signPrefix(bool negative, const Spec& s)
{
    if (negative) return QStringLiteral("-");
    if (s.plus) return QStringLiteral("+");
    if (s.space) return QStringLiteral(" ");
    return {};
}

QString formatInteger(const Arg& a, const Spec& s)
{
    const char c = s.conv.toLatin1();
    QString digits;
    bool negative = false;
    if (c == 'd' || c == 'i') {
        const std::int64_t v = asSigned(a);
        negative = v < 0;
        // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude does not fit
        // std::int64_t.
        const std::uint64_t mag = negative ? (~static_cast<std::uint64_t>(v) + 1) : static_cast<std::uint64_t>(v);
        digits = QString::number(mag);
    } else {
        const std::uint64_t v = asUnsigned(a);
        const int base = (c == 'x' || c == 'X') ? 16 : (c == 'o' ? 8 : 10);
        digits = QString::number(v, base);
        if (c == 'X') digits = digits.toUpper();
        if (s.alt && v != 0 && base == 16) digits.prepend(c == 'X' ? QStringLiteral("0X") : QStringLiteral("0x"));
        if (s.alt && base == 8) digits.prepend(QLatin1Char('0'));
    }
    if (s.precision >= 0) {
        // With precision 0 the value 0 prints no digits, as in printf. A larger precision is a
        // minimum digit count: "%.3d" of 7 gives "007".
        if (s.precision == 0 && digits == QLatin1String("0")) digits.clear();
        while (digits.size() < s.precision) digits.prepend(QLatin1Char('0'));
    }
    Spec spec = s;
    // A precision switches off zero padding: "%05.3d" of 7 gives two spaces and then "007".
    if (s.precision >= 0) spec.zero = false;
    return pad(signPrefix(negative, s) + digits, spec, true);
}

QString formatFloat(double v, const Spec& s)
{
    const char c = s.conv.toLatin1();
    const bool upper = (c == 'F' || c == 'E' || c == 'G');
    if (!std::isfinite(v)) {
        QString t = std::isnan(v) ? QStringLiteral("nan") : QStringLiteral("inf");
        if (upper) t = t.toUpper();
        Spec spec = s;
        // Otherwise pad could be asked to put zeros in front of "inf" or "nan"; the width is
        // filled with spaces.
        spec.zero = false;
        return pad(signPrefix(std::signbit(v) && !std::isnan(v), s) + t, spec, false);
    }
    const int precision = s.precision < 0 ? 6 : s.precision;
    std::chars_format fmt = std::chars_format::fixed;
    if (c == 'e' || c == 'E') fmt = std::chars_format::scientific;
    if (c == 'g' || c == 'G') fmt = std::chars_format::general;
    char buf[400];
    const double mag = std::fabs(v);
    // General notation counts significant digits and needs at least one, so precision 0 is raised
    // to 1.
    auto r = std::to_chars(buf, buf + sizeof buf, mag, fmt, (fmt == std::chars_format::general && precision == 0) ? 1 : precision);
    QString body = QString::fromLatin1(buf, r.ptr - buf);
    if (fmt == std::chars_format::scientific || fmt == std::chars_format::general) {
        // printf writes at least two exponent digits ("1e+05").
        const qsizetype e = body.indexOf(QLatin1Char('e'));
        if (e >= 0 && body.size() - e == 3) body.insert(e + 2, QLatin1Char('0'));
    }
    if (upper) body = body.toUpper();
    if (s.alt && !body.contains(QLatin1Char('.'))) body.append(QLatin1Char('.'));
    // A negative value that rounds to zero still prints its sign, as printf does.
    return pad(signPrefix(std::signbit(v), s) + body, s, true);
}

} // namespace

QString formatArgs(const QString& format, const std::vector<Arg>& args)
{
    QString out;
    out.reserve(format.size() + 16 * static_cast<qsizetype>(args.size()));
    size_t next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = format[i];
        if (ch != QLatin1Char('%')) {
            out.append(ch);
            continue;
        }
        const qsizetype start = i;
        // Only two signs in direct succession are an escape, and it uses up no argument.
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            ++i;
            continue;
        }
        Spec s;
        qsizetype j = i + 1;
        for (; j < n; ++j) {
            const char f = format[j].toLatin1();
            if (f == '-') s.left = true;
            else if (f == '+') s.plus = true;
            else if (f == ' ') s.space = true;
            else if (f == '0') s.zero = true;
            else if (f == '#') s.alt = true;
            else break;
        }
        auto readNumber = [&](int& target) {
            if (j < n && format[j] == QLatin1Char('*')) {
                // A * takes its number from the argument list ahead of the value, so arguments
                // come in the order width, precision, value.
                target = next < args.size() ? static_cast<int>(asSigned(args[next++])) : -1;
                ++j;
                return;
            }
            // Stays -1 when there are no digits, which tells a missing number from a written 0.
            int value = -1;
            while (j < n && format[j].isDigit()) {
                value = (value < 0 ? 0 : value) * 10 + format[j].digitValue();
                if (value > 10000) value = 10000; // keep absurd widths bounded
                ++j;
            }
            target = value;
        };
        readNumber(s.width);
        // A width of -8 from a * means left-aligned in 8 columns.
        if (s.width < -1) { s.left = true; s.width = -s.width; }
        if (j < n && format[j] == QLatin1Char('.')) {
            ++j;
            readNumber(s.precision);
            // A point without digits means precision 0: "%.f" of 2.7 prints "3".
            if (s.precision < 0) s.precision = 0;
        }
        // Length modifiers carry no meaning here: the argument knows its type.
        while (j < n) {
            const char m = format[j].toLatin1();
            if (m == 'h' || m == 'l' || m == 'L' || m == 'z' || m == 'j' || m == 't' || m == 'q') { ++j; continue; }
            if (m == 'I') {
                ++j;
                while (j < n && format[j].isDigit()) ++j;
                continue;
            }
            break;
        }
        // The text ended inside a specification, so the rest is kept as it stands: "50 %" stays
        // "50 %".
        if (j >= n) {
            out.append(format.mid(start));
            break;
        }
        s.conv = format[j];
        const char c = s.conv.toLatin1();
        const bool known = QStringLiteral("diuoxXcsSfFeEgGp").contains(s.conv);
        // "%d %d" with the single argument 5 gives "5 %d"; an unknown letter takes no value from
        // the list.
        if (!known || next >= args.size()) {
            out.append(format.mid(start, j - start + 1));
            i = j;
            continue;
        }
        const Arg& a = args[next++];
        switch (c) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
            out.append(formatInteger(a, s));
            break;
        case 'c': {
            Spec spec = s;
            spec.zero = false;
            out.append(pad(QString(QChar(static_cast<char16_t>(asSigned(a)))), spec, false));
            break;
        }
        case 's': case 'S': {
            QString text = asText(a);
            // For text the precision is a maximum: "%.3s" of "abcdef" gives "abc".
            if (s.precision >= 0 && text.size() > s.precision) text.truncate(s.precision);
            Spec spec = s;
            spec.zero = false;
            out.append(pad(text, spec, false));
            break;
        }
        case 'p': {
            Spec spec = s;
            spec.conv = QLatin1Char('X');
            spec.zero = true;
            // Replaces a width given in the format by two hex digits per byte, so with 64-bit
            // pointers 0x1A2B prints as 0000000000001A2B.
            spec.width = 2 * static_cast<int>(sizeof(void*));
            out.append(formatInteger(a, spec));
            break;
        }
        // Only f, F, e, E, g and G get here, as the test for known letters has turned away the
        // rest.
        default:
            out.append(formatFloat(asDouble(a), s));
            break;
        }
        // The loop's own ++i then steps past the conversion letter.
        i = j;
    }
    // Arguments left over after the last specification are ignored.
    return out;
}

} // namespace mfc_format
