/*
 * Resets the scheme settings by assigning a default-constructed record, which also replaces the
 * nested blocks, texts and armature list.
 */
#include "scheme/model/SgSchemeSettings.h"

namespace SG {

tSchemeSettings::tSchemeSettings() = default;
tSchemeSettings::tSchemeSettings(const tSchemeSettings&) = default;
tSchemeSettings::~tSchemeSettings() = default;
tSchemeSettings& tSchemeSettings::operator=(const tSchemeSettings&) = default;

void tSchemeSettings::Reset()
{
    *this = tSchemeSettings();
    SheetCount = 0;
}

} // namespace SG
