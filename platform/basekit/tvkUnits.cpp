#include "platform/basekit/tvkUnits.h"

#include <array>

namespace {

struct Unit {
    int code;
    int kind;      // units convert only within their kind
    double factor; // to the kind's base unit (mm, W)
};

constexpr std::array<Unit, 5> kUnits{{
    {1001, 1, 1.0},
    {1002, 1, 10.0},
    {1003, 1, 1000.0},
    {2001, 2, 1.0},
    {2002, 2, 1000.0},
}};

const Unit* Find(int code)
{
    for (const Unit& u : kUnits)
        if (u.code == code) return &u;
    return nullptr;
}

} // namespace

namespace tvkUnits {

double unitTrans(double value, int fromUnit, int toUnit)
{
    if (fromUnit == kNoConversion || toUnit == kNoConversion) return value;
    const Unit* from = Find(fromUnit);
    const Unit* to = Find(toUnit);
    if (!from || !to || from->kind != to->kind) return value;
    return value * from->factor / to->factor;
}

} // namespace tvkUnits
