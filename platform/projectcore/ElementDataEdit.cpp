/*
 * Applies bulk edits to the element tree: replacing text, copying rooms and linking surfaces to a
 * component, with two list functions supplying the choices. forEachBelow does the walking for the
 * replacement and for the list of storeys. Each edit returns 0 when its arguments don't fit, and
 * marks the project modified once at the end if something changed.
 */
#include "platform/projectcore/ElementDataEdit.h"

#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"

namespace {
bool replaceIn(CString& text, const QString& find, const QString& replace)
{
    QString value = text.ToQString();
    if (!value.contains(find)) return false;
    value.replace(find, replace);
    text = CString(value);
    return true;
}

// Visits an element before its children, which gives tree order. `visit` is copied at each level,
// so a visitor must keep its results by reference, as both lambdas here do.
template <typename Visit>
void forEachBelow(CProElement* element, Visit visit)
{
    if (!element) return;
    visit(element);
    for (int i = 0; i < element->GetChildCount(); ++i) forEachBelow(element->GetChild(i), visit);
}
} // namespace

int kivReplaceElementTexts(CProElement* below, const CString& find, const CString& replace)
{
    if (!below || find.IsEmpty()) return 0;
    const QString f = find.ToQString(), r = replace.ToQString();
    int changed = 0;
    forEachBelow(below, [&](CProElement* e) {
        bool any = false;
        CString name = e->GetName();
        if (replaceIn(name, f, r)) {
            e->SetName(name);
            any = true;
        }
        CString second = e->GetText(1);
        if (replaceIn(second, f, r)) {
            e->SetText(second, 1);
            any = true;
        }
        // A copy, because SetStrProp writes to the element while its properties are being walked.
        const std::map<int, CString> props = e->GetStrProps();
        for (auto [id, value] : props)
            if (replaceIn(value, f, r)) {
                e->SetStrProp(id, value);
                any = true;
            }
        // An element counts once, however many of its texts changed.
        changed += any ? 1 : 0;
    });
    if (changed) kivMarkModified();
    return changed;
}

int kivCopyRooms(const CProElement* from, CProElement* storey)
{
    if (!from || !storey || storey->GetType() != PRO_GESCHOSS || from == storey) return 0;
    if (from->GetType() != PRO_GESCHOSS && from->GetType() != PRO_WOHNUNG) return 0;
    CProElement* target = storey;
    if (from->GetType() == PRO_WOHNUNG) {
        if (from->GetParent() == storey) return 0; // onto itself
        target = storey->FindChildOfType(PRO_WOHNUNG);
        if (!target) {
            CProjekt* prj = kivPrj();
            CProElement* made = prj ? prj->CreateProElement(PRO_WOHNUNG) : nullptr;
            if (!made) return 0;
            made->SetFlag(PRO_FLAG_HIDDEN, true);
            target = storey->AddChild(made);
        }
    }
    // The rooms first, so that copies made into the source are not copied again.
    std::vector<const CProElement*> rooms;
    // Only direct children are taken: copying a storey leaves out the rooms that sit inside its
    // apartments.
    for (int i = 0; i < from->GetChildCount(); ++i)
        if (from->GetChild(i)->GetType() == PRO_RAUM) rooms.push_back(from->GetChild(i));
    int copied = 0;
    for (const CProElement* room : rooms) copied += target->InsertChildCopy(-1, *room) ? 1 : 0;
    if (copied) kivMarkModified();
    return copied;
}

std::vector<CProElement*> kivListStoreys()
{
    std::vector<CProElement*> storeys;
    CProjekt* prj = kivPrj();
    forEachBelow(prj ? prj->getGebaeudeRootItem() : nullptr, [&](CProElement* e) {
        if (e->GetType() == PRO_GESCHOSS) storeys.push_back(e);
    });
    return storeys;
}

int kivAssignComponent(const std::vector<CProElement*>& surfaces, const CProElement* component)
{
    if (!component) return 0;
    int changed = 0;
    // Null entries and surfaces already linked to this component are passed over and not counted.
    for (CProElement* surface : surfaces)
        if (surface && surface->GetRefElement() != component) {
            surface->LinkTo(component);
            ++changed;
        }
    if (changed) kivMarkModified();
    return changed;
}

std::vector<CProElement*> kivListComponents()
{
    std::vector<CProElement*> components;
    CProjekt* prj = kivPrj();
    const CProElement* root = prj ? prj->getBauteilRootItem() : nullptr;
    // Without a project or a root the loop doesn't run and the list stays empty; grandchildren are
    // not listed.
    for (int i = 0; root && i < root->GetChildCount(); ++i) components.push_back(root->GetChild(i));
    return components;
}
