/*
 * Collects positions with quantity and texts under sections, in one list shared by the whole
 * program. BeginLosGewTitel picks or makes the section, AddByStr appends to it, and GetAbschnitte
 * hands out the list itself by reference.
 */
#include "platform/projectcore/CStListeManager.h"

namespace {
struct Lists {
    std::vector<CStListeAbschnitt> sections;
    // An index into sections, -1 while none is open; it stays right when the vector grows and
    // moves its elements.
    int open = -1;
    bool needToRecalc = true;
};

Lists& lists()
{
    static Lists l;
    return l;
}
} // namespace

void CStListeManager::BeginLosGewTitel(const CString& los, const CString& gewerk, const CString& titel, int, int)
{
    Lists& l = lists();
    for (size_t i = 0; i < l.sections.size(); ++i) {
        const CStListeAbschnitt& s = l.sections[i];
        if (s.los == los && s.gewerk == gewerk && s.titel == titel) {
            l.open = static_cast<int>(i);
            return;
        }
    }
    l.sections.push_back({los, gewerk, titel, {}});
    l.open = static_cast<int>(l.sections.size()) - 1;
}

void CStListeManager::AddByStr(double menge, const CString& t1, const CString& t2, const CString& t3,
                               const CString& t4, const CString& t5, int art, void*)
{
    Lists& l = lists();
    if (l.open < 0) BeginLosGewTitel(CString(), CString(), CString());
    CStListePosition p;
    p.menge = menge;
    p.texte[0] = t1;
    p.texte[1] = t2;
    p.texte[2] = t3;
    p.texte[3] = t4;
    p.texte[4] = t5;
    p.art = art;
    l.sections[static_cast<size_t>(l.open)].positionen.push_back(p);
}

void CStListeManager::setNeedToRecalc(bool need) { lists().needToRecalc = need; }

bool CStListeManager::needToRecalc() { return lists().needToRecalc; }

void CStListeManager::RemoveAll()
{
    lists().sections.clear();
    // Without this the next AddByStr would index into the emptied vector instead of opening a
    // nameless section.
    lists().open = -1;
}

const std::vector<CStListeAbschnitt>& CStListeManager::GetAbschnitte() { return lists().sections; }
