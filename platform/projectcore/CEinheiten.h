#pragma once
// CEinheiten: the unit group the program shows its values in. Start-up sets
// it from the project configuration's SI-units flag, the frame's unit-group
// command switches it, and views that show values with units read it.

#include "platform/mfc/Types.h"

class CEinheiten {
public:
    // TRUE and FALSE name the two unit groups.
    static void setEinheitsGruppe(BOOL group);
    static BOOL getEinheitsGruppe();
};
