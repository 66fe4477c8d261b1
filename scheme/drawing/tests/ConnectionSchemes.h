#pragma once
// The least scheme the connection tests draw on: two storeys of 2750 with
// one riser, their levels as the layout gives them from the origin 1500.

#include "scheme/model/testsupport/MemoryDocument.h"

inline void TwoStoreys(MemoryDocument& doc)
{
    const double levels[2][3] = {{1500, 1650, 4050}, {4250, 4400, 6800}};
    for (const auto& l : levels) {
        SG::tStorey s;
        s.Strangs.SetSize(1);
        s.Height = 2750;
        s.RunTime.BaseLevel = l[0];
        s.RunTime.FloorLevel = l[1];
        s.RunTime.TopLevel = l[2];
        doc.zeq.Storeys.push_back(s);
    }
    doc.zeq.Strangs.resize(1);
    CArrayEx<const SG::tSymbol*> all;
    doc.filer.IndexSymbols(all);
}
