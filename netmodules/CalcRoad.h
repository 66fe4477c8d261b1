#pragma once
// The road of "Rererudu berechnen" apart from its window: the scheme view
// opens the check section, starts its one-shot timer and, when the timer
// fires, runs the rest here under its wait cursor.

namespace NetModules {

// Opens the check section on the output page, so the user sees it before
// the work starts.
void BeginCalculationSection();

// Draws the scheme when the controller needs it (heating always), lets the
// net object calculate, reports its messages and closes the check section.
// False when the drawing failed: the drawing has shown its own message and
// the section closes with a line that the calculation was not carried out
// and why. Without a controller nothing is calculated and the section is
// closed.
bool RunCalculationRoad();

} // namespace NetModules
