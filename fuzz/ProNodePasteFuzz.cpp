// Feeds arbitrary clipboard text to the paste of project elements: the text
// is read as a project node and handed to an apartment to insert. A refused
// paste must leave the project exactly as it was; an accepted one inserts
// whole elements with fresh pins, and the project still writes and reads back.
//
// Input: the bytes as UTF-8 text.
#include "platform/basekit/Node.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProjectTree.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "paste broken: %s\n", what);
    std::abort();
}

void collectPins(const CProElement& e, std::set<int>& pins)
{
    if (!pins.insert(e.GetPin()).second) fail("a pin twice");
    for (int i = 0; i < e.GetChildCount(); ++i) collectPins(*e.GetChild(i), pins);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProjekt prj;
    CProElement* building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
    CProElement* unit = building->AddChild(prj.CreateProElement(PRO_WOHNUNG));
    unit->AddChild(prj.CreateProElement(PRO_RAUM))->SetName("Küche");
    QByteArray before;
    if (!prj.WriteToData(before)) fail("baseline not written");

    const CString text = CString(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    CProNodeBase node;
    if (!TreeItems::ReadFromString(text, node)) return 0;
    const int children = unit->GetChildCount();
    if (!unit->InsertProNode(node, -1)) {
        QByteArray after;
        if (!prj.WriteToData(after) || after != before) fail("a refused paste changed the project");
        return 0;
    }
    if (unit->GetChildCount() <= children) fail("an accepted paste inserted nothing");
    std::set<int> pins;
    for (int i = 0; i < prj.GetRootItemCount(); ++i) collectPins(*prj.GetRootItem(i), pins);
    if (static_cast<int>(pins.size()) != prj.GetTree()->GetElementCount()) fail("pins and elements disagree");
    QByteArray written;
    if (!prj.WriteToData(written)) fail("the pasted project cannot be written");
    CProjekt again;
    if (!again.ReadFromData(written, 0)) fail("the pasted project cannot be read back");
    return 0;
}
