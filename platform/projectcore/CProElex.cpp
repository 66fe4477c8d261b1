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
