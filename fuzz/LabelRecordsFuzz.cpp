// Feeds arbitrary component records, as a drawing read from disk may carry
// them on a symbol, to the four nets' component-label writers, and
// arbitrary lengths and section values to the pipe and section writers.
// They must finish, leave no object open, and a symbol they report linked
// must carry its net's record afterwards.
//
// Input: a byte choosing the net record to put on the symbol first (or
// none), then items of a byte (the group: 1000, 1005, 1040, 1070, 1071) and
// four bytes of value; then a real (a pipe length) and four ints (bends,
// material, dimension, sewer type).
#include "fuzz/FuzzInput.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"

#include "scheme/model/SgSection.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"

#include <cmath>


namespace {

const char16_t* const kApps[] = {u"TVK_TW_BT", u"TVK_AW_BT", u"TVK_GAS_BT"};

AcDbObjectId NewLine() { return InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0))); }

bool HasRecord(const AcDbObjectId& id, const char16_t* app)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    resbuf* data = e->xData(app);
    e->close();
    acutRelRb(data);
    return data != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    AcDbDatabase db(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    for (const char16_t* app : kApps) DbRegApp(app);

    const AcDbObjectId symbol = NewLine(), label = NewLine();
    const uint8_t which = in.byte();
    if (which % 4 < 3) {
        RESBUFCLASS record;
        record.Add(1001, kApps[which % 4]);
        static const int codes[] = {1000, 1005, 1040, 1070, 1071};
        for (int n = 0; n < 32 && in.left() >= 5; ++n) {
            const int code = codes[in.byte() % 5];
            const int32_t v = in.value<int32_t>();
            if (code == 1000) record.Add(code, CString::Formatted("%d", v));
            else if (code == 1005) record.Add(code, CString::Formatted("%X", static_cast<unsigned>(v) % 64));
            else if (code == 1040) record.Add(code, static_cast<double>(v) / 7.0);
            else record.Add(code, code == 1070 ? static_cast<int>(static_cast<int16_t>(v)) : static_cast<int>(v));
        }
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, symbol, AcDb::kForWrite) == Acad::eOk) {
            e->setXData(record); // a refused record leaves the symbol without one
            e->close();
        }
    }
    const BOOL water = CSgDrawingSanitary::WriteComponentLabel(symbol, label);
    const BOOL sewer = CSgDrawingSewerage::WriteComponentLabel(symbol, label);
    const BOOL gas = CSgDrawingGas::WriteComponentLabel(symbol, label);
    CSgDrawingHeating::WriteComponentLabel(symbol, label);
    if (acdbOpenObjectCount() != 0) FuzzFail("label records: an object stays open after the component writers");
    if (water && !HasRecord(symbol, u"TVK_TW_BT")) FuzzFail("label records: drinking water linked without its record");
    if (sewer && !HasRecord(symbol, u"TVK_AW_BT")) FuzzFail("label records: waste water linked without its record");
    if (gas && !HasRecord(symbol, u"TVK_GAS_BT")) FuzzFail("label records: gas linked without its record");

    const double length = in.value<double>();
    SG::tSection section;
    section.AddBend90Count = in.value<int32_t>();
    section.MatInd = in.value<int32_t>();
    section.UseDefaultMat = section.MatInd % 2;
    section.Dim[0] = section.Dim[1] = section.Dim[2] = in.value<int32_t>() % 100000;
    section.Sewerage[0] = section.Sewerage[1] = section.Sewerage[2] = section.Sewerage[3] = in.value<int16_t>();
    section.RunTime.Medium = 1u << (in.byte() % 16);
    const AcDbObjectId pipe = NewLine();
    section.RunTime.Curves.Add(ToRecordId(pipe));
    section.RunTime.Curves.Add(ToRecordId(AcDbObjectId::kNull));
    const bool written[] = {CSgDrawingSanitary::WritePipeLabel(0, length, pipe) != FALSE,
                            CSgDrawingHeating::WritePipeLabel(1, length, pipe) != FALSE,
                            CSgDrawingGas::WritePipeLabel(8192, length, pipe) != FALSE,
                            CSgDrawingSewerage::WritePipeLabel(128, length, pipe) != FALSE};
    for (bool w : written)
        if (w != (length > 0.0 && std::isfinite(length)))
            FuzzFail("label records: a pipe record was written for a length not above 0 or not finite, or refused");
    CSgDrawingSanitary::WriteSectionLabel(section);
    CSgDrawingHeating::WriteSectionLabel(section);
    CSgDrawingGas::WriteSectionLabel(section);
    CSgDrawingSewerage::WriteSectionLabel(section);
    if (acdbOpenObjectCount() != 0) FuzzFail("label records: an object stays open after the section writers");
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return 0;
}
