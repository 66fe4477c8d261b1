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

// History of shown elements, at most MaxHistorySteps. A step equal to the
// current one is not added again; adding after going back drops the steps
// ahead. Nothing is added while the busy counter is raised (a step replays).
constexpr int MaxHistorySteps = 100;
void kivAddStepToHistory(int pin, UINT moduleId, int subTabIndex, int outputTabIndex = -1);
void kivAddStepToHistory(const CAusgabePageHelper& step);
// Empties the history (at a new project, an opened project and at exit).
void kivResetHistory(int reason = 0);
BOOL kivHasHistoryBack();
BOOL kivHasHistoryForward();
// Goes one step and selects it (with the busy counter raised).
BOOL kivStepHistoryBack();
BOOL kivStepHistoryForward();
int kivGetHistoryCount();
const CAusgabePageHelper* kivGetHistoryStep(int index);
int kivGetHistoryPosition(); // index of the current step, -1 when empty
