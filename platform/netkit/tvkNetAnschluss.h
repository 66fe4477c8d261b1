#pragma once
// One connection of a net element as the CAD interface reports it: its
// position and axes, the shape and size of the port, its medium and air use.
// The adapter allocates each record; the caller owns and deletes them.

#include "platform/basekit/tvkBasePoint3d.h"
#include "platform/mfc/CString.h"

#include <cstdint>

struct tvkNetAnschluss {
    int shape = 0;                 // 0 circular, 1 oval, 2 rectangular
    bool dimensionsKnown = false;
    double firstDim = 0.0;         // diameter or width
    bool firstDimFixed = false;
    double secondDim = 0.0;        // height
    bool secondDimFixed = false;
    double firstDimLimit = 0.0;
    double secondDimLimit = 0.0;
    bool flag1 = true;
    bool flag2 = false;
    int number = 0;
    std::int64_t words[2] = {0, 0};
    int code1 = -1;
    int code2 = -1;
    int airUse = -1;               // 1 supply or outside air, 2 extract, 0 exhaust
    int medium = -1;               // 0 "VL", 1 "RL", 2 "KW", 3 "WW"
    CString text;                  // attribute text or the port's usage
    CString text2;
    std::int64_t word = 0;
    CString text3;
    tvkBasePoint3d position;
    tvkBasePoint3d xVector;
    tvkBasePoint3d yVector;
    tvkBasePoint3d normal;
};
