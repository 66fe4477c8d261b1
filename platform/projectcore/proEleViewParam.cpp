#include "platform/projectcore/proEleViewParam.h"

#include "platform/projectcore/CProElement.h"

int proEleViewParam::cntNoHidenViews() const
{
    int n = (m_pViewClass && !m_bHidden) ? 1 : 0;
    for (const auto& sub : m_subViews)
        if (sub.m_pViewClass && !sub.m_bHidden) ++n;
    return n;
}

int proEleViewParam::getCurSel(int pin) const
{
    const auto it = m_curSel.find(pin);
    return it == m_curSel.end() ? 0 : it->second;
}

void proEleViewParam::setCurSel(int pin, int index)
{
    if (index >= 0 && index < static_cast<int>(m_subViews.size())) m_curSel[pin] = index;
}

int proEleViewParam::getCurSubViewIndex(const proEleViewParam* param, const CProElement* element)
{
    return (param && element) ? param->getCurSel(element->GetPin()) : 0;
}
