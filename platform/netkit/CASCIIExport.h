#pragma once
// The material export of a calculated net: work packages, each with trades,
// each with titles, each with positions of a quantity and four texts. The
// net object fills it; the plug-in walks it in this order into the project's
// material lists.

#include "platform/mfc/CString.h"

#include <vector>

class CASCIIExport {
public:
    struct Position {
        double quantity = 0.0;
        CString text1;
        CString text2;             // may name a catalogue
        CString text3;
        CString text4;
    };
    struct Title {
        CString name;
        std::vector<Position> positions;
    };
    struct Trade {
        CString name;
        std::vector<Title> titles;
    };
    struct WorkPackage {
        CString name;
        std::vector<Trade> trades;
    };

    // Appends a position under the package, trade and title of those names,
    // each created at the end of its level when it is not there yet.
    void AddPosition(const CString& package, const CString& trade, const CString& title, const Position& position);
    void Clear() { m_packages.clear(); }
    bool IsEmpty() const { return m_packages.empty(); }
    const std::vector<WorkPackage>& WorkPackages() const { return m_packages; }

private:
    std::vector<WorkPackage> m_packages;
};
