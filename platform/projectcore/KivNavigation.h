#pragma once
// Jumping to an element and the navigation history. The project core keeps
// the current element and module; the window layer registers the handler
// that shows the element (the main frame's select message), since this
// library has no windows.

#include "platform/projectcore/CAusgabePageHelper.h"

#include <functional>

using KivSelectHandler = std::function<BOOL(const CAusgabePageHelper& step)>;
void kivSetSelectHandler(KivSelectHandler handler);

// Makes the step's element (by pin) and module the current ones and hands
// the step to the select handler. FALSE without a project, for a pin that
// names no element, or when the handler refuses.
BOOL kivSelectProElement(const CAusgabePageHelper* step);
BOOL kivSelectProElement(const CAusgabePageHelper& step);

// The undo history: steps of places (pin, module, sub-tab) where the
// workbench showed a module tab after its view committed its data, each with
// the project's state at that point (CKivBuffer; a state is kept only when
// the project changed since the step before). At most MaxHistorySteps steps.
// A step equal to the current one (place and state) is not added again;
// adding after going back drops the steps ahead. Nothing is added while the
// busy counter is raised (a step replays).
constexpr int MaxHistorySteps = 100;
void kivAddStepToHistory(int pin, UINT moduleId, int subTabIndex, int outputTabIndex = -1);
void kivAddStepToHistory(const CAusgabePageHelper& step);
// Empties the history and its states (at a new project, an opened project and at exit).
void kivResetHistory(int reason = 0);
// Back: also when the project changed since the current step (that change is undone).
BOOL kivHasHistoryBack();
BOOL kivHasHistoryForward();
// Goes one step: the step's state replaces the project's in place (pins
// kept, the document modified), framed by the restore handler so that the
// windows let go of the old elements and take the new ones; then the step's
// place is selected (with the busy counter raised). Going back from a
// changed project first records that change, so that forward brings it back.
// FALSE when there is no step or the state cannot be read.
BOOL kivStepHistoryBack();
BOOL kivStepHistoryForward();
int kivGetHistoryCount();
const CAusgabePageHelper* kivGetHistoryStep(int index);
int kivGetHistoryPosition(); // index of the current step, -1 when empty
// Called with true before a state replaces the project's tree and with false after it.
using KivRestoreHandler = std::function<void(bool before)>;
void kivSetHistoryRestoreHandler(KivRestoreHandler handler);
// The number of project states the history keeps.
int kivGetHistoryStateCount();
