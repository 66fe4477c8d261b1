#pragma once
// Whether a CAD program is available for the project core's CAD commands.
// The project core cannot reach the CAD connection (it lies above): the
// program sets how to ask it. Unset, no CAD program is available, as on a
// system where none runs, and the commands that need one stay disabled.

#include "platform/mfc/Types.h"

#include <functional>

using KivAcadAvailability = std::function<BOOL(bool needDrawing, bool quiet)>;
void kivSetAcadAvailability(KivAcadAvailability ask);

// `needDrawing`: a drawing must be open; `quiet`: no message when not.
BOOL kivAcadAvailable(bool needDrawing, bool quiet);
