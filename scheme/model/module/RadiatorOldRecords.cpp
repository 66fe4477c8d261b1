/*
 * Rebuilds a current radiator record from the bytes of the two older layouts. Each layout is a
 * pair of offset tables, one for texts and one for 32-bit numbers, which Convert walks; the
 * doubles are copied one by one afterwards. Nothing here checks a length, so the caller must hand
 * in at least Version2Size or Version1Size bytes.
 */
#include "scheme/model/module/RadiatorOldRecords.h"

#include "scheme/model/SgFHManifoldData.h"
#include "scheme/model/RadiatorRecord.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace RadiatorOldRecords {
namespace {

struct tOldText {
    int Offset;
    int Size;
    tWideField Target;
};

struct tOldInt {
    int Offset;
    std::size_t Target; // offset in the new record
};

void CopyText(const unsigned char* bytes, const tOldText& f, SG::tRadiatorData& data)
{
    const CString text = SG::EightBitFieldToText(reinterpret_cast<const char*>(bytes + f.Offset), f.Size);
    // The limit is one less than the field's characters, which leaves room for the ending zero.
    RadiatorRecord::Set(data, f.Target, text, f.Target.Chars - 1);
}

// Numbers are little-endian, as the record is on every platform it was written on.
void CopyBytes(const unsigned char* bytes, int offset, SG::tRadiatorData& data, std::size_t target, std::size_t n)
{
    // Old offsets such as 51 or 55 are not aligned for an int, so the bytes are copied instead of
    // being read through a cast pointer.
    std::memcpy(reinterpret_cast<unsigned char*>(&data) + target, bytes + offset, n);
}

void Convert(const unsigned char* bytes, SG::tRadiatorData& data, const tOldText* texts, int textCount,
             const tOldInt* ints, int intCount)
{
    for (int i = 0; i < textCount; ++i) CopyText(bytes, texts[i], data);
    // Four bytes are written for each entry, so a target field must be 32 bits wide.
    for (int i = 0; i < intCount; ++i) CopyBytes(bytes, ints[i].Offset, data, ints[i].Target, sizeof(std::int32_t));
}

namespace F = RadiatorRecord;
using R = SG::tRadiatorData;

// The old record has no padding: RoomNr takes bytes 0 to 9, RoomName 10 to 50, RoomTemp starts at
// 51, and Reserved ends at 219 + 7 = 226.
constexpr tOldText kTexts2[] = {
    {0, 10, F::RoomNr},       {10, 41, F::RoomName}, {59, 41, F::Manufacturer}, {100, 41, F::Type},
    {141, 41, F::Model},      {214, 5, F::ConnectionCode}, {219, 7, F::Reserved},
};
constexpr tOldInt kInts2[] = {
    {51, offsetof(R, RoomTemp)}, {55, offsetof(R, HeatOutput)}, {182, offsetof(R, Height)},
    {186, offsetof(R, Depth)},   {190, offsetof(R, Length)},    {194, offsetof(R, SectionCount)},
};

constexpr tOldText kTexts1[] = {
    {0, 7, F::RoomNr},   {7, 21, F::RoomName},          {36, 25, F::Manufacturer}, {61, 21, F::Type},
    {82, 21, F::Model},  {131, 5, F::ConnectionCode},   {136, 7, F::Reserved},
};
// SectionCount ends at byte 119 and MassFlow starts at 123; the four bytes between are not carried
// over.
constexpr tOldInt kInts1[] = {
    {28, offsetof(R, RoomTemp)}, {32, offsetof(R, HeatOutput)}, {103, offsetof(R, Height)},
    {107, offsetof(R, Depth)},   {111, offsetof(R, Length)},    {115, offsetof(R, SectionCount)},
};

} // namespace

void ConvertVersion2(const unsigned char* bytes, SG::tRadiatorData& data)
{
    Convert(bytes, data, kTexts2, static_cast<int>(std::size(kTexts2)), kInts2, static_cast<int>(std::size(kInts2)));
    CopyBytes(bytes, 198, data, offsetof(R, MassFlow), sizeof(double));
    CopyBytes(bytes, 206, data, offsetof(R, WaterContent), sizeof(double));
}

void ConvertVersion1(const unsigned char* bytes, SG::tRadiatorData& data)
{
    Convert(bytes, data, kTexts1, static_cast<int>(std::size(kTexts1)), kInts1, static_cast<int>(std::size(kInts1)));
    CopyBytes(bytes, 123, data, offsetof(R, MassFlow), sizeof(double));
    data.WaterContent = 0.0;
}

} // namespace RadiatorOldRecords
