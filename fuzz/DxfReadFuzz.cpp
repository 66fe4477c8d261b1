// Fuzz entry of the DXF reader: any input is either refused, leaving the
// database as it was, or read; what was read is written and must read back.
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/DxfReader.h"
#include "platform/arx/DxfWriter.h"
#include "platform/model3d/tvkDbContourArea.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The 3D model's classes are known, so their damaged fields are refused too.
    static const bool registered = (tvkRegisterNetObjectClasses(), true);
    (void)registered;
    AcDbDatabase db;
    const auto seed = db.handseed();
    const int objects = db.numberOfObjects();
    DxfReadReport report;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (dxfReadFromString(db, text, report) != Acad::eOk) {
        // Refused: nothing of the file reached the database.
        if (db.handseed() != seed || db.numberOfObjects() != objects || report.error.empty()) std::abort();
        return 0;
    }
    const std::string written = dxfWriteToString(db);
    AcDbDatabase again(false);
    DxfReadReport second;
    if (dxfReadFromString(again, written, second) != Acad::eOk) std::abort();
    if (again.handseed() != db.handseed()) std::abort();
    return 0;
}
