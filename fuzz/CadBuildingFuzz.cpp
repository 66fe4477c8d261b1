// Feeds arbitrary text, read as a node tree, to the merge of a drawing's
// building into a project: nothing of the project goes, every element made
// is linked to its handle (or is a hidden section or apartment holding
// one), the counts add up, and the same answer a second time makes nothing.
//
// Input: the bytes as UTF-8 text.
#include "platform/basekit/Node.h"
#include "platform/projectcore/CCadBuddy.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CadDrawing.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
void fail(const char* what)
{
    std::fprintf(stderr, "building merge broken: %s\n", what);
    std::abort();
}

int countElements(const CProElement* e)
{
    int n = 1;
    for (int i = 0; i < e->GetChildCount(); ++i) n += countElements(e->GetChild(i));
    return n;
}

void checkMade(const CProElement* e, int firstNewPin)
{
    if (e->GetPin() >= firstNewPin && CCadBuddy::getId(e, CString()).IsEmpty() && !e->HasFlag(PRO_FLAG_HIDDEN))
        fail("an element made without its handle");
    for (int i = 0; i < e->GetChildCount(); ++i) checkMade(e->GetChild(i), firstNewPin);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCadBuddy::Clear();
    CProjekt prj;
    CProElement* building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
    CProElement* section = building->AddChild(prj.CreateProElement(PRO_BAUABSCHNITT));
    CProElement* storey = section->AddChild(prj.CreateProElement(PRO_GESCHOSS));
    CProElement* room = storey->AddChild(prj.CreateProElement(PRO_RAUM));
    CCadBuddy::setId(storey, CString(), "3A");
    CCadBuddy::setId(room, CString(), "5A");
    const std::vector<int> pins{building->GetPin(), section->GetPin(), storey->GetPin(), room->GetPin()};
    const int firstNewPin = room->GetPin() + 1;

    const CString text = CString(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    CProNodeBase answer;
    if (!TreeItems::ReadFromString(text, answer)) return 0;
    const int before = countElements(building);
    const CadDrawing::Result r = CadDrawing::MergeBuilding(prj, *building, answer, CString());
    if (r.added < 0 || r.changed < 0 || r.refused < 0) fail("a negative count");
    if (r.outcome == CadDrawing::Outcome::Failed && (r.added || r.changed || r.message.IsEmpty()))
        fail("a failure that changed something or says nothing");
    for (int pin : pins)
        if (!prj.GetPinel(pin)) fail("an element of the project went");
    if (countElements(building) != before + r.added) fail("the count of elements made is off");
    checkMade(building, firstNewPin);
    if (CadDrawing::MergeBuilding(prj, *building, answer, CString()).added != 0) fail("the same answer made more");
    CCadBuddy::Clear();
    return 0;
}
