/*
 * Keeps the altitude, taken in whole metres and given back as a double.
 */
#include "platform/netobjects/CJozNetGas.h"

#include "platform/netobjects/NetKind.h"

CJozNetGas::CJozNetGas() : CJozRnModuleExports(NetKind::Gas()) {}

double CJozNetGas::GetAltitude()
{
    return m_altitude;
}

void CJozNetGas::SetAltitude(int metres)
{
    m_altitude = metres;
}
