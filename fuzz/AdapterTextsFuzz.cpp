// Feeds arbitrary texts to the CAD interface adapter where drawings and
// callers hand it texts: as a handle text, as a connection tag pattern, as a
// stored attribute tree and as a dictionary-key pattern. Nothing may crash,
// leave an object open or change the line's own data; a text that names no
// live object answers as for a missing object.
//
// Input: the bytes as UTF-8 text.
#include "cadadapter/AdapterModule.h"
#include "cadadapter/CadWrapperImpl.h"
#include "platform/basekit/Node.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "adapter broken: %s\n", what);
    std::abort();
}

// Whether the text is a tree with a direct child "A".
bool TreeReads(const CString& text)
{
    CNode root;
    if (!TreeItems::ReadFromString(text, root)) return false;
    for (int i = 0; i < root.GetChildCount(); ++i)
        if (root.GetChild(i)->GetName() == "A") return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    const CString text = CString::FromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));

    auto db = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    TORVEKVARS store(nullptr, nullptr);
    AdapterModule::SetVarStore(&store);
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId lineId;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    space->appendAcDbEntity(lineId, line);
    line->close();
    space->close();
    const CString handle = handleStringFromObjId(lineId);

    CADWrapper* cad = CadWrapperInstance();
    const bool valid = cad->IsValidHandle(text);
    CArray<tvkBasePoint3d> points;
    if (!valid && (cad->GetVertices(text, points) != 0 || !cad->GetLayerName(text).IsEmpty())) fail("stale handle answered");
    CArray<tvkNetAnschluss*> records;
    cad->GetConnections(handle, text, 0, records);
    if (records.GetSize() != 2) fail("a line has two connection records");
    for (INT_PTR i = 0; i < records.GetSize(); ++i) delete records[i];
    CStringList keys;
    cad->GetDictionaryKeys(text, keys);
    CString value;
    cad->GetAttributeString(handle, text, value);
    if (store.make_set(CString("TVK_ATTR_DATA"), text, kVarSaveObject, lineId) == 0) fail("tree not stored");
    bool flag = false;
    cad->GetAttributeBool(handle, CString("A"), flag);
    if (!cad->GetAttributeString(handle, CString("A"), value) && TreeReads(text)) fail("a readable tree was not read");
    if (cad->GetVertices(handle, points) != 2) fail("the line changed");
    if (acdbOpenObjectCount() != 0) fail("an object was left open");

    AdapterModule::SetVarStore(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return 0;
}
