#pragma once
// Connection modes of a symbol: -1 none, 0 to 5 the connection variant of its
// block. The number is also the last character of radiator and T-piece block
// names.

namespace SG {

// The same connection seen from the other side: 0 and 2 swap, 3 and 5 swap,
// 1 and 4 stay, anything else -1.
constexpr int MirrorConnMode(int mode)
{
    switch (mode) {
    case 0: return 2;
    case 2: return 0;
    case 3: return 5;
    case 5: return 3;
    case 1:
    case 4: return mode;
    default: return -1;
    }
}

// Horizontal direction of the connection: 0 and 3 give -1, 2 and 5 give +1.
constexpr int GetConnModeSign(int mode)
{
    return (mode == 0 || mode == 3) ? -1 : ((mode == 2 || mode == 5) ? 1 : 0);
}

// On the same side the modes are equal; on opposite sides modeA equals the
// mirrored modeB.
constexpr bool IsSameOrMirroredConn(int sideA, int modeA, int sideB, int modeB)
{
    if (sideA == sideB) return modeA == modeB;
    const int otherB = (sideB == 0) ? 1 : (sideB == 1 ? 0 : -1);
    if (sideA == otherB) return modeA == MirrorConnMode(modeB);
    return false;
}

} // namespace SG
