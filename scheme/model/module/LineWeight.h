#pragma once
// Line widths of the scheme settings (tenths of a millimetre) as standard
// CAD lineweights (hundredths of a millimetre).

// The smallest standard lineweight not below the width x 10 truncated
// towards zero; 0 (the default lineweight) above 211 and for a width that is
// no number.
int ToStandardLineWeight(double width);
