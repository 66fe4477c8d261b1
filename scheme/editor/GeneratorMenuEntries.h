#pragma once
// The entries of the generator's three context menus, built without a
// window: keys, texts, pictures, check marks and disabled states, in menu
// order. The generator turns such a list into a CDynContextMenu; tests and
// the benchmark read it directly.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinDef.h"
#include "scheme/model/SgPositions.h"

#include <vector>

class CSgFiler;
namespace SG {
struct tSymbol;
}

namespace GeneratorMenuIcons {
constexpr UINT MirrorLeft = 2000;   // 9 x 13
constexpr UINT MirrorRight = 2001;
constexpr UINT RadiatorLastLeft = 2004; // 19 x 19
constexpr UINT RadiatorInSeries = 2005;
constexpr UINT RadiatorLastRight = 2006;
constexpr UINT BranchLeft = 2009;   // 27 x 10
constexpr UINT BranchCounter = 2010;
constexpr UINT BranchRight = 2011;
constexpr UINT Copy = 2013;         // 16 x 13
constexpr UINT Remove = 2014;       // 12 x 13
} // namespace GeneratorMenuIcons

struct tMenuEntry {
    CString Key;
    CString Text;
    UINT Bitmap = 0;
    int Flag = 1;
    bool Separator = false;
    bool Checked = false;
    bool Disabled = false;
};

class tMenuEntries {
public:
    void Add(const CString& key, const CString& text, UINT bitmap = 0, int flag = 1);
    void Separator();
    // FALSE when no entry has the key.
    BOOL Check(const CString& key);
    BOOL Disable(const CString& key);
    const tMenuEntry* Find(const CString& key) const;
    // Every key added, each followed by ';' (as the menu keeps them).
    const CString& KeyList() const { return m_keys; }
    const std::vector<tMenuEntry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

private:
    std::vector<tMenuEntry> m_entries;
    CString m_keys;
};

// The menu of a storey row; the row above the top storey when storey is
// the storey count. Empty for an invalid strang.
tMenuEntries BuildStoreyMenu(const CSgFiler& scheme, int storey, int strang);
// The menu of a strang button; empty for an invalid strang.
tMenuEntries BuildStrangMenu(const CSgFiler& scheme, int strang);
// The menu of a symbol cell at pos (the symbol there, or an empty one),
// with selectionCount cells selected and the generator's current medium.
tMenuEntries BuildSymbolMenu(CSgFiler& scheme, const SG::tSymbolPos& pos, const SG::tSymbol& symbol,
                             int selectionCount, int currentMedium);
// The text of a menu entry with "..." after the translated text.
CString MenuTextWithDots(const char* text);
