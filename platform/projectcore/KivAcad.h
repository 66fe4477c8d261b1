#pragma once
// Whether a CAD program is available for the project core's CAD commands:
// the program sets how to ask (its frame adds conditions of its own). Unset,
// no CAD program is available, as on a system where none runs, and the
// commands that need one stay disabled.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <functional>

using KivAcadAvailability = std::function<BOOL(bool needDrawing, bool quiet)>;
void kivSetAcadAvailability(KivAcadAvailability ask);

// `needDrawing`: a drawing must be open; `quiet`: no message when not.
BOOL kivAcadAvailable(bool needDrawing, bool quiet);

class CProElement;
// Hands the element with its branch to the connected drawing (CadDrawing.h);
// TRUE when the drawing took it. `message` the German text to show, empty
// when there is none (no CAD program, or it offers no update).
BOOL kivUpdateACAD(CProElement* element, CString* message = nullptr);
