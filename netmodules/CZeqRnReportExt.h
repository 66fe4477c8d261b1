#pragma once
// What an output-page line of the net object's messages carries: the symbol
// the message concerns and its project element, so that a click on the
// line selects that symbol in the scheme view.

#include "platform/projectcore/CAusgabePageHelper.h"
#include "scheme/model/SgPositions.h"

class CProElement;

class CZeqRnReportExt : public CAusPageInfo {
public:
    explicit CZeqRnReportExt(int index = -1) : Index(index) {}
    CZeqRnReportExt(const SG::tSymbolPos& pos, CProElement* element, int index)
        : Position(pos), Element(element), Index(index)
    {
    }

    SG::tSymbolPos Position;        // invalid when no symbol was found
    CProElement* Element = nullptr; // the symbol's project element, or null
    int Index = -1;                 // in the net object's message list
};
