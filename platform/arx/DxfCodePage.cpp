/*
 * Turns a header's code page name into a Qt decoder name and decodes bytes with it. Without a
 * decoder, whether for ANSI_1252, an empty name or one that cannot be served, decode uses the
 * Windows-1252 table.
 */
#include "platform/arx/DxfCodePage.h"

#include "platform/arx/ArxText.h"

#include <QStringDecoder>

#include <cctype>

namespace {

// The decoder's name of a $DWGCODEPAGE value; empty for ANSI_1252 and for
// names we do not know.
std::string decoderName(std::string_view page)
{
    std::string p;
    for (const char c : page) p.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    while (!p.empty() && p.back() == ' ') p.pop_back();
    // Gives the digits after the prefix, or nothing unless digits alone follow: "ansi_1251 " was
    // made "ANSI_1251" above, gives "1251" and ends as "windows-1251".
    const auto number = [&](std::string_view prefix) -> std::string {
        if (p.compare(0, prefix.size(), prefix) != 0 || p.size() == prefix.size()) return {};
        const std::string n = p.substr(prefix.size());
        for (const char c : n)
            if (!std::isdigit(static_cast<unsigned char>(c))) return {};
        return n;
    };
    if (const std::string n = number("ANSI_"); !n.empty()) {
        if (n == "932") return "Shift_JIS";
        if (n == "936") return "GBK";
        if (n == "949") return "windows-949";
        if (n == "950") return "Big5";
        return "windows-" + n;
    }
    if (const std::string n = number("DOS"); !n.empty()) return "cp" + n;
    if (const std::string n = number("ISO8859-"); !n.empty()) return "ISO-8859-" + n;
    return {};
}

} // namespace

DxfCodePage::DxfCodePage(std::string_view dwgCodePage)
{
    const std::string name = decoderName(dwgCodePage);
    if (name.empty() || name == "windows-1252") {
        // An empty result is a failure only if a name was given.
        m_known = dwgCodePage.empty() || !name.empty();
        return;
    }
    // Stateless, so that a character cut off at the end of one text does not carry over into the
    // next.
    m_decoder = std::make_unique<QStringDecoder>(name.c_str(), QStringConverter::Flag::Stateless);
    // A well-formed name may still be one Qt has no decoder for.
    if (!m_decoder->isValid()) {
        m_decoder.reset();
        m_known = false;
    }
}

// Defined here because the header only forward-declares QStringDecoder, and deleting it needs the
// full type.
DxfCodePage::~DxfCodePage() = default;

std::u16string DxfCodePage::decode(std::string_view bytes) const
{
    if (!m_decoder) return arxFromCp1252(bytes);
    const QString text = m_decoder->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}
