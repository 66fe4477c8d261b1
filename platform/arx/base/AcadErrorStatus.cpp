/*
 * Turns a status code into its name by indexing a table.
 */
#include "platform/arx/base/AcadErrorStatus.h"

#include <iterator>

namespace {

// The enum numbers this same list from 0, so a code is its name's index.
const ACHAR* const kNames[] = {
#define HVAC_ARX_ERROR_STATUS_NAME(name) u## #name,
    HVAC_ARX_ERROR_STATUS_LIST(HVAC_ARX_ERROR_STATUS_NAME)
#undef HVAC_ARX_ERROR_STATUS_NAME
};

} // namespace

const ACHAR* acadErrorStatusText(Acad::ErrorStatus es)
{
    const auto index = static_cast<long>(es);
    if (index < 0 || index >= static_cast<long>(std::size(kNames))) return u"eUnknownErrorStatus";
    return kNames[index];
}
