/*
 * Keeps a linear list of places, each paired with a snapshot of the project, and a position
 * marking the current step. New steps come in through kivAddStepToHistory; back and forward go
 * through stepTo, which restores the snapshot first and selects the place afterwards, because the
 * pin is looked up in the restored tree. Snapshots are compared by pointer, so equal content has
 * to share one state object. The project's change count is the cheap test that saves writing the
 * whole project when nothing has changed.
 */
#include "platform/projectcore/KivNavigation.h"

#include "platform/projectcore/CKivBuffer.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"

#include <deque>

namespace {
struct Step {
    CAusgabePageHelper place;
    CKivBuffer::State state; // null without a project or with the history off
    quint64 changeCount = 0; // the project's change count when the state was taken
};

struct History {
    std::deque<Step> steps;
    int position = -1;
    CKivBuffer buffer;
    KivSelectHandler handler;
    KivRestoreHandler restoreHandler;
};

History& history()
{
    static History h;
    return h;
}

bool samePlace(const CAusgabePageHelper& a, const CAusgabePageHelper& b)
{
    return a.m_nPin == b.m_nPin && a.m_nModulId == b.m_nModulId && a.m_nSubTabIndex == b.m_nSubTabIndex &&
           a.m_nOutputTabIndex == b.m_nOutputTabIndex && a.m_nCtrlId == b.m_nCtrlId &&
           a.m_nGridCol == b.m_nGridCol && a.m_nGridRow == b.m_nGridRow;
}

CProjekt* recordingProject() { return CKivBuffer::isHistoryEnabled() ? kivPrj() : nullptr; }

// The project's state now: the current step's when nothing changed since, else written anew.
CKivBuffer::State currentState(History& h, CProjekt& prj)
{
    if (h.position >= 0) {
        const Step& current = h.steps[static_cast<size_t>(h.position)];
        if (current.state && current.changeCount == prj.GetChangeCount()) return current.state;
    }
    // A different change count does not prove different content, so the project is written and
    // compared with the current step's data. Returning the existing pointer for equal data is what
    // lets callers compare states by pointer.
    QByteArray data;
    if (!prj.WriteToData(data)) return nullptr;
    if (h.position >= 0) {
        const Step& current = h.steps[static_cast<size_t>(h.position)];
        if (current.state && *current.state == data) return current.state;
    }
    return h.buffer.Keep(data);
}

void append(History& h, Step step)
{
    // Steps ahead of the position are dropped first: with five steps and position 2, steps 3 and 4
    // go. In an empty history the position is -1, so the range starts at begin() and nothing is
    // erased.
    h.steps.erase(h.steps.begin() + (h.position + 1), h.steps.end());
    h.steps.push_back(std::move(step));
    while (static_cast<int>(h.steps.size()) > MaxHistorySteps) h.steps.pop_front();
    h.buffer.Prune();
    // Beyond the buffer's bounds the oldest state goes with the steps that name it.
    while (h.buffer.OverBounds() && h.steps.size() > 1) {
        const CKivBuffer::State oldest = h.buffer.Oldest();
        while (h.steps.size() > 1 && h.steps.front().state == oldest) h.steps.pop_front();
        // The loop above stops at a front step with this state only when it is the last one left.
        // That step keeps its place but gives up its snapshot, so going to it later leaves the
        // project as it is.
        if (h.steps.front().state == oldest) h.steps.front().state = nullptr;
        h.buffer.DropOldest();
        h.buffer.Prune();
    }
    // Steps may have been removed at the front, which shifts the indexes, so the position is taken
    // from the final size.
    h.position = static_cast<int>(h.steps.size()) - 1;
}

// A change since the current step becomes a step of its own at the same place.
void recordPendingChange(History& h)
{
    CProjekt* prj = recordingProject();
    if (!prj || h.position < 0) return;
    Step& current = h.steps[static_cast<size_t>(h.position)];
    if (!current.state || current.changeCount == prj->GetChangeCount()) return;
    const CKivBuffer::State now = currentState(h, *prj);
    if (!now || now == current.state) {
        current.changeCount = prj->GetChangeCount();
        return;
    }
    // This moves the position to the new step. A changed project at step 0 thus becomes step 1,
    // and going back leads to step 0.
    append(h, Step{current.place, now, prj->GetChangeCount()});
}

bool restore(History& h, Step& target)
{
    CProjekt* prj = kivPrj();
    // A step without a snapshot counts as restored, so its place can still be selected.
    if (!prj || !target.state) return true;
    const Step& current = h.steps[static_cast<size_t>(h.position)];
    if (target.state == current.state) return true;
    const CProElement* building = prj->getCurGebaeude();
    // The pin is remembered, not the pointer, because reading replaces the elements; the building
    // is looked up again by pin afterwards.
    const int buildingPin = building ? building->GetPin() : 0;
    if (h.restoreHandler) h.restoreHandler(true);
    const BOOL read = prj->ReadFromData(*target.state, 0);
    if (read) {
        if (CProElement* same = prj->GetPinel(buildingPin)) prj->setCurGebaeude(same);
        prj->MarkModified();
    }
    // Called after a failed read as well, so that the call with true gets its counterpart.
    if (h.restoreHandler) h.restoreHandler(false);
    if (!read) return false;
    // Taken after MarkModified, so that the restored project does not look changed against the
    // step it was just restored from.
    target.changeCount = prj->GetChangeCount();
    return true;
}

BOOL stepTo(int position)
{
    History& h = history();
    if (position < 0 || position >= static_cast<int>(h.steps.size())) return FALSE;
    // Showing the place may lead the windows to call kivAddStepToHistory. The raised counter makes
    // that call return at once; otherwise it could erase the steps ahead and end the way forward.
    KivBusyScope busy;
    Step& target = h.steps[static_cast<size_t>(position)];
    if (!restore(h, target)) return FALSE;
    h.position = position;
    // A copy, since the select handler may alter the step list and the reference into it would
    // then dangle.
    const CAusgabePageHelper place = target.place;
    return kivSelectProElement(place);
}
} // namespace

void kivSetSelectHandler(KivSelectHandler handler) { history().handler = std::move(handler); }

BOOL kivSelectProElement(const CAusgabePageHelper* step) { return step ? kivSelectProElement(*step) : FALSE; }

BOOL kivSelectProElement(const CAusgabePageHelper& step)
{
    CProjekt* prj = kivPrj();
    if (!prj) return FALSE;
    CProElement* element = step.m_nPin ? prj->GetPinel(step.m_nPin) : nullptr;
    // Pin 0 means a step without an element. An unknown pin is turned down before the module and
    // the current element are switched, so a refused step changes neither.
    if (step.m_nPin && !element) return FALSE;
    if (step.m_nModulId) kivSetCurrentModuleID(step.m_nModulId);
    if (element) prj->SetCurrentPinel(element->GetPin());
    // The copy keeps the function alive even if it registers another handler while it runs.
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
    CAusgabePageHelper place = step;
    place.m_pInfo.reset(); // a step names a place, not a message
    place.m_bSelected = false;
    CProjekt* prj = recordingProject();
    // With recording off the state is null and only the place is kept.
    const CKivBuffer::State state = prj ? currentState(h, *prj) : nullptr;
    const quint64 changes = prj ? prj->GetChangeCount() : 0;
    if (h.position >= 0) {
        Step& current = h.steps[static_cast<size_t>(h.position)];
        if (samePlace(current.place, place) && current.state == state) {
            // Nothing new to record, but the count is refreshed so that the next comparison need
            // not write the project again.
            current.changeCount = changes;
            return;
        }
    }
    append(h, Step{place, state, changes});
}

void kivResetHistory(int)
{
    History& h = history();
    h.steps.clear();
    h.position = -1;
    h.buffer.Clear();
}

BOOL kivHasHistoryBack()
{
    const History& h = history();
    if (h.position > 0) return TRUE;
    const CProjekt* prj = recordingProject();
    // On the first step, back is offered only when the change count has moved since its snapshot;
    // there is no earlier step to go to, only a change to undo.
    return h.position == 0 && prj && h.steps.front().state && h.steps.front().changeCount != prj->GetChangeCount();
}

BOOL kivHasHistoryForward()
{
    const History& h = history();
    return h.position + 1 < static_cast<int>(h.steps.size());
}

BOOL kivStepHistoryBack()
{
    History& h = history();
    if (!kivHasHistoryBack()) return FALSE;
    // Must come before the target is worked out, because recording the change moves the position
    // that the next line subtracts from.
    recordPendingChange(h);
    return stepTo(h.position - 1);
}

BOOL kivStepHistoryForward() { return kivHasHistoryForward() ? stepTo(history().position + 1) : FALSE; }

int kivGetHistoryCount() { return static_cast<int>(history().steps.size()); }

const CAusgabePageHelper* kivGetHistoryStep(int index)
{
    const auto& steps = history().steps;
    if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(index)].place;
}

int kivGetHistoryPosition() { return history().position; }

void kivSetHistoryRestoreHandler(KivRestoreHandler handler) { history().restoreHandler = std::move(handler); }

int kivGetHistoryStateCount() { return history().buffer.StateCount(); }
