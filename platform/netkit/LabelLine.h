#pragma once
// One line of a label block, top to bottom in the caller's list.

#include "platform/mfc/CString.h"

struct LabelLine {
    CString text;
    CString tag;                   // attribute tag of the line
    CString layer;                 // "VONBLOCK" stands for layer "0"
    double height = 2.5;           // drawing units
    double widthFactor = 1.0;
    int colour = 0;
    int alignment = 3;             // 0 centred, 1 left, 2 right, else away from the anchor
};
