#pragma once
// CStListeManager: the project's material list as the modules fill it —
// sections (work package, trade, title) holding positions with a quantity
// and their texts. The material export of the window layer reads it.

#include "platform/mfc/CString.h"

#include <vector>

struct CStListePosition {
    double menge = 0.0;
    CString texte[5];
    int art = 0;
};

struct CStListeAbschnitt {
    CString los, gewerk, titel;
    std::vector<CStListePosition> positionen;
};

class CStListeManager {
public:
    // Opens the section for the following positions (a section of the same
    // three names is continued). The two numbers the modules pass are kept
    // with no meaning here.
    static void BeginLosGewTitel(const CString& los, const CString& gewerk, const CString& titel, int a = 0, int b = 0);
    // Adds a position to the open section (a section without names when none
    // was opened). The last two arguments are not read.
    static void AddByStr(double menge, const CString& t1, const CString& t2, const CString& t3, const CString& t4,
                         const CString& t5, int art = 0, void* reserved = nullptr);
    static void setNeedToRecalc(bool need = true);
    static bool needToRecalc();
    static void RemoveAll();
    static const std::vector<CStListeAbschnitt>& GetAbschnitte();
};
