/*
 * Maps medium values to array indices and names, and tests two masks for overlap; the switches
 * compare whole values, so combined bits reach the default branch.
 */
#include "scheme/model/SgMedium.h"

namespace SG {

int MediumToRunIndex(unsigned int medium)
{
    // The flag must go before the switch: 0x410 becomes 16 and gives run 1, not the default 0.
    if (medium & MediumUniversalFlag) medium &= ~MediumUniversalFlag;
    switch (medium) {
    case 1:
    case 8: return 0;
    case 2:
    case 16: return 1;
    case 32: return 2;
    default: return 0;
    }
}

int MediumToDimIndex(unsigned int medium)
{
    switch (medium) {
    case 1:
    case 2:
    case 8:
    case 128:
    case 8192: return 0;
    case 16: return 1;
    case 32: return 2;
    default: return -1;
    }
}

} // namespace SG

CString GetMediumName(unsigned int medium)
{
    switch (medium) {
    case 0: return CString("None");
    case 1: return CString("Vorlauf");
    case 2: return CString("Rücklauf");
    case 8: return CString("Kaltwasser");
    case 16: return CString("Warmwasser");
    case 32: return CString("Zirkulation");
    case 128: return CString("Schmutzwasser");
    case 4096: return CString("Lüftung");
    case 8192: return CString("Gas");
    default: return CString::Formatted("%i", static_cast<int>(medium));
    }
}

BOOL IsMediumMatch(unsigned int a, unsigned int b, BOOL withFlag)
{
    if (a == b || (a & b) != 0) return TRUE;
    // Only the flag in `a` counts, so swapping the arguments can change the result: 0x402 matches
    // 16, but 16 does not match 0x402.
    return (withFlag && (a & SG::MediumUniversalFlag)) ? TRUE : FALSE;
}
