#pragma once
// A heating scheme with the drawn entities' extended data in every form a
// symbol may hold it, and the leaves only whole schemes carry: the fixture
// of the golden texts in SchemeGolden.inc, which were written by the writer
// before the extended data was kept as a tree.

#include "scheme/model/CSgFiler.h"

#include <functional>

namespace SchemeGolden {

// Sets the symbol's extended data from its node-tree text.
using SetXData = std::function<void(SG::tSymbol&, const char* text)>;

inline void Fill(CSgFiler& f, const SetXData& setXData)
{
    using namespace SG;
    f.New(eNetHeating);
    f.GetStrangData(0).Name = "Nordstrang";
    f.GetStrangData(0).HZ.VLTemp = 70.0;
    f.GetStrangData(1);
    f.GetStorey(0).Name = "Keller";
    f.GetStorey(0).Height = 2400;
    f.GetStorey(1);
    auto put = [&](int storey, int strang, ESide side, int key, const char* block) -> tSymbol& {
        tSymbol& s = f.GetSymbol(tSymbolPos(storey, strang, side, key));
        s.SetBlockName(CString(block));
        return s;
    };

    // As the module stores it: the entity's applications, values escaped.
    CNode entity("XData");
    CNode* app = entity.AddChild(CString("TORVEK"));
    app->AddLeaf(CString("1000"), CString("a:b\\c"));
    app->AddLeaf(CString("1070"), 5);
    app->AddLeaf(CString("1040"), 2.5);
    app->AddLeaf(CString("1000"), CString(" Zeile 1\nZeile 2\tEnde"));
    app->AddLeaf(CString(" 1005"), CString("Küche €"));
    entity.AddChild(CString("TVK_BT"))->AddLeaf(CString("1071"), 4);
    entity.AddChild(CString("Leer"));
    CString canonical;
    entity.WriteToString(canonical, false, false, false, 0, u':');

    tSymbol& valve = put(0, 0, eSideLeft, 0, "H_701");
    valve.Section0.Length = 1.25;
    setXData(valve, canonical.ToUtf8().c_str());
    tSymbol part;
    part.SetBlockName(CString("S_460"));
    setXData(part, "%NODETREE 1 :\n+Teil\n.Wert:1\n-\n");
    valve.AddSubElement(part);

    tSymbol& radiator = put(0, 0, eSideRight, 1, "Radiator");
    radiator.SetConnMode(1);
    radiator.ConnSetName = "MNU";
    radiator.GetRadiatorData().HeatOutput = 1450;
    // Compact, with another root name.
    setXData(radiator, "%NODETREE 1 :\n+Daten\n.Wert:3\\n4\n+Kind\n.x:\n-\n-");

    // Another separator, and an empty root.
    setXData(put(1, 0, eSideLeft, 0, "H_PUMPE"), "%NODETREE 1 ;\n+D\n.a;1:2\n-\n");
    setXData(put(1, 1, eSideLeft, 0, "S_461"), "%NODETREE 1 :\n+\n-");
    // No node tree at all.
    setXData(put(1, 1, eSideRight, 0, "S_462"), "kein Baum");
}

} // namespace SchemeGolden
