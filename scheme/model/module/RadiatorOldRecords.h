#pragma once
// The two older forms of the radiator record that drawings of earlier
// program versions carry: version 2 (226 bytes) and version 1 (143 bytes),
// with 8-bit texts in the Windows code page, each field ending with a zero
// inside it (a field without one is read up to its end).

#include "scheme/model/SgRadiatorData.h"

namespace RadiatorOldRecords {

inline constexpr int Version2Size = 226;
inline constexpr int Version1Size = 143;

// Converts the fields the old form holds into `data`, texts to UTF-16;
// fields the old form does not hold keep their values. Version 1 holds no
// water content and sets it to 0.
void ConvertVersion2(const unsigned char* bytes, SG::tRadiatorData& data);
void ConvertVersion1(const unsigned char* bytes, SG::tRadiatorData& data);

} // namespace RadiatorOldRecords
