#pragma once
// Whether a CAD program is connected for the project core's CAD commands.
// No CAD program is ever connected on this system (the drawing link to a
// running CAD program does not exist here), so the answer is always FALSE
// and the commands that need one stay disabled.

#include "platform/mfc/Types.h"

// `needDrawing`: a drawing must be open; `quiet`: no message when not.
BOOL kivAcadAvailable(bool needDrawing, bool quiet);
