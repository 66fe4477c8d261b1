#pragma once
// The edition variant the framework reports. The main program sets it from
// its edition at start; until then it is 0.

#include "platform/mfc/Types.h"

namespace HmVersion {
enum EHmVersion { kHm0 = 0, kHm1, kHm2, kHm3, kHm4, kHm5, kHm6, kHm7, kHm8 };
void SetCurrent(int variant);
int Current();
} // namespace HmVersion

// Whether the running edition is the variant.
BOOL HmVersionIs(int variant);

class CHmWrapper {
public:
    static int getHmVersion() { return HmVersion::Current(); }
};
