#pragma once
// The radiator record: 1106 bytes, packed, little-endian; texts are UTF-16 and
// end with a zero inside their field. The same bytes are the property block of
// a radiator symbol and the byte part of the radiator's extended data.

#include "platform/netobjects/NetObjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace SG {

struct __attribute__((packed)) tRadiatorData {
    char16_t RoomNr[16];
    char16_t RoomName[64];
    std::int32_t RoomTemp;      // °C
    std::int32_t HeatOutput;    // W
    char16_t Manufacturer[64];
    char16_t Type[64];
    char16_t Model[64];
    std::int32_t Height;        // mm
    std::int32_t Depth;         // mm
    std::int32_t Length;        // mm
    std::int32_t SectionCount;
    double MassFlow;            // kg/h
    double WaterContent;        // l
    char16_t ConnectionCode[5];
    char16_t Reserved[16];      // carried unchanged
    char16_t ApartmentNr[16];
    char16_t ApartmentName[64];
    char16_t StoreyNr[16];
    char16_t StoreyName[64];
    char16_t BuildingNr[16];
    char16_t BuildingName[64];
};

static_assert(sizeof(tRadiatorData) == 1106);
// The heating net object keeps the record as bytes of this size.
static_assert(sizeof(tRadiatorData) == NetObjectRecords::kRadiatorDataSize);
static_assert(offsetof(tRadiatorData, RoomTemp) == 160);
static_assert(offsetof(tRadiatorData, Manufacturer) == 168);
static_assert(offsetof(tRadiatorData, Height) == 552);
static_assert(offsetof(tRadiatorData, MassFlow) == 568);
static_assert(offsetof(tRadiatorData, ConnectionCode) == 584);
static_assert(offsetof(tRadiatorData, Reserved) == 594);
static_assert(offsetof(tRadiatorData, ApartmentNr) == 626);
static_assert(offsetof(tRadiatorData, BuildingName) == 978);
static_assert(std::is_trivially_copyable_v<tRadiatorData>);

} // namespace SG
