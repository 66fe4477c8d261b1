#pragma once
// Collects a drawn net through the CAD interface: the entities on the net's
// layers; lines and polylines on its pipe layers as pipes (with their
// vertices and whether they carry the net's pipe record); block references
// as symbols (name, insertion point, ports from the net's port tags).
// Everything else is skipped.

#include "platform/netobjects/CollectedNet.h"

class CADWrapper;
struct NetKind;

class NetDrawingWalk {
public:
    static CollectedNet Collect(CADWrapper& cad, const NetKind& kind);
};
