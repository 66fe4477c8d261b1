#pragma once
// The gas net object: besides the common operations it keeps the site's
// altitude above sea level (metres).

#include "platform/netobjects/CJozRnModuleExports.h"

class CJozNetGas : public CJozRnModuleExports {
public:
    CJozNetGas();

    // 0 before the first SetAltitude.
    virtual double GetAltitude();
    virtual void SetAltitude(int metres);

private:
    double m_altitude = 0.0;
};
