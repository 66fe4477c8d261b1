#pragma once
// Where the pipe-network library finds the CAD interface: the adapter sets
// its instance when its CAD application starts and null when it stops. The
// library keeps the pointer, not the object.

class CADWrapper;

class CadInterface {
public:
    static void Set(CADWrapper* wrapper);
    // The instance last set; null before the first Set and after Set(null).
    static CADWrapper* Get();
};
