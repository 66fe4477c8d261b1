/*
 * Gives an extension its default behaviour: it stores nothing, handles no property request and
 * passes each calculation phase, so a module overrides only what it needs.
 */
#include "platform/projectcore/CProElex.h"

IMPLEMENT_DYNAMIC(CProElex, CObject)

bool CProElex::setProNode(CProNodeBase* node)
{
    delete node;
    return node != nullptr;
}

CProNodeBase* CProElex::CreateProNode() { return nullptr; }

bool CProElex::getIntProp(int, int&) { return false; }

bool CProElex::phaseCalculate(int) { return true; }

void CProElex::PostCopy() {}

int CProElex::getAktivStatus(UINT) const { return m_nAktivStatus; }

// The module id is ignored here: the base keeps one state for the whole extension.
void CProElex::setAktivStatus(UINT, int state) { m_nAktivStatus = state; }

CString CProElex::getAktivStatusQuestion(UINT) const
{
    return CString("Das Berechnungsmodul ist nur für einen Teil der Elemente eingeschaltet.\n"
                   "Soll es für alle Elemente eingeschaltet (Aktivieren) oder ausgeschaltet (Deaktivieren) werden?");
}

void CProElex::NeedToCalc(DWORD what, bool need, void*)
{
    // With bits 6 kept, need false for 2 leaves 4.
    m_nNeedToCalc = need ? (m_nNeedToCalc | what) : (m_nNeedToCalc & ~what);
}
