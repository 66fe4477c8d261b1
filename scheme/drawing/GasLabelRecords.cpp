// The gas label records: "TVK_GAS_BT" on pipes and symbols, "TVK_GAS_TS"
// on the entities of sections.
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/LabelRecordWriter.h"

#include "scheme/model/SgSection.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/RESBUFCLASS.h"

namespace {

const char16_t* const kPipeApp = u"TVK_GAS_BT";

// The items the pipe record and the component record share, up to the
// handle.
void AddHead(RESBUFCLASS& record)
{
    LabelRecords::AddHead(record, kPipeApp, 3);
    record.Add(1000, CString());
    record.Add(1000, CString());
    record.Add(1070, 0);
}

// The record of the newer layout (first value 5 or more): behind its
// second-level flag the label's handle and an empty one are inserted when
// the flag is still 0. Anything that does not read as that layout stays.
void LinkNewerLayout(RESBUFCLASS& record, const CString& label)
{
    for (int code : {1071, 1071, 1000, 1000, 1070})
        if (!record.testedStep(code)) return;
    resbuf* flag = record.testedStep(1071);
    if (!flag || flag->resval.rlong != 0) return;
    flag->resval.rlong = 1;
    record.Insert(1005, label);
    record.Insert(1005, LabelRecords::HandleText(AcDbObjectId::kNull));
}

} // namespace

BOOL CSgDrawingGas::WritePipeLabel(int, double length, const AcDbObjectId& pipe)
{
    if (!LabelRecords::IsPipeLength(length)) return FALSE;
    RESBUFCLASS record;
    AddHead(record);
    record.Add(1005, LabelRecords::HandleText(AcDbObjectId::kNull));
    record.Add(1040, length);
    record.Add(1000, CString());
    return LabelRecords::SetOnEntity(pipe, record);
}

void CSgDrawingGas::WriteSectionLabel(SG::tSection& section)
{
    const bool hasMaterial = section.UseDefaultMat == 0 && section.MatInd >= 0;
    if (section.AddBend90Count <= 0 && section.Dim[0] <= 0 && !hasMaterial) return;
    const SG::tObjectIdList& entities = section.RunTime.Curves;
    for (INT_PTR i = 0; i < entities.GetSize(); ++i) {
        RESBUFCLASS fitting;
        LabelRecords::AddHead(fitting, u"TVK_GAS_TS", 3);
        fitting.Add(1071, section.Dim[0]);
        fitting.Add(1071, section.AddBend90Count);
        fitting.Add(1071, 0);
        fitting.Add(1071, section.UseDefaultMat ? -1 : section.MatInd);
        LabelRecords::SetOnEntity(FromRecordId(entities[i]), fitting);
    }
}

BOOL CSgDrawingGas::WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label)
{
    AcDbEntity* symbol = nullptr;
    if (acdbOpenObject(symbol, symbolEntity, AcDb::kForWrite) != Acad::eOk) return FALSE;
    RESBUFCLASS record(symbol->xData(kPipeApp));
    const CString handle = LabelRecords::HandleText(label);
    if (record.IsEmpty()) {
        AddHead(record);
        record.Add(1005, handle);
        record.Add(1000, CString());
    } else {
        record.Rewind();
        record.Step(); // the application name
        if (resbuf* first = record.testedStep(1071)) {
            if (first->resval.rlong <= 4) record.Set(1005, handle);
            else LinkNewerLayout(record, handle);
        }
    }
    const BOOL done = LabelRecords::SetOnOpenEntity(symbol, record);
    symbol->close();
    return done;
}
