/*
 * Answers system colour queries from a fixed table, independent of the desktop's own settings. The
 * brushes and the global colour data take their values from the same table through GetSysColor,
 * each built on first use and then kept.
 */
#include "platform/mfc/win/SysColors.h"

#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/WinStyles.h"

#include <array>
#include <memory>

namespace {
// The place in the array is the COLOR_ index, so entries must keep their order. The unused entry
// 25 holds its place so that COLOR_HOTLIGHT stays at 26.
constexpr std::array<COLORREF, 31> kColors = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 0, 0),       // COLOR_BACKGROUND
    RGB(153, 180, 209), // COLOR_ACTIVECAPTION
    RGB(191, 205, 219), // COLOR_INACTIVECAPTION
    RGB(240, 240, 240), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(100, 100, 100), // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
    RGB(180, 180, 180), // COLOR_ACTIVEBORDER
    RGB(244, 247, 252), // COLOR_INACTIVEBORDER
    RGB(171, 171, 171), // COLOR_APPWORKSPACE
    RGB(0, 120, 215),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240), // COLOR_BTNFACE
    RGB(160, 160, 160), // COLOR_BTNSHADOW
    RGB(109, 109, 109), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25, unused
    RGB(0, 102, 204),   // COLOR_HOTLIGHT
    RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240), // COLOR_MENUBAR
};
} // namespace

COLORREF GetSysColor(int nIndex)
{
    // An index outside the table gives 0, which a caller cannot tell from black.
    if (nIndex < 0 || nIndex >= static_cast<int>(kColors.size())) return 0;
    return kColors[static_cast<size_t>(nIndex)];
}

HBRUSH GetSysColorBrush(int nIndex)
{
    // One slot per table entry, filled at the first request and kept until the program ends.
    // Repeated calls for an index answer with the handle of the same brush, so callers must not
    // delete it.
    static std::array<std::unique_ptr<CBrush>, kColors.size()> brushes;
    if (nIndex < 0 || nIndex >= static_cast<int>(kColors.size())) return nullptr;
    auto& b = brushes[static_cast<size_t>(nIndex)];
    if (!b) b = std::make_unique<CBrush>(GetSysColor(nIndex));
    return b->GetSafeHandle();
}

AFX_GLOBAL_DATA* GetGlobalData()
{
    // The values fill the fields in the order of their declaration, so a field added to the struct
    // needs its value at the same place here. The bar colours repeat the six button colours. All
    // callers share this one object: a change made through the pointer is seen by every later
    // reader, but does not reach GetSysColor.
    static AFX_GLOBAL_DATA data = {
        GetSysColor(COLOR_BTNFACE),   GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT),
        GetSysColor(COLOR_BTNTEXT),   GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT),
        GetSysColor(COLOR_BTNFACE),   GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT),
        GetSysColor(COLOR_BTNTEXT),   GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT),
        GetSysColor(COLOR_WINDOW),    GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_HIGHLIGHT),
        GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_WINDOWFRAME),
        GetSysColor(COLOR_ACTIVECAPTION),
    };
    return &data;
}
