#pragma once
// The layer mask of the layer framework: the text that says how a layer name
// is built from its six parts. A placeholder is "<<" + one part letter
// repeated + ">>"; the number of letters is the longest code that part may
// have. Everything else is literal text. Part letters and their numbers:
//   E 0 storey     B 1 building section   G 2 trade
//   A 3 plant      K 4 component          M 5 medium
// The drawings' default mask is "<<GG>>_<<KKKKKKKK>>_<<MMM>>".
//
// Composing puts each part's code into its placeholder (cut to the
// placeholder's length). A part that is empty is left out together with the
// literal text in front of its placeholder, so no separator doubles or
// dangles: trade "H", component "TEXTE", no medium gives "H_TEXTE". The
// medium code "$OHNE$" means "no medium".
//
// Decomposing finds the parts again. Where a name could be split in several
// ways (codes may hold the separator, as "TEXTE_AW" does), the first split
// that the given check accepts wins, trying longer codes before shorter ones
// and filled parts before empty ones; without a check the first split wins.
// A part the check has no codes for (it says so for the empty code) takes
// text only where the checked parts leave some.
//
// A pattern is composed with "*" for every part that may be anything; a
// layer name matches a pattern when each of its parts equals the pattern's
// part (letter case ignored) or the pattern's part is "*".

#include "platform/mfc/CString.h"

#include <array>
#include <functional>
#include <vector>

class LayerNameMask {
public:
    static constexpr int kPartCount = 6;
    enum Part { kStorey = 0, kSection = 1, kTrade = 2, kPlant = 3, kComponent = 4, kMedium = 5 };
    using Parts = std::array<CString, kPartCount>;
    // Says whether a part text is a code the drawing knows; asked with an
    // empty code, whether it knows the codes of that part at all.
    using PartCheck = std::function<bool(int part, const CString& code)>;

    static const char16_t* DefaultMask() { return u"<<GG>>_<<KKKKKKKK>>_<<MMM>>"; }
    // The part number of a mask letter ('E', 'G', ...); -1 for others.
    static int PartOfLetter(char16_t letter);

    explicit LayerNameMask(const CString& mask = CString(DefaultMask()));

    const CString& text() const { return m_text; }
    // Whether the mask has a placeholder for the part, and its length (0 when none).
    bool hasPart(int part) const { return maxKeyLength(part) > 0; }
    int maxKeyLength(int part) const;

    CString compose(const Parts& parts, bool asPattern = false) const;
    // False when the name does not have the mask's shape; the parts are
    // emptied first and, on success, hold what the name carries (parts the
    // mask lacks stay empty).
    bool decompose(const CString& name, Parts& parts, const PartCheck& check = nullptr) const;
    // Whether the layer name fits the pattern (see above).
    bool matches(const CString& layerName, const CString& pattern, const PartCheck& check = nullptr) const;

private:
    struct Slot {
        int part;
        int width;
        CString before; // literal text between the previous placeholder and this one
    };
    bool match(const CString& body, int pos, size_t slot, bool emitted, Parts& parts, const PartCheck& check) const;

    CString m_text;
    CString m_prefix; // literal text before the first placeholder
    CString m_suffix; // literal text after the last one
    std::vector<Slot> m_slots;
};
