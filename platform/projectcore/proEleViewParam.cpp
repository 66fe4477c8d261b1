/*
 * Counts the views that are shown and remembers which one is chosen. A sub-view choice is kept per
 * element pin in m_curSel, whereas the alternatives share the single index m_nCurAlt for all
 * elements. Next, previous and start all go through moveChoice, which lets findShown look for an
 * entry that is not hidden and stores its index only when there is one.
 */
#include "platform/projectcore/proEleViewParam.h"

#include "platform/projectcore/CProElement.h"

int proEleViewParam::cntNoHidenViews() const
{
    int n = (m_pViewClass && !m_bHidden) ? 1 : 0;
    for (const auto& sub : m_subViews)
        if (sub.m_pViewClass && !sub.m_bHidden) ++n;
    for (const auto& alt : m_altViews)
        if (alt.m_pViewClass && !alt.m_bHidden) ++n;
    return n;
}

int proEleViewParam::getCurSel(int pin) const
{
    const auto it = m_curSel.find(pin);
    return it == m_curSel.end() ? 0 : it->second;
}

void proEleViewParam::setCurSel(int pin, int index)
{
    // An index outside m_subViews is ignored and the earlier choice stays, so the sub-views must
    // be registered before one can be chosen.
    if (index >= 0 && index < static_cast<int>(m_subViews.size())) m_curSel[pin] = index;
}

int proEleViewParam::getCurSubViewIndex(const proEleViewParam* param, const CProElement* element)
{
    return (param && element) ? param->getCurSel(element->GetPin()) : 0;
}

int proEleViewParam::getDefaultAlt() const
{
    for (size_t i = 0; i < m_altViews.size(); ++i)
        if (m_altViews[i].m_bDefault) return static_cast<int>(i);
    return -1;
}

int proEleViewParam::getStartAlt() const
{
    if (m_altViews.empty()) return -1;
    const int def = getDefaultAlt();
    if (def >= 0 && !m_altViews[static_cast<size_t>(def)].m_bHidden) return def;
    for (size_t i = 0; i < m_altViews.size(); ++i)
        if (!m_altViews[i].m_bHidden) return static_cast<int>(i);
    return static_cast<int>(m_altViews.size()) - 1;
}

namespace {
// The first index from `from` in steps of `step` whose entry is not hidden; -1 when none.
template <typename List, typename Hidden>
int findShown(const List& list, int from, int step, Hidden hidden)
{
    // A step of 0 would never get past a hidden entry, so moveChoice passes 1 instead. A start
    // outside the list ends the loop at once.
    for (int i = from; i >= 0 && i < static_cast<int>(list.size()); i += step)
        if (!hidden(list[static_cast<size_t>(i)])) return i;
    return -1;
}
} // namespace

// Moves the choice from `current` by `step` (0: to the first shown entry).
static int moveChoice(proEleViewParam& param, const CProElement* element, int step)
{
    if (!param.m_subViews.empty()) {
        if (!element) return -1;
        const int current = param.getCurSel(element->GetPin());
        // There is no wrap-around: with three sub-views, the middle one hidden and 0 chosen, step
        // 1 starts at 1 and finds 2; the next step starts at 3 and gives -1.
        const int next = findShown(param.m_subViews, step == 0 ? 0 : current + step, step == 0 ? 1 : step,
                                   [](const proEleViewParam& v) { return v.m_bHidden != 0; });
        if (next >= 0) param.setCurSel(element->GetPin(), next);
        return next;
    }
    // With nothing chosen yet the step counts from the alternative that getStartAlt shows, so the
    // first "next" moves on from what the user sees.
    const int current = param.m_nCurAlt >= 0 ? param.m_nCurAlt : param.getStartAlt();
    const int next = findShown(param.m_altViews, step == 0 ? 0 : current + step, step == 0 ? 1 : step,
                               [](const proEleAltView& v) { return v.m_bHidden != 0; });
    if (next >= 0) param.m_nCurAlt = next;
    return next;
}

int proEleViewParam::nextView(const CProElement* element) { return moveChoice(*this, element, 1); }
int proEleViewParam::prevView(const CProElement* element) { return moveChoice(*this, element, -1); }
int proEleViewParam::startView(const CProElement* element) { return moveChoice(*this, element, 0); }
