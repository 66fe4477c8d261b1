// The heating label records: "TVK_HZ_BT" on pipes, the connection,
// material and fitting records of sections. The heating names are not
// among the names the module registers in every drawing, so each writer
// registers its name first; symbols and labels are linked through the
// heating net object instead of a record.
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/LabelRecordWriter.h"

#include "scheme/cadtools/EntityLinks.h"
#include "scheme/model/SgSection.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/RESBUFCLASS.h"

BOOL CSgDrawingHeating::WritePipeLabel(int, double length, const AcDbObjectId& pipe)
{
    if (!LabelRecords::IsPipeLength(length)) return FALSE;
    LabelRecords::EnsureApplication(u"TVK_HZ_BT");
    const CString empty = LabelRecords::HandleText(AcDbObjectId::kNull);
    RESBUFCLASS record;
    LabelRecords::AddHead(record, u"TVK_HZ_BT", 1);
    record.Add(1005, empty);
    record.Add(1005, empty);
    record.Add(1000, CString());
    record.Add(1040, length);
    record.Add(1040, 0.0);
    record.Add(1070, 0);
    record.Add(1070, 0);
    record.Add(1070, LabelRecords::PipeRecordMark(length));
    return LabelRecords::SetOnEntity(pipe, record);
}

void CSgDrawingHeating::WriteSectionLabel(SG::tSection& section)
{
    const bool hasConnection = section.Dim[0] > 0;
    const bool hasMaterial = section.UseDefaultMat == 0 && section.MatInd >= 0;
    const bool hasBends = section.AddBend90Count > 0;
    if (hasConnection) LabelRecords::EnsureApplication(u"TVK_HZ_ANS");
    if (hasMaterial) LabelRecords::EnsureApplication(u"TVK_HZ_MAT");
    if (hasBends) LabelRecords::EnsureApplication(u"TVK_HZ_TS");
    const SG::tObjectIdList& entities = section.RunTime.Curves;
    for (INT_PTR i = 0; i < entities.GetSize(); ++i) {
        RESBUFCLASS connection, material, fitting;
        if (hasConnection) {
            connection.Add(1001, u"TVK_HZ_ANS");
            connection.Add(1071, 1);
            LabelRecords::Add16(connection, section.Dim[0]);
            connection.Add(1070, 1);
        }
        if (hasMaterial) {
            LabelRecords::AddMaterialRecord(material, u"TVK_HZ_MAT", section.MatInd);
        }
        if (i == 0 && hasBends) {
            fitting.Add(1001, u"TVK_HZ_TS");
            fitting.Add(1071, 1);
            fitting.Add(1040, 0.0);
            fitting.Add(1040, 0.0);
            fitting.Add(1040, LabelRecords::TaggedBendValue(section.AddBend90Count));
        }
        RESBUFCLASS* records[] = {&connection, &material, &fitting};
        LabelRecords::SetAllOnEntity(FromRecordId(entities[i]), records, 3);
    }
}

BOOL CSgDrawingHeating::WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label)
{
    AcDbEntity* symbol = nullptr;
    if (acdbOpenObject(symbol, symbolEntity, AcDb::kForWrite) != Acad::eOk) return FALSE;
    // The net object resolves both handles itself.
    symbol->close();
    return LinkEntities(symbolEntity, label);
}
