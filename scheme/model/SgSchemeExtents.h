#pragma once
// Where the drawn scheme lies in the drawing. The drawing keeps the record in
// the drawing's variable store under CSgFiler::GetSchemeExtentsKey.

#include "platform/mfc/CString.h"

namespace SG {

struct tPoint3 {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    bool operator==(const tPoint3&) const = default;
};

// An extents box; empty when the minimum lies above the maximum.
struct tExtents3 {
    tPoint3 Min{1e20, 1e20, 1e20};
    tPoint3 Max{-1e20, -1e20, -1e20};
    bool IsEmpty() const { return Min.X > Max.X || Min.Y > Max.Y || Min.Z > Max.Z; }
    bool operator==(const tExtents3&) const = default;
};

struct tSchemeExtents {
    int Version = 1;   // of the variable-store container
    int ReadMode = 0;
    tExtents3 Extents;
    CString Text;
    int Flag = 0;
    tPoint3 Point;

    void Reset()
    {
        Extents = tExtents3();
        Text.Empty();
        Flag = 0;
        Point = tPoint3();
    }
    // Lowers the minimum or raises the maximum y so that y lies inside.
    void ExtendY(double y)
    {
        if (y < Extents.Min.Y) Extents.Min.Y = y;
        if (y > Extents.Max.Y) Extents.Max.Y = y;
    }
};

} // namespace SG
