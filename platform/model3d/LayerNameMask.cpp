/*
 * Parses a layer mask into a prefix, a row of slots and a suffix, and uses these to build names,
 * split them again and compare them with patterns. The constructor fixes the slots, and their
 * order in the mask drives the rest: compose walks them forwards, while match tries them
 * recursively with backtracking. A comparison splits both the pattern and the name with decompose
 * and then compares part by part, so both must fit the same mask.
 */
#include "platform/model3d/LayerNameMask.h"

namespace {

bool startsWithNoCase(const CString& text, int pos, const CString& literal)
{
    if (pos + literal.GetLength() > text.GetLength()) return false;
    return text.Mid(pos, literal.GetLength()).CompareNoCase(literal) == 0;
}

bool isNoMedium(int part, const CString& code) { return part == LayerNameMask::kMedium && code == "$OHNE$"; }

} // namespace

int LayerNameMask::PartOfLetter(char16_t letter)
{
    switch (letter) {
    case u'E': return kStorey;
    case u'B': return kSection;
    case u'G': return kTrade;
    case u'A': return kPlant;
    case u'K': return kComponent;
    case u'M': return kMedium;
    default: return -1;
    }
}

// The default mask gives three slots: trade with width 2 and nothing before it, component with
// width 8 and "_" before it, medium with width 3 and "_" before it. Prefix and suffix stay empty.
LayerNameMask::LayerNameMask(const CString& mask) : m_text(mask)
{
    CString literal;
    int i = 0;
    const int n = mask.GetLength();
    while (i < n) {
        // A placeholder: "<<", one letter repeated, ">>"; a part may appear once.
        if (mask.Mid(i, 2) == "<<" && i + 2 < n) {
            const char16_t letter = mask[i + 2];
            const int part = PartOfLetter(letter);
            int j = i + 2;
            while (j < n && mask[j] == letter) ++j;
            // An unknown letter, a missing ">>" or a repeated part is no placeholder; its text
            // then goes into the literal character by character.
            if (part >= 0 && mask.Mid(j, 2) == ">>" && !hasPart(part)) {
                if (m_slots.empty()) m_prefix = literal;
                m_slots.push_back({part, j - (i + 2), m_slots.empty() ? CString() : literal});
                literal.Empty();
                i = j + 2;
                continue;
            }
        }
        literal += mask[i];
        ++i;
    }
    if (m_slots.empty())
        m_prefix = literal;
    else
        m_suffix = literal;
}

int LayerNameMask::maxKeyLength(int part) const
{
    for (const Slot& s : m_slots)
        if (s.part == part) return s.width;
    return 0;
}

CString LayerNameMask::compose(const Parts& parts, bool asPattern) const
{
    CString name = m_prefix;
    bool emitted = false;
    for (const Slot& s : m_slots) {
        CString code = parts[static_cast<size_t>(s.part)];
        // This test comes before the pattern test, so "$OHNE$" leaves the medium out of a pattern
        // too instead of turning it into "*".
        if (isNoMedium(s.part, code))
            code.Empty();
        else if (code.IsEmpty() && asPattern)
            code = "*";
        else if (code != "*")
            code = code.Left(s.width);
        if (code.IsEmpty()) continue;
        // The separator is added only after an earlier part was written: an empty trade with
        // "TEXTE" and "VL" gives "TEXTE_VL" under the default mask, without a leading "_".
        if (emitted) name += s.before;
        name += code;
        emitted = true;
    }
    return name + m_suffix;
}

// Fills the parts from this slot on and succeeds only when the whole body is used up. The flag
// emitted mirrors compose: the text before a slot is expected only once an earlier part has been
// filled. With the default mask and no check, "H_T_VL" splits into trade "H" and component "T_VL";
// a check that knows "T" but not "T_VL" shortens the component until "VL" is left for the medium.
bool LayerNameMask::match(const CString& body, int pos, size_t slot, bool emitted, Parts& parts,
                          const PartCheck& check) const
{
    if (slot == m_slots.size()) return pos == body.GetLength();
    const Slot& s = m_slots[slot];
    CString& out = parts[static_cast<size_t>(s.part)];
    // A part without known codes stays empty unless nothing else fits.
    const bool emptyFirst = check && !check(s.part, CString());
    if (emptyFirst && match(body, pos, slot + 1, emitted, parts, check)) {
        out.Empty();
        return true;
    }
    const int start = emitted ? pos + s.before.GetLength() : pos;
    if (!emitted || startsWithNoCase(body, pos, s.before)) {
        const int longest = std::min(s.width, body.GetLength() - start);
        for (int len = longest; len >= 1; --len) {
            out = body.Mid(start, len);
            if (check && !emptyFirst && out != "*" && !check(s.part, out)) continue;
            if (match(body, start + len, slot + 1, true, parts, check)) return true;
        }
    }
    out.Empty();
    // For a part without known codes the empty choice was already tried above, so it is not tried
    // twice.
    return !emptyFirst && match(body, pos, slot + 1, emitted, parts, check);
}

bool LayerNameMask::decompose(const CString& name, Parts& parts, const PartCheck& check) const
{
    for (CString& p : parts) p.Empty();
    // A negative length means the name is too short to hold prefix and suffix without overlap.
    const int bodyLength = name.GetLength() - m_prefix.GetLength() - m_suffix.GetLength();
    if (bodyLength < 0 || !startsWithNoCase(name, 0, m_prefix) ||
        !startsWithNoCase(name, name.GetLength() - m_suffix.GetLength(), m_suffix))
        return false;
    const CString body = name.Mid(m_prefix.GetLength(), bodyLength);
    if (check && match(body, 0, 0, false, parts, check)) return true;
    // The second pass ignores the check, so a name of the right shape with unknown codes is still
    // split.
    if (match(body, 0, 0, false, parts, nullptr)) return true;
    for (CString& p : parts) p.Empty();
    return false;
}

bool LayerNameMask::matches(const CString& layerName, const CString& pattern, const PartCheck& check) const
{
    // In a pattern "*" stands alone as a part; no code holds it. Its other
    // parts are codes as in a name, so the check splits the pattern too:
    // "H_T_VL" is trade, component and medium, not a component "T_VL".
    const PartCheck wildcards = [&check](int part, const CString& code) {
        if (code == "*") return true;
        return code.Find(u'*') < 0 && (!check || code.IsEmpty() || check(part, code));
    };
    Parts want;
    Parts have;
    if (!decompose(pattern, want, wildcards) || !decompose(layerName, have, check)) return false;
    for (int i = 0; i < kPartCount; ++i) {
        const CString& w = want[static_cast<size_t>(i)];
        // "*" also accepts an empty part, but an empty pattern part demands an empty one: when the
        // check knows the codes, "H_*" does not match "H_TEXTE_VL", because the medium "VL" is
        // left over.
        if (w != "*" && w.CompareNoCase(have[static_cast<size_t>(i)]) != 0) return false;
    }
    return true;
}
