// The module service object's operations on the extended data of drawn
// entities: the upgrade of a radiator record and the extended-data text of
// a symbol.
#include "scheme/model/module/CJozUiModule.h"

#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/XData.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/RadiatorXData.h"
#include "scheme/model/module/StringHelpers.h"
#include "scheme/model/module/SymbolXDataText.h"
#include "scheme/model/WideTextField.h"
#include "scheme/model/module/XDataBinary.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kBlockSize = 492;
// Three texts of at most 10, 101 and 132 characters and their zeros.
constexpr tWideField kBlockTexts[] = {{0, 11}, {22, 102}, {226, 133}};

// Field `n` of the split text; missing fields are empty.
CString Field(const CStringArray& parts, int n) { return n < parts.GetSize() ? parts[n] : CString(); }

// A flag field: TRUE when missing; FALSE for "0" or "FALSE" (any case).
bool Flag(const CStringArray& parts, int n)
{
    if (n >= parts.GetSize()) return true;
    const CString& value = parts[n];
    return value.CompareNoCase(CString("FALSE")) != 0 && CLeaf(CString(), value).GetIntValueLoose(1) != 0;
}

void FillBlock(unsigned char* block, const CStringArray& parts)
{
    for (int i = 0; i < 3; ++i) SetWideText(block, kBlockTexts[i], Field(parts, i), kBlockTexts[i].Chars - 1);
}

} // namespace

BOOL CJozUiModule::UpgradeRadiatorXData(AcDbObjectId id, const CString& text1, const CString& text2)
{
    unsigned char blockA[kBlockSize] = {};
    unsigned char blockB[kBlockSize] = {};
    std::int32_t flags = 0;
    CStringArray parts;
    SplitString(text1, CString(":"), parts);
    if (!Flag(parts, 3)) {
        FillBlock(blockA, parts);
        flags |= 1;
    }
    SplitString(text2, CString(":"), parts);
    if (Flag(parts, 4) && !Flag(parts, 3)) {
        FillBlock(blockB, parts);
        flags |= 6;
    }
    if (flags == 0) return FALSE;

    AcDbObject* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const CString app("TORVEK");
    unsigned char record[RadiatorUpgradedRecordSize] = {};
    resbuf* xdata = entity->xData(app.GetString());
    BOOL done = FALSE;
    if (GetXDataBinarySize(xdata, app) >= RadiatorRecordSize &&
        ReadXDataBinary(xdata, RadiatorRecordSize, record, app, false)) {
        unsigned char* p = record + RadiatorRecordSize;
        std::memcpy(p, blockA, kBlockSize);
        std::memcpy(p + kBlockSize, blockB, kBlockSize);
        const double factor = 2.5;
        const std::int32_t two = 2;
        std::memcpy(record + 2090, &factor, sizeof factor);
        std::memcpy(record + 2106, &two, sizeof two);
        std::memcpy(record + 2110, &flags, sizeof flags);
        done = WriteXDataBinary(xdata, RadiatorUpgradedRecordSize, record) == RTNORM &&
               entity->setXData(xdata) == Acad::eOk;
    }
    acutRelRb(xdata);
    entity->close();
    return done;
}

BOOL CJozUiModule::UpdateSymbolXData(CSgFiler* filer, SG::tSymbol* symbol, CWnd* parent)
{
    if (!filer || !symbol) return FALSE;
    CJozRnModuleExports* net = GetJozModule(filer->NetType);
    if (!net) return FALSE;
    const AcDbObjectId entity = FromRecordId(symbol->RunTime.DrawnId);
    if (!net->UpdateEntityData(ToHandle(entity), parent)) return FALSE;
    std::unique_ptr<CNode> tree(XData::SaveToNode(entity));
    // The text is made for the old-group replacement and to know that the
    // tree can be written; the symbol keeps the tree.
    CString text;
    if (!tree || !MakeSymbolXDataText(*tree, text)) return FALSE;
    if (symbol->xData && *symbol->xData == *tree) return FALSE;
    symbol->xData = std::move(tree);
    return TRUE;
}
