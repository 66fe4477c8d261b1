#include "platform/projectcore/KivAcad.h"

BOOL kivAcadAvailable(bool, bool)
{
    return FALSE;
}
