#pragma once
// Conversion of attribute values between units of one kind. Codes:
// lengths 1001 mm, 1002 cm, 1003 m; powers 2001 W, 2002 kW. 22003 asks for
// no conversion; an unknown code, or codes of different kinds, leave the
// value as it is.

namespace tvkUnits {

constexpr int kNoConversion = 22003;

double unitTrans(double value, int fromUnit, int toUnit);

} // namespace tvkUnits
