#include "scheme/model/module/RadiatorXData.h"

#include "scheme/model/module/RadiatorOldRecords.h"
#include "scheme/model/module/RadiatorRecord.h"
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
    case RadiatorUpgradedRecordSize: {
        SG::tRadiatorData read;
        if (!ReadXDataBinary(xdata, RadiatorRecordSize, &read, kApplication, false)) return 0;
        // A drawing may come from anywhere: texts must end inside their fields.
        RadiatorRecord::TerminateTexts(read);
        std::memcpy(&data, &read, sizeof data);
        return 1;
    }
    case 226:
    case 746:
    case 450: {
        unsigned char bytes[RadiatorOldRecords::Version2Size];
        if (!ReadXDataBinary(xdata, sizeof bytes, bytes, kApplication, false)) return 0;
        RadiatorOldRecords::ConvertVersion2(bytes, data);
        return 1;
    }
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
