/*
 * Decides from its first characters what a connection point's tag connects to, as a set of
 * pipe-type bits, and refuses points that break the rules. CheckConnectionPoint and PointPipeType
 * both build on TagPipeType, where 0 means no connection.
 */
#include "tools/symlibgen/TagRules.h"

#include <array>
#include <utility>

namespace symlib {
namespace {

struct TagBits {
    const char16_t* code;
    unsigned bits;
};

// XL joins the bits of VL, RL, VK and RK: 1 + 2 + 65536 + 131072 = 196611. No entry uses 1024,
// which is kept for universal tags.
constexpr std::array<TagBits, 19> kTags = {{{u"VL", 1},      {u"RL", 2},       {u"KW", 8},     {u"WW", 16},
                                            {u"ZK", 32},     {u"ZW", 32},      {u"MW", 64},    {u"SW", 128},
                                            {u"RW", 256},    {u"SO", 512},     {u"DL", 2048},  {u"LU", 4096},
                                            {u"G_", 8192},   {u"ST", 16384},   {u"B_", 32768}, {u"VK", 65536},
                                            {u"RK", 131072}, {u"XL", 196611},  {u"XW", 127}}};

constexpr unsigned kUniversal = 1024;
constexpr unsigned kAnyLine = 196611;

} // namespace

unsigned TagPipeType(const QString& tag)
{
    if (tag.size() < 2) return 0;
    if (tag[0] == u'P' && tag[1].isDigit() && tag[1].unicode() < 128) return kUniversal;
    // This must come before the table, where "SW" and "RL" would match these tags.
    if (tag.startsWith(u"SWP") || tag.startsWith(u"RLV_")) return 0;
    const QStringView two = QStringView(tag).left(2);
    for (const TagBits& t : kTags)
        if (two == QStringView(t.code)) return t.bits;
    return 0;
}

unsigned PointPipeType(const QString& tag, const QString& text)
{
    const unsigned t = TagPipeType(tag);
    if (t != kUniversal) return t;
    const unsigned medium = TagPipeType(text);
    // "P1" with the text "KW" gives 8 | 1024 = 1032; with "XL" it stays 1024.
    return (medium != 0 && medium != kAnyLine) ? (medium | kUniversal) : kUniversal;
}

bool NeedsJunction(const QString& tag) { return tag.size() > 2 && tag[2] == u'A'; }

bool CheckConnectionPoint(const QString& tag, const QString& text, bool junctionAllowed, QString& why)
{
    if (tag.startsWith(u"TVK_")) {
        why = QStringLiteral("Der Tag „%1“ beginnt mit „TVK_“, das ist kein Anschluss.").arg(tag);
        return false;
    }
    const unsigned type = TagPipeType(tag);
    if (type == 0) {
        why = QStringLiteral("Der Tag „%1“ benennt keinen Anschluss.").arg(tag);
        return false;
    }
    // Tested ahead of the junction rule, because a gas tag such as "G_A" is refused even where
    // junctions are allowed.
    if (tag.startsWith(u"G_") && NeedsJunction(tag)) {
        why = QStringLiteral("Der Gas-Tag „%1“ hat „A“ als drittes Zeichen.").arg(tag);
        return false;
    }
    if (NeedsJunction(tag) && !junctionAllowed) {
        why = QStringLiteral("Der Tag „%1“ verlangt eine Muffe, die Zeile sieht keine vor (junction=1).").arg(tag);
        return false;
    }
    if (type == kUniversal && !text.isEmpty() && TagPipeType(text) == 0) {
        why = QStringLiteral("Der Text „%1“ des Punkts „%2“ benennt kein Medium.").arg(text, tag);
        return false;
    }
    return true;
}

} // namespace symlib
