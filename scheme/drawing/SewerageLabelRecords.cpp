// The waste-water label records: "TVK_AW_BT" on pipes and symbols, the
// connection, material and fitting records of sections.
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/LabelRecordWriter.h"

#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSection.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/RESBUFCLASS.h"

namespace {
const char16_t* const kPipeApp = u"TVK_AW_BT";
} // namespace

// A length that IsPipeLength refuses returns FALSE before the pipe is touched. The record starts
// with a null label handle and an empty text, and the first parameter is unused.
BOOL CSgDrawingSewerage::WritePipeLabel(int, double length, const AcDbObjectId& pipe)
{
    if (!LabelRecords::IsPipeLength(length)) return FALSE;
    RESBUFCLASS record;
    LabelRecords::AddHead(record, kPipeApp, 1);
    record.Add(1005, LabelRecords::HandleText(AcDbObjectId::kNull));
    record.Add(1000, CString());
    record.Add(1040, length);
    record.Add(1070, LabelRecords::PipeRecordMark(length));
    return LabelRecords::SetOnEntity(pipe, record);
}

// Builds fresh records for each curve of the section. The connection and material records go on
// every curve when their values are set; the fitting record goes on the first one only.
void CSgDrawingSewerage::WriteSectionLabel(SG::tSection& section)
{
    const int k = SG::MediumToDimIndex(section.RunTime.Medium);
    const SG::tObjectIdList& entities = section.RunTime.Curves;
    for (INT_PTR i = 0; i < entities.GetSize(); ++i) {
        RESBUFCLASS connection, material, fitting;
        // The index is negative for a medium without a dimension, so it must be tested before it
        // is used on the array.
        if (k >= 0 && section.Dim[k] > 0) {
            connection.Add(1001, u"TVK_AW_ANS");
            connection.Add(1071, 1);
            LabelRecords::Add16(connection, section.Dim[k]);
            connection.Add(1070, 1);
        }
        // Index 0 is a valid material; the record is left out only for a negative index or when
        // the default material applies.
        if (section.UseDefaultMat == 0 && section.MatInd >= 0) {
            LabelRecords::AddMaterialRecord(material, u"TVK_AW_MAT", section.MatInd);
        }
        // The counts belong to the whole section, so a section of five curves carries them once
        // and not five times.
        if (i == 0 && (section.AddBend90Count > 0 || section.Sewerage[0] > 0)) {
            fitting.Add(1001, u"TVK_AW_TS");
            fitting.Add(1071, 1);
            for (int n = 0; n < 3; ++n) fitting.Add(1040, 0.0);
            fitting.Add(1071, 0);
            fitting.Add(1070, 1);
            fitting.Add(1040, 0.0);
            fitting.Add(1040, 0.0);
            // The zeros hold places: the bend count follows four of them, and five more separate
            // Sewerage[1] from the next value. Adding or dropping one would shift all groups
            // behind it.
            for (int n = 0; n < 4; ++n) fitting.Add(1070, 0);
            LabelRecords::Add16(fitting, section.AddBend90Count);
            LabelRecords::Add16(fitting, section.Sewerage[1]);
            for (int n = 0; n < 5; ++n) fitting.Add(1070, 0);
            fitting.Add(1071, 0);
            fitting.Add(1071, section.Sewerage[2]);
            fitting.Add(1071, 0);
            LabelRecords::Add16(fitting, section.Sewerage[3]);
        }
        // All three go to the writer together, including those that stayed empty for this curve.
        RESBUFCLASS* records[] = {&connection, &material, &fitting};
        LabelRecords::SetAllOnEntity(FromRecordId(entities[i]), records, 3);
    }
}

// Links a symbol to its label. The symbol stays open for write while its record is read, changed
// and stored, and is closed before the result is returned.
BOOL CSgDrawingSewerage::WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label)
{
    AcDbEntity* symbol = nullptr;
    if (acdbOpenObject(symbol, symbolEntity, AcDb::kForWrite) != Acad::eOk) return FALSE;
    RESBUFCLASS record(symbol->xData(kPipeApp));
    const CString handle = LabelRecords::HandleText(label);
    if (record.IsEmpty()) {
        LabelRecords::AddHead(record, kPipeApp, 1);
        record.Add(1005, handle);
    } else {
        // An existing record keeps its other groups and only gets the new handle.
        record.Set(1005, handle);
    }
    const BOOL done = LabelRecords::SetOnOpenEntity(symbol, record);
    symbol->close();
    return done;
}
