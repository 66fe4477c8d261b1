#pragma once
// What tells the four nets apart when their drawing is walked: the
// application of the net's pipe record, the layer sets of its pipes and of
// all its entities, the net id under which symbols are named and the tags
// of the ports its symbols carry.

#include <vector>

struct NetKind {
    const char* pipeRecordApp;     // also the application the entity update registers
    std::vector<int> pipeLayerSets;
    int allLayerSet;
    int insertNetId;
    const char* portTagPattern;

    static const NetKind& Heating();
    static const NetKind& DrinkingWater();
    static const NetKind& WasteWater();
    static const NetKind& Gas();
};
