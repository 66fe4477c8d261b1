#include "platform/projectcore/KivNavigation.h"

#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"

#include <deque>

namespace {
struct History {
    std::deque<CAusgabePageHelper> steps;
    int position = -1;
    KivSelectHandler handler;
};

History& history()
{
    static History h;
    return h;
}

bool sameStep(const CAusgabePageHelper& a, const CAusgabePageHelper& b)
{
    return a.m_nPin == b.m_nPin && a.m_nModulId == b.m_nModulId && a.m_nSubTabIndex == b.m_nSubTabIndex &&
           a.m_nOutputTabIndex == b.m_nOutputTabIndex && a.m_nCtrlId == b.m_nCtrlId &&
           a.m_nGridCol == b.m_nGridCol && a.m_nGridRow == b.m_nGridRow;
}

BOOL stepTo(int position)
{
    History& h = history();
    if (position < 0 || position >= static_cast<int>(h.steps.size())) return FALSE;
    h.position = position;
    const CAusgabePageHelper step = h.steps[static_cast<size_t>(position)];
    KivBusyScope busy;
    return kivSelectProElement(step);
}
} // namespace

void kivSetSelectHandler(KivSelectHandler handler) { history().handler = std::move(handler); }

BOOL kivSelectProElement(const CAusgabePageHelper* step) { return step ? kivSelectProElement(*step) : FALSE; }

BOOL kivSelectProElement(const CAusgabePageHelper& step)
{
    CProjekt* prj = kivPrj();
    if (!prj) return FALSE;
    CProElement* element = step.m_nPin ? prj->GetPinel(step.m_nPin) : nullptr;
    if (step.m_nPin && !element) return FALSE;
    if (step.m_nModulId) kivSetCurrentModuleID(step.m_nModulId);
    if (element) prj->SetCurrentPinel(element->GetPin());
    const KivSelectHandler handler = history().handler;
    return handler ? handler(step) : TRUE;
}

void kivAddStepToHistory(int pin, UINT moduleId, int subTabIndex, int outputTabIndex)
{
    CAusgabePageHelper step(moduleId, pin);
    step.m_nSubTabIndex = subTabIndex;
    step.m_nOutputTabIndex = outputTabIndex;
    kivAddStepToHistory(step);
}

void kivAddStepToHistory(const CAusgabePageHelper& step)
{
    if (kivgd()->IsBusy()) return;
    History& h = history();
    if (h.position >= 0 && sameStep(h.steps[static_cast<size_t>(h.position)], step)) return;
    h.steps.erase(h.steps.begin() + (h.position + 1), h.steps.end());
    CAusgabePageHelper kept = step;
    kept.m_pInfo.reset(); // a step names a place, not a message
    kept.m_bSelected = false;
    h.steps.push_back(kept);
    while (static_cast<int>(h.steps.size()) > MaxHistorySteps) h.steps.pop_front();
    h.position = static_cast<int>(h.steps.size()) - 1;
}

void kivResetHistory(int)
{
    History& h = history();
    h.steps.clear();
    h.position = -1;
}

BOOL kivHasHistoryBack() { return history().position > 0; }

BOOL kivHasHistoryForward()
{
    const History& h = history();
    return h.position + 1 < static_cast<int>(h.steps.size());
}

BOOL kivStepHistoryBack() { return kivHasHistoryBack() ? stepTo(history().position - 1) : FALSE; }

BOOL kivStepHistoryForward() { return kivHasHistoryForward() ? stepTo(history().position + 1) : FALSE; }

int kivGetHistoryCount() { return static_cast<int>(history().steps.size()); }

const CAusgabePageHelper* kivGetHistoryStep(int index)
{
    const auto& steps = history().steps;
    if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(index)];
}

int kivGetHistoryPosition() { return history().position; }
