#pragma once
// Type-safe printf-style formatting. Every argument is captured with its real
// type, so a "%d" given a text or a "%s" given a number prints something
// sensible instead of reading garbage off the stack. Numbers always use the
// "C" conventions (decimal point), whatever locale the process runs in.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class CString;

namespace mfc_format {

struct Arg {
    std::variant<std::int64_t, std::uint64_t, double, QString, const void*> value;
    bool isChar = false; // a char16_t/char argument: "%c" and "%d" both make sense
};

Arg makeArg(const CString& v);
inline Arg makeArg(const QString& v) { return {v}; }
inline Arg makeArg(const char* v) { return {QString::fromUtf8(v ? v : "")}; }
inline Arg makeArg(char* v) { return makeArg(static_cast<const char*>(v)); }
inline Arg makeArg(const char16_t* v) { return {v ? QString(reinterpret_cast<const QChar*>(v), static_cast<qsizetype>(std::char_traits<char16_t>::length(v))) : QString()}; }
inline Arg makeArg(char16_t* v) { return makeArg(static_cast<const char16_t*>(v)); }
inline Arg makeArg(const std::string& v) { return {QString::fromStdString(v)}; }
inline Arg makeArg(std::string_view v) { return {QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()))}; }
inline Arg makeArg(char16_t v) { return {std::int64_t(v), true}; }
inline Arg makeArg(char v) { return {std::int64_t(static_cast<unsigned char>(v)), true}; }
inline Arg makeArg(bool v) { return {std::int64_t(v ? 1 : 0)}; }
inline Arg makeArg(std::nullptr_t) { return {static_cast<const void*>(nullptr)}; }

template <typename T>
    requires std::is_integral_v<T> && std::is_signed_v<T>
Arg makeArg(T v) { return {std::int64_t(v)}; }

template <typename T>
    requires std::is_integral_v<T> && std::is_unsigned_v<T>
Arg makeArg(T v) { return {std::uint64_t(v)}; }

template <typename T>
    requires std::is_enum_v<T>
Arg makeArg(T v) { return makeArg(static_cast<std::underlying_type_t<T>>(v)); }

template <typename T>
    requires std::is_floating_point_v<T>
Arg makeArg(T v) { return {double(v)}; }

template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char> && !std::is_same_v<std::remove_cv_t<T>, char16_t>)
Arg makeArg(T* v) { return {static_cast<const void*>(v)}; }

// Formats `format` with the captured arguments. Supported: flags "-+ 0#",
// width and precision (also '*'), length modifiers (h, l, ll, I64, z, j, t)
// which are accepted and ignored, and the conversions d i u o x X c s S f F
// e E g G p %. A conversion without an argument is written out unchanged.
QString formatArgs(const QString& format, const std::vector<Arg>& args);

} // namespace mfc_format
