#pragma once
// The floor-heating manifold record: 224 bytes, little-endian. The 8-bit
// texts are in the code page of the user-interface language (Windows-1252
// for the languages the program ships).

#include "platform/mfc/CString.h"
#include "platform/netobjects/NetObjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace SG {

struct tFHManifoldData {
    double HeatOutput;          // W
    double MassFlow;            // kg/h
    double Value16;
    double PressureLoss;        // Pa
    double Value32;
    std::int32_t Valid;         // 1 for a filled record
    char Text44[33];
    char Number[20];            // decimal text of the manifold number
    char Name[80];              // at most 79 bytes and a zero
    char Reserved177[7];
    double Value184;
    double Value192;
    double WaterContent;        // l
    std::int32_t CircuitCount;
    std::int32_t Value212;
    std::int32_t ConnectionCount; // twice the circuits
    std::int32_t Reserved220;
};

static_assert(sizeof(tFHManifoldData) == 224);
// The heating net object keeps the record as bytes of this size.
static_assert(sizeof(tFHManifoldData) == NetObjectRecords::kFHManifoldDataSize);
static_assert(offsetof(tFHManifoldData, Valid) == 40);
static_assert(offsetof(tFHManifoldData, Text44) == 44);
static_assert(offsetof(tFHManifoldData, Number) == 77);
static_assert(offsetof(tFHManifoldData, Name) == 97);
static_assert(offsetof(tFHManifoldData, Value184) == 184);
static_assert(offsetof(tFHManifoldData, WaterContent) == 200);
static_assert(offsetof(tFHManifoldData, CircuitCount) == 208);
static_assert(offsetof(tFHManifoldData, ConnectionCount) == 216);
static_assert(std::is_trivially_copyable_v<tFHManifoldData>);

// The name field as text; empty for an empty field.
CString GetManifoldDataName(const tFHManifoldData& data);
// Clears the name field and stores the text, cut to 79 bytes.
void SetManifoldDataName(tFHManifoldData& data, const CString& name);

// An 8-bit text field of a fixed record and back: the field ends at its first
// zero; writing clears the field and keeps one byte for the zero. Characters
// outside the code page become '?'.
CString EightBitFieldToText(const char* field, int size);
void TextToEightBitField(const CString& text, char* field, int size);

} // namespace SG
