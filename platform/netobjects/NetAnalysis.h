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
    // What a message is about and where it lies, for the reports the
    // calculation leaves in the drawing.
    struct Finding {
        enum Kind { OpenEnd, UnconnectedSymbol, PipesWithoutRecord, Other };
        Kind kind = Other;
        bool positioned = false;
        tvkBasePoint3d position; // the open end, the symbol's insertion point
    };

    // `unit` is the drawing unit (drawing units per millimetre); the
    // tolerance is one unit. The messages come in drawing order, then the
    // pipes without record, the missing net and last the summary. With
    // `findings` each message's finding stands at the message's index.
    static std::vector<JozRnModule::tMessage> Analyse(const CollectedNet& net, double unit,
                                                      std::vector<Finding>* findings = nullptr);
};
