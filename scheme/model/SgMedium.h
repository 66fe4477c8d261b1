#pragma once
// Medium bits of pipe runs and how they map to a riser's three runs and to a
// section's three dimension values.

#include "platform/mfc/CString.h"

namespace SG {

constexpr unsigned int MediumUniversalFlag = 0x400;

// The run (0, 1, 2) of a riser that carries the medium.
int MediumToRunIndex(unsigned int medium);
// The index into a section's dimensions, -1 for media without one.
int MediumToDimIndex(unsigned int medium);

} // namespace SG

// German name of one medium bit (not translated); other values as "%i".
CString GetMediumName(unsigned int medium);
// Equal, sharing a bit, or (withFlag) `a` carries the universal flag.
BOOL IsMediumMatch(unsigned int a, unsigned int b, BOOL withFlag);
