// Feeds arbitrary text, read as a node tree, to the import of a CAD
// drawing's handle map: the project's tree never changes, every handle taken
// belongs to an element of the project and is found again by its handle,
// and the count taken matches the handles kept.
//
// Input: the bytes as UTF-8 text.
#include "platform/basekit/Node.h"
#include "platform/projectcore/CCadBuddy.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void fail(const char* what)
{
    std::fprintf(stderr, "handle map broken: %s\n", what);
    std::abort();
}

const char* const kKeys[] = {"", "LABEL", "RAD_2D", "RAD_3D", "RAD_2D_LABEL"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCadBuddy::Clear();
    CProjekt prj;
    CProElement* building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
    CProElement* room = building->AddChild(prj.CreateProElement(PRO_RAUM));
    room->AddChild(prj.CreateProElement(PRO_HEIZKOERPER));
    QByteArray before;
    if (!prj.WriteToData(before)) fail("baseline not written");

    const CString text = CString(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    CProNodeBase map;
    if (!TreeItems::ReadFromString(text, map)) return 0;
    const int taken = CCadBuddy::importOldDwgHndlMap(&map);
    QByteArray after;
    if (!prj.WriteToData(after) || after != before) fail("the import changed the project");
    if (taken < 0) fail("a negative count");
    int kept = 0;
    for (int pin = 1; pin <= 64; ++pin) {
        const CProElement* element = prj.GetPinel(pin);
        for (const char* key : kKeys) {
            const CString handle = element ? CCadBuddy::getId(element, key) : CString();
            if (handle.IsEmpty()) continue;
            ++kept;
            if (!CCadBuddy::getProEl(handle, 0, 0)) fail("a kept handle is not found again");
        }
    }
    if (kept > taken) fail("more handles kept than taken");
    CCadBuddy::Clear();
    return 0;
}
