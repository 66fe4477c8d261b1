#pragma once
// What the walk through a drawn net collects: its pipes and its symbols
// with their ports, each with its place in the drawing order.

#include "platform/basekit/tvkBasePoint3d.h"
#include "platform/mfc/CString.h"

#include <vector>

struct CollectedPipe {
    int order = 0;
    CString handle;
    std::vector<tvkBasePoint3d> vertices; // as the CAD interface gives them; arcs as chords
    bool hasRecord = false;               // carries the net's pipe record
    bool closed = false;                  // a closed polyline: its last vertex runs on to its first
};

struct CollectedSymbol {
    int order = 0;
    CString handle;
    CString name;
    tvkBasePoint3d insertion;
    std::vector<tvkBasePoint3d> ports;
};

struct CollectedNet {
    std::vector<CollectedPipe> pipes;
    std::vector<CollectedSymbol> symbols;
};
