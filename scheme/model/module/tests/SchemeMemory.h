#pragma once
// A scheme kept in memory for the module tests: the storeys and risers the
// plug-ins keep in project elements, and a drawing object that notes what
// it is asked.

#include "scheme/model/testsupport/NotingDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/CSgFilerZeq.h"

#include <vector>

class ZeqMemory : public CSgFilerZeq {
public:
    std::vector<SG::tStorey> Storeys;
    std::vector<SG::tStrangData> Strangs;
    virtual ~ZeqMemory() = default;

    SG::tStorey& GetStorey(int i) override { return Storeys.at(static_cast<size_t>(i)); }
    SG::tStrangData& GetStrangData(int i) override { return Strangs.at(static_cast<size_t>(i)); }
    int GetStoreyCount() override { return static_cast<int>(Storeys.size()); }
    int GetStrangCount() override { return static_cast<int>(Strangs.size()); }
    void SetModified(int) override {}
    void InsertStorey(int) override {}
    void RemoveStorey(int) override {}
    void InsertStrang(int) override {}
    void RemoveStrang(int) override {}
    int CopySymbolElement(const SG::tSymbolPos&, const SG::tSymbolPos&) override { return 0; }
    void SetStoreyName(int, const CString&) override {}
    void SetStrangName(int, const CString&) override {}
};

// A document of one net over `zeq`, with `storeys` storeys of `strangs` risers.
inline void InitScheme(CSgFiler& filer, ZeqMemory& zeq, int netType, int storeys, int strangs)
{
    zeq.Storeys.assign(static_cast<size_t>(storeys), SG::tStorey());
    zeq.Strangs.assign(static_cast<size_t>(strangs), SG::tStrangData());
    for (SG::tStorey& s : zeq.Storeys) s.Strangs.SetSize(strangs);
    filer.SetZeqImplPtr(&zeq);
    filer.SetNetType(netType);
}

// A symbol of the type at the key on a side.
inline SG::tSymbol& PutSymbol(ZeqMemory& zeq, int storey, int strang, int side, int key, int type)
{
    SG::tSymbol& s = zeq.Storeys.at(static_cast<size_t>(storey)).Strangs[strang].Sides[side].GetSymbol(key);
    s.BlockName = CString::Formatted(CString("Block_%d_%d"), type, key);
    s.Type = static_cast<SG::ESymbolType>(type);
    return s;
}
