/*
 * Paints gradients and backgrounds in the workbench's colours and carries those colours between
 * the style file, the Qt palette and a property grid. ColorVariables() is the hub: it pairs a
 * group and a name with the address of a colour member, and loading, saving and the grid go
 * through that table instead of naming the members. Loading ends in someStyleColrChanged(), which
 * hands a palette derived from the colours to the application. Code that writes a colour through
 * one of the table's pointers has to call it too, or the palette keeps the old colours.
 */
#include "platform/projectcore/win/CtvkVisualManager.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CMFCPropertyGridCtrl.h"
#include "platform/projectcore/StyleColors.h"

#include <QApplication>

#include <algorithm>

CtvkVisualManager& CtvkVisualManager::GetInstance()
{
    static CtvkVisualManager manager;
    return manager;
}

namespace {
// Moves each channel the fraction t of the way from a to b. For t from 0 to 1 the sum is not
// negative, so adding 0.5 before the cast rounds to nearest: 0 to 255 at t = 0.25 gives 63.75 +
// 0.5, hence 64.
COLORREF blend(COLORREF a, COLORREF b, double t)
{
    const auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
} // namespace

void CtvkVisualManager::FillGradient(CDC& dc, const CRect& rect, COLORREF from, COLORREF to, bool horizontal,
                                     int flatStart, int flatEnd) const
{
    if (rect.IsRectEmpty()) return;
    if (from == to) {
        dc.FillSolidRect(&rect, from);
        return;
    }
    const int length = horizontal ? rect.Width() : rect.Height();
    const int start = length * std::clamp(flatStart, 0, 100) / 100;
    // Percentages in reverse order collapse the blend into an abrupt step at start.
    const int end = std::max(start, length * std::clamp(flatEnd, 0, 100) / 100);
    // Strips of two pixels: close enough to smooth on a band this size.
    for (int at = 0; at < length; at += 2) {
        // A length of 200 with flatStart 25 and flatEnd 75 gives start 50 and end 150, so the
        // strip at 100 has t = 0.5. The division is reached only for start < at < end, which keeps
        // its divisor above zero.
        const double t = at <= start ? 0.0 : at >= end ? 1.0 : double(at - start) / double(end - start);
        const COLORREF colour = blend(from, to, t);
        // With an odd length the last strip is one pixel wide, so it does not run past the
        // rectangle.
        const int span = std::min(2, length - at);
        if (horizontal) dc.FillSolidRect(rect.left + at, rect.top, span, rect.Height(), colour);
        else dc.FillSolidRect(rect.left, rect.top + at, rect.Width(), span, colour);
    }
}

void CtvkVisualManager::FillParentBackground(CDC& dc, const CRect& rect) const
{
    dc.FillSolidRect(&rect, m_clrBackground);
}

// Entries of one group must stay adjacent, because the grid opens a new group whenever the group
// text differs from the one before. The pointers lead into this instance's members.
std::vector<CtvkVisualManager::ColorVariable> CtvkVisualManager::ColorVariables()
{
    return {{"Registerkarten", "Band", &m_clrTabBand},
            {"Registerkarten", "Trennlinie", &m_clrSeparator},
            {"Modulleiste", "Hell", &m_clrToolbarLight},
            {"Modulleiste", "Dunkel", &m_clrToolbarDark},
            {"Modulleiste", "Hervorhebung", &m_clrHighlight},
            {"Modulleiste", "Markiert", &m_clrChecked},
            {"Fenster", "Hintergrund", &m_clrBackground},
            {"Fenster", "Rahmen", &m_clrBorder}};
}

namespace {
std::vector<StyleColors::Color> colorsOf(const std::vector<CtvkVisualManager::ColorVariable>& vars)
{
    std::vector<StyleColors::Color> colors;
    for (const auto& v : vars) colors.push_back({CString(v.group), CString(v.name), *v.variable});
    return colors;
}
} // namespace

BOOL CtvkVisualManager::LoadAppStyleFile(const CString& path)
{
    const auto vars = ColorVariables();
    // The list starts out with the present colours, so an entry that Read() leaves alone is
    // written back unchanged below.
    std::vector<StyleColors::Color> colors = colorsOf(vars);
    if (!StyleColors::Read(path, colors)) return FALSE;
    // Pairs by index, which relies on Read() keeping the number and order of the entries.
    for (size_t i = 0; i < vars.size(); ++i) *vars[i].variable = colors[i].rgb;
    m_styleFile = path;
    someStyleColrChanged();
    return TRUE;
}

BOOL CtvkVisualManager::SaveAppStyleFile(CString& error)
{
    if (m_styleFile.IsEmpty()) {
        error = CString("Es ist keine Stildatei geladen.");
        return FALSE;
    }
    return StyleColors::Write(m_styleFile, colorsOf(ColorVariables()), error) ? TRUE : FALSE;
}

namespace {
QColor qcolor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Black on light grounds, white on dark ones (perceived brightness).
QColor textOn(COLORREF ground)
{
    // The weights add up to 1000, so the result stays within 0 to 255. The default highlight (255,
    // 231, 162) gives 230 and therefore black text.
    const int brightness = (299 * GetRValue(ground) + 587 * GetGValue(ground) + 114 * GetBValue(ground)) / 1000;
    return brightness >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}
} // namespace

QPalette CtvkVisualManager::WindowPalette() const
{
    QPalette p;
    // The Disabled group is not set here.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, qcolor(m_clrBackground));
        p.setColor(group, QPalette::WindowText, textOn(m_clrBackground));
        p.setColor(group, QPalette::Button, qcolor(m_clrToolbarLight));
        p.setColor(group, QPalette::ButtonText, textOn(m_clrToolbarLight));
        p.setColor(group, QPalette::Highlight, qcolor(m_clrHighlight));
        p.setColor(group, QPalette::HighlightedText, textOn(m_clrHighlight));
        p.setColor(group, QPalette::Mid, qcolor(m_clrBorder));
        // Takes the border 30 percent towards black: its default red of 138 becomes 97.
        p.setColor(group, QPalette::Dark, qcolor(blend(m_clrBorder, RGB(0, 0, 0), 0.3)));
        p.setColor(group, QPalette::Light, qcolor(blend(m_clrToolbarLight, RGB(255, 255, 255), 0.5)));
    }
    return p;
}

void CtvkVisualManager::someStyleColrChanged()
{
    // Dialogs and controls drawn by Qt take the style's colours; our own painting reads them directly.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setPalette(WindowPalette());
}

void CtvkVisualManager::buildColorPropertyGridCtrl(CMFCPropertyGridCtrl& grid)
{
    CMFCPropertyGridProperty* group = nullptr;
    for (const ColorVariable& v : ColorVariables()) {
        if (!group || group->GetName() != CString(v.group)) {
            group = new CMFCPropertyGridProperty(CString(v.group));
            grid.AddProperty(group);
        }
        const CString descr = CString::Formatted("Farbe \"%s\" der Gruppe \"%s\"", CString(v.name), CString(v.group));
        // The member's address travels as the property's data, so whoever handles an edit can
        // write the new colour straight back.
        group->AddSubItem(new CMFCPropertyGridColorProperty(CString(v.name), *v.variable, nullptr, descr.GetString(),
                                                            reinterpret_cast<DWORD_PTR>(v.variable)));
    }
}
