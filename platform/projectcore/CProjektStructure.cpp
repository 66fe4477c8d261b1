/*
 * Shows or hides all elements of one type below the building root by setting PRO_FLAG_HIDDEN from
 * the general project data.
 */
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"

namespace {
// Visits matching descendants at any depth, parents first, but not the start element itself.
template <typename Visit>
void forEachOfType(CProElement* element, int type, Visit visit)
{
    if (!element) return;
    for (int i = 0; i < element->GetChildCount(); ++i) {
        CProElement* child = element->GetChild(i);
        if (child->GetType() == type) visit(child);
        forEachOfType(child, type, visit);
    }
}
} // namespace

void CProjekt::EnableBauabschnittItems()
{
    CAllgProdaten* data = getAllgProdaten();
    if (!data) return;
    // Each call flips the setting; the flags then follow the value read back.
    data->setUseBauabschnitte(!data->useBauabschnitte());
    const bool use = data->useBauabschnitte();
    forEachOfType(getGebaeudeRootItem(), PRO_BAUABSCHNITT, [use](CProElement* s) { s->SetFlag(PRO_FLAG_HIDDEN, !use); });
}

void CProjekt::hideWohnungen()
{
    const CAllgProdaten* data = getAllgProdaten();
    // Without project data the elements are hidden.
    const bool use = data && data->useWohnungen();
    forEachOfType(getGebaeudeRootItem(), PRO_WOHNUNG, [use](CProElement* a) { a->SetFlag(PRO_FLAG_HIDDEN, !use); });
}
