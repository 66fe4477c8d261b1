// The drinking-water label records: "TVK_TW_BT" on pipes and symbols, the
// connection, material and fitting records of sections.
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/LabelRecordWriter.h"

#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSection.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

namespace {
const char16_t* const kPipeApp = u"TVK_TW_BT";
} // namespace

// A length that IsPipeLength rejects writes nothing and returns FALSE. The values are read back by
// position, so the order of the Add calls is part of the record's format.
BOOL CSgDrawingSanitary::WritePipeLabel(int, double length, const AcDbObjectId& pipe)
{
    if (!LabelRecords::IsPipeLength(length)) return FALSE;
    RESBUFCLASS record;
    LabelRecords::AddHead(record, kPipeApp, 1);
    // Group code 1005 carries a handle. A pipe's record holds the null handle in the place where
    // WriteComponentLabel puts the label's handle.
    record.Add(1005, LabelRecords::HandleText(AcDbObjectId::kNull));
    record.Add(1040, length);
    record.Add(1040, -100.0);
    record.Add(1071, LabelRecords::PipeRecordMark(length));
    return LabelRecords::SetOnEntity(pipe, record);
}

// Builds three new records for each curve of the section, so nothing carries over from one curve
// to the next. A record whose condition fails stays empty.
void CSgDrawingSanitary::WriteSectionLabel(SG::tSection& section)
{
    const int k = SG::MediumToDimIndex(section.RunTime.Medium);
    const SG::tObjectIdList& entities = section.RunTime.Curves;
    for (INT_PTR i = 0; i < entities.GetSize(); ++i) {
        RESBUFCLASS connection, material, fitting;
        // The index is tested first, because a negative one would read outside the Dim array.
        if (k >= 0 && section.Dim[k] > 0) {
            LabelRecords::AddHead(connection, u"TVK_TW_ANS", 1);
            connection.Add(1071, section.Dim[k]);
            connection.Add(1070, 1);
        }
        // The material is recorded only where the section departs from the default and has a valid
        // index.
        if (section.UseDefaultMat == 0 && section.MatInd >= 0) {
            LabelRecords::AddHead(material, u"TVK_TW_MAT", 2);
            material.Add(1071, -1);
            material.Add(1071, section.MatInd);
        }
        // The extra bends go on the first curve only: a section of three curves with 2 added bends
        // records 2, not 6.
        if (i == 0 && section.AddBend90Count > 0) {
            LabelRecords::AddHead(fitting, u"TVK_TW_TS", 1);
            fitting.Add(1071, 0);
            fitting.Add(1071, section.AddBend90Count);
            for (double v : {0.0, 0.0, 100.0, 0.0}) fitting.Add(1040, v);
            for (int n = 0; n < 4; ++n) fitting.Add(1071, 0);
            fitting.Add(1070, 0);
            fitting.Add(1071, 0);
        }
        RESBUFCLASS* records[] = {&connection, &material, &fitting};
        LabelRecords::SetAllOnEntity(FromRecordId(entities[i]), records, 3);
    }
}

// A symbol without this record gets a new one that holds the label's handle. If it has one
// already, the net links the two handles, and the record is not rebuilt here.
BOOL CSgDrawingSanitary::WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label)
{
    AcDbEntity* symbol = nullptr;
    if (acdbOpenObject(symbol, symbolEntity, AcDb::kForWrite) != Acad::eOk) return FALSE;
    RESBUFCLASS existing(symbol->xData(kPipeApp));
    BOOL done = FALSE;
    if (existing.IsEmpty()) {
        RESBUFCLASS record;
        LabelRecords::AddHead(record, kPipeApp, 1);
        record.Add(1005, LabelRecords::HandleText(label));
        done = LabelRecords::SetOnOpenEntity(symbol, record);
        symbol->close();
        return done;
    }
    auto* net = dynamic_cast<CJozNetDrinkwater*>(CJozUiModule::GetImplPtr()->GetJozModule(0));
    if (!net) {
        // No net object to link through: the record stays as it is.
        done = LabelRecords::SetOnOpenEntity(symbol, existing);
        symbol->close();
        return done;
    }
    // The symbol is closed before the net gets its handle, because ObjectARX refuses to open an
    // object again while it is open for write.
    symbol->close();
    return net->LinkHandles(ToHandle(symbolEntity), ToHandle(label));
}
