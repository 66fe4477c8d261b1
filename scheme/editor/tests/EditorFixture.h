/*
 * Gives editor tests a filled scheme whose project side lives in memory. EditorScheme connects its
 * filer to a NotingZeq, which logs each structural call and then lets the memory class carry it
 * out, so a test can check both the resulting scheme and the order of calls. After building, the
 * modified flag and that log are reset, so what a test finds there comes from its own steps.
 */
#pragma once
// A small heating scheme for the editor's tests, kept in memory: three
// storeys, two strangs, a heat generator, two radiators linked to project
// elements (pins 11 and 12) and a valve. The callback object notes the
// structural calls and the strang names it gets.

#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"

#include <string>
#include <vector>

class NotingZeq : public CSgFilerZeqMemory {
public:
    std::vector<std::string> Structural;
    std::vector<std::pair<int, CString>> StrangNames;

    void InsertStorey(int index) override { note("InsertStorey", index), CSgFilerZeqMemory::InsertStorey(index); }
    void RemoveStorey(int index) override { note("RemoveStorey", index), CSgFilerZeqMemory::RemoveStorey(index); }
    void InsertStrang(int index) override { note("InsertStrang", index), CSgFilerZeqMemory::InsertStrang(index); }
    void RemoveStrang(int index) override { note("RemoveStrang", index), CSgFilerZeqMemory::RemoveStrang(index); }
    // Noted only, not passed on to the base class.
    void SetStrangName(int index, const CString& name) override { StrangNames.emplace_back(index, name); }

private:
    void note(const char* call, int index) { Structural.push_back(std::string(call) + " " + std::to_string(index)); }
};

struct EditorScheme {
    // Declared before filer, so it is destroyed after it: filer works with a pointer to this
    // object.
    NotingZeq zeq;
    CSgFiler filer;

    explicit EditorScheme(int netType = 1, int storeys = 3, int strangs = 2)
    {
        filer.SetZeqImplPtr(&zeq);
        filer.New(netType);
        // The getters are called for their effect: they create the entry when it does not exist
        // yet.
        for (int i = 0; i < strangs; ++i) filer.GetStrangData(i);
        for (int i = 0; i < storeys; ++i) filer.GetStorey(i);
        // The symbols reach up to storey 2 and strang 1; a smaller scheme stays without them.
        if (storeys >= 3 && strangs >= 2) {
            Put(SG::tSymbolPos(0, 0, SG::eSideLeft, 0), "X_KESSELKomponente_V");
            Radiator(SG::tSymbolPos(1, 0, SG::eSideRight, 0), 11);
            Put(SG::tSymbolPos(1, 0, SG::eSideRight, 2), "H_Ventil");
            Radiator(SG::tSymbolPos(2, 1, SG::eSideLeft, 0), 12);
        }
        filer.Modified = 0;
        zeq.Structural.clear();
    }

    SG::tSymbol& Put(const SG::tSymbolPos& pos, const char* block, int connMode = 1)
    {
        SG::tSymbol& symbol = filer.GetSymbol(pos);
        symbol.SetBlockName(CString(block));
        symbol.ConnMode = connMode;
        return symbol;
    }
    SG::tSymbol& Radiator(const SG::tSymbolPos& pos, int pin)
    {
        SG::tSymbol& symbol = Put(pos, "Radiator1");
        symbol.Pin = pin;
        // 811 and 812 for pins 11 and 12, so the radiators can be told apart.
        symbol.GetRadiatorData().HeatOutput = 800 + pin;
        return symbol;
    }
    SG::tStrangSide& Side(int storey, int strang, int side)
    {
        return filer.GetStrang(storey, strang).GetSide(side);
    }
    CString Text() const
    {
        CString text;
        filer.WriteToString(text, false);
        return text;
    }
};
