/*
 * Walks the element tree of the open project to find the current section, its storeys and the
 * net's risers. Storeys hang under the first section of the current building, risers under the
 * current supply element, and the riser type comes from the selected net row.
 * SyncSchemeWithProject goes through both branches and hands the direction to each extension it
 * finds.
 */
#include "netmodules/NetNavigation.h"

#include "netmodules/CElexGeschoss.h"
#include "netmodules/CElexStrang.h"
#include "netmodules/NetModuleState.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"

namespace NetModules {
// The casts yield null for a null element, so null counts as no riser and callers need no check of
// their own.
bool IsNetStrangElement(const CProElement* element)
{
    switch (GetStrangElementType()) {
    case PRO_STRANG: return dynamic_cast<const CStrang*>(element) != nullptr;
    case PRO_STRANG_TW: return dynamic_cast<const CStrangTw*>(element) != nullptr;
    case PRO_STRANG_GAS: return dynamic_cast<const CStrangGas*>(element) != nullptr;
    case PRO_STRANG_AW: return dynamic_cast<const CStrangAw*>(element) != nullptr;
    default: return false;
    }
}

CBauabschnitt* GetCurrentSection()
{
    CProjekt* prj = kivPrj();
    CProElement* building = prj ? prj->getCurGebaeude() : nullptr;
    return building ? dynamic_cast<CBauabschnitt*>(building->FindChildOfType(PRO_BAUABSCHNITT)) : nullptr;
}

Geschoss* FindStoreyElement(int index)
{
    CBauabschnitt* section = GetCurrentSection();
    return section ? dynamic_cast<Geschoss*>(CProElement::FindChildIndex(section, index, PRO_GESCHOSS)) : nullptr;
}

CProElement* GetStrangRoot()
{
    CProjekt* prj = kivPrj();
    return prj ? prj->getCurKessel() : nullptr;
}

int GetStrangElementType() { return CurrentNet().strangElementType; }

CProElement* FindStrangElement(int index)
{
    CProElement* root = GetStrangRoot();
    if (!root) return nullptr;
    CProElement* riser = CProElement::FindChildIndex(root, index, GetStrangElementType());
    // The search goes by type number alone; this check also rejects an element of the right type
    // in another class.
    return IsNetStrangElement(riser) ? riser : nullptr;
}

// Counts only siblings of the same type: among storey, riser, storey the second storey has index
// 1. Without a parent, or when no pin matches, the answer is -1.
int GetIndexInParent(const CProElement* element)
{
    if (!element || !element->GetParent()) return -1;
    const CProElement* parent = element->GetParent();
    int index = 0;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        const CProElement* child = parent->GetChild(i);
        if (child->GetType() != element->GetType()) continue;
        if (child->GetPin() == element->GetPin()) return index;
        ++index;
    }
    return -1;
}

void SyncSchemeWithProject(int direction)
{
    const CString key = ModuleKey();
    if (CBauabschnitt* section = GetCurrentSection()) {
        for (int i = 0; i < section->GetChildCount(); ++i) {
            CProElement* child = section->GetChild(i);
            if (child->GetType() != PRO_GESCHOSS) continue;
            // A child without this module's extension gives null here and is skipped.
            if (auto* elex = dynamic_cast<CElexGeschoss*>(child->FindElex(key))) elex->SyncWithProject(direction);
        }
    }
    if (CProElement* root = GetStrangRoot()) {
        for (int i = 0; i < root->GetChildCount(); ++i) {
            CProElement* child = root->GetChild(i);
            if (child->GetType() != GetStrangElementType()) continue;
            if (auto* elex = dynamic_cast<CElexStrang*>(child->FindElex(key))) elex->SyncWithProject(direction);
        }
    }
}

} // namespace NetModules
