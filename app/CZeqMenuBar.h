#pragma once
// CZeqMenuBar: the main frame's menu bar (menu 128, built in code). After
// the bar exists the application fills the colour-theme submenu (intern
// mode) or removes it, and names the tree-view entries with the project's
// terms for building sections and apartments.

#include "platform/mfc/win/CMFCBars.h"

#include <vector>

class CZeqMenuBar : public CMFCMenuBar {
    DECLARE_DYNAMIC(CZeqMenuBar)
public:
    static constexpr UINT FirstColourThemeId = 32820;
    static constexpr int MaxColourThemes = 10;
    static constexpr UINT SectionsViewId = 12105;
    static constexpr UINT ApartmentsViewId = 12106;

    // The first top-level menu from the second on whose last item is a
    // submenu ("&Ansicht" with "Applikationfarbthema"): in intern mode its
    // submenu gets one entry per style (ids from FirstColourThemeId, at
    // most MaxColourThemes) before "Farbendialog"; otherwise the submenu
    // goes. False when no such menu exists.
    bool SetupColourThemes(bool internMode, const std::vector<CString>& styleNames);
    // The entries 12105 and 12106, searched from the second top-level menu
    // on, take these texts; false when either was not found.
    bool ApplyMenuTerms(const CString& sections, const CString& apartments);
};
