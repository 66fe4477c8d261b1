#pragma once
// The page information of one output line about the net: the symbol the
// net object's message concerns and the project element linked to it, so a
// click on the line selects the symbol in the scheme view.

#include "platform/projectcore/CAusgabePageHelper.h"
#include "scheme/model/SgPositions.h"

class CProElement;

class CZeqRnReportExt : public CAusPageInfo {
public:
    CZeqRnReportExt() = default;
    CZeqRnReportExt(const SG::tSymbolPos& pos, CProElement* element, int index)
        : m_pos(pos), m_pElement(element), m_nIndex(index)
    {
    }
    ~CZeqRnReportExt() override;

    SG::tSymbolPos m_pos;             // invalid when no symbol was found
    CProElement* m_pElement = nullptr; // the element of that symbol, or null
    int m_nIndex = -1;                 // the message's index in the net object's list
};
