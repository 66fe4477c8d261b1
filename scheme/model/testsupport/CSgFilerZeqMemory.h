#pragma once
// An in-memory CSgFilerZeq: storeys and risers kept in two arrays, as the
// plug-ins keep them in project elements. Out-of-range indexes answer a
// freshly reset default record each time, so a write to it never shows up
// in a later read. It notes the calls the tests look at.

#include "scheme/model/CSgFilerZeq.h"

#include <vector>

class CSgFilerZeqMemory : public CSgFilerZeq {
public:
    std::vector<SG::tStorey> Storeys;
    std::vector<SG::tStrangData> Strangs;
    std::vector<std::pair<int, CString>> StoreyNames; // SetStoreyName calls
    int ModifiedCalls = 0;
    int CopyAnswer = 1; // what CopySymbolElement answers
    std::vector<std::pair<SG::tSymbolPos, SG::tSymbolPos>> CopiedElements;

    virtual ~CSgFilerZeqMemory() = default;

    SG::tStorey& GetStorey(int index) override
    {
        if (index >= 0 && index < static_cast<int>(Storeys.size())) return Storeys[static_cast<size_t>(index)];
        m_defaultStorey = SG::tStorey();
        return m_defaultStorey;
    }
    SG::tStrangData& GetStrangData(int index) override
    {
        if (index >= 0 && index < static_cast<int>(Strangs.size())) return Strangs[static_cast<size_t>(index)];
        m_defaultStrang = SG::tStrangData();
        return m_defaultStrang;
    }
    int GetStoreyCount() override { return static_cast<int>(Storeys.size()); }
    int GetStrangCount() override { return static_cast<int>(Strangs.size()); }
    void SetModified(int) override { ++ModifiedCalls; }
    void InsertStorey(int index) override
    {
        if (index >= 0 && index <= static_cast<int>(Storeys.size())) Storeys.insert(Storeys.begin() + index, SG::tStorey());
    }
    void RemoveStorey(int index) override
    {
        if (index >= 0 && index < static_cast<int>(Storeys.size())) Storeys.erase(Storeys.begin() + index);
    }
    void InsertStrang(int index) override
    {
        if (index >= 0 && index <= static_cast<int>(Strangs.size())) Strangs.insert(Strangs.begin() + index, SG::tStrangData());
    }
    void RemoveStrang(int index) override
    {
        if (index >= 0 && index < static_cast<int>(Strangs.size())) Strangs.erase(Strangs.begin() + index);
    }
    int CopySymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to) override
    {
        CopiedElements.emplace_back(from, to);
        return CopyAnswer;
    }
    void SetStoreyName(int index, const CString& name) override { StoreyNames.emplace_back(index, name); }
    void SetStrangName(int, const CString&) override {}

private:
    SG::tStorey m_defaultStorey;
    SG::tStrangData m_defaultStrang;
};
