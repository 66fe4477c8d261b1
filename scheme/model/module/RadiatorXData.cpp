/*
 * Moves the radiator record between a block's extended data and memory. Reading picks the layout
 * by the size of the binary data and goes through a local buffer, so the caller's record changes
 * only after a successful read. Writing makes sure both application names are registered, opens
 * the block, saves the upgrade block from the old data, then builds one chain with a section for
 * each application and sets it in a single call.
 */
#include "scheme/model/module/RadiatorXData.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/cadkit/DbHelpers.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/RadiatorCatalogNames.h"
#include "scheme/model/module/RadiatorOldRecords.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/XDataBinary.h"

#include <cstring>

namespace {

const CString kApplication("TORVEK");

} // namespace

int ReadRadiatorXDataRecord(const resbuf* xdata, SG::tRadiatorData& data)
{
    const int size = GetXDataBinarySize(xdata, kApplication);
    switch (size) {
    case RadiatorRecordSize:
    // Both sizes ask for 1106 bytes only, so an upgrade block never reaches the caller.
    case RadiatorUpgradedRecordSize: {
        SG::tRadiatorData read;
        if (!ReadXDataBinary(xdata, RadiatorRecordSize, &read, kApplication, false)) return 0;
        // A drawing may come from anywhere: texts must end inside their fields.
        RadiatorRecord::TerminateTexts(read);
        std::memcpy(&data, &read, sizeof data);
        return 1;
    }
    // 746 is 226 + 520 and 450 is 226 + 224; only the 226 bytes of the old record are asked for.
    case 226:
    case 746:
    case 450: {
        unsigned char bytes[RadiatorOldRecords::Version2Size];
        if (!ReadXDataBinary(xdata, sizeof bytes, bytes, kApplication, false)) return 0;
        RadiatorOldRecords::ConvertVersion2(bytes, data);
        return 1;
    }
    // The same additions behind the shorter form: 143 + 520 = 663 and 143 + 224 = 367.
    case 143:
    case 663:
    case 367: {
        unsigned char bytes[RadiatorOldRecords::Version1Size];
        if (!ReadXDataBinary(xdata, sizeof bytes, bytes, kApplication, false)) return 0;
        RadiatorOldRecords::ConvertVersion1(bytes, data);
        return 1;
    }
    default: return 0;
    }
}

int WriteRadiatorXData(AcDbObjectId blockRef, const SG::tRadiatorData& data, const CString& connectionSystemText,
                       AcDbObjectId linked)
{
    // A drawing whose parts-list name changed since it was set up may lack
    // the application; extended data need it registered.
    for (const CString& app : {kApplication, RadiatorCatalogNames::PartsListName()}) {
        // A found entry comes back as a chain that has to be released here.
        if (resbuf* found = DbTblSearch(CString("APPID"), app)) acutRelRb(found);
        else DbRegApp(app);
    }
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, blockRef, AcDb::kForWrite) != Acad::eOk) return 0;

    unsigned char record[RadiatorUpgradedRecordSize] = {};
    // The struct is stored byte for byte, so its memory layout is the file format: moving or
    // resizing a field makes existing drawings unreadable.
    std::memcpy(record, &data, RadiatorRecordSize);
    int size = RadiatorRecordSize;
    if (resbuf* old = ref->xData(kApplication.GetString())) {
        // Keep what an upgrade added behind the record.
        unsigned char kept[RadiatorUpgradedRecordSize];
        // Only a record of exactly 2114 bytes has a block to keep, 2114 - 1106 = 1008 bytes. With
        // other old data the size stays 1106, and an older form is replaced by the current one.
        if (GetXDataBinarySize(old, kApplication) == RadiatorUpgradedRecordSize &&
            ReadXDataBinary(old, RadiatorUpgradedRecordSize, kept, kApplication, true)) {
            std::memcpy(record + RadiatorRecordSize, kept + RadiatorRecordSize,
                        RadiatorUpgradedRecordSize - RadiatorRecordSize);
            size = RadiatorUpgradedRecordSize;
        }
        acutRelRb(old);
    }

    // At most three characters are kept, in capitals: "Example" gives "EXA", and a shorter name
    // stays whole.
    const CString brand = RadiatorRecord::Get(data, RadiatorRecord::Manufacturer).Left(3).MakeUpper();
    const CString heater = TranslateModuleText(CString("Heizkörper"));
    // 1001 opens an application's section, 1002 holds the braces, 1000 a text, 1005 a handle and
    // 1070 a short integer. Of the two closing zeros the first is the value for 1070 and the
    // second ends the argument list.
    resbuf* chain = acutBuildList(1001, kApplication.GetString(), 1002, u"{", 1000, heater.GetString(), 1000,
                                  u"Standard Bauteile", 1000, brand.GetString(), 1002, u"}", 1005,
                                  ToHandle(linked).GetString(), 1070, 0, 0);
    resbuf* last = chain;
    while (last && last->rbnext) last = last->rbnext;
    last = AppendXDataBinary(last, size, record);
    // The second section hangs on the same chain, so one setXData call stores both and one release
    // frees both.
    if (last) {
        last->rbnext = acutBuildList(1001, RadiatorCatalogNames::PartsListName().GetString(), 1000,
                                     connectionSystemText.GetString(), 0);
    }
    const Acad::ErrorStatus es = chain ? ref->setXData(chain) : Acad::eInvalidInput;
    // The chain still belongs to this function after setXData, whether that succeeded or not.
    acutRelRb(chain);
    ref->close();
    return es == Acad::eOk ? 1 : 0;
}
