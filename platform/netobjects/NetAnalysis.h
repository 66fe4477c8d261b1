#pragma once
// The check of a collected net, in plain geometry: open pipe ends, symbols
// that no pipe touches, pipes without the net's pipe record, and a summary
// of what was read. It is no hydraulic calculation: nothing is reported that
// this check did not compute.

#include "platform/netobjects/CollectedNet.h"
#include "platform/netobjects/JozRnModule.h"

#include <vector>

class NetAnalysis {
public:
    // `unit` is the drawing unit (drawing units per millimetre); the
    // tolerance is one unit. The messages come in drawing order, then the
    // pipes without record, the missing net and last the summary.
    static std::vector<JozRnModule::tMessage> Analyse(const CollectedNet& net, double unit);
};
