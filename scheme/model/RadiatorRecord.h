#pragma once
// The text fields of the radiator record and the rules that every writer of
// the record keeps: texts end inside their field, and the connection code
// has its three letters.

#include "scheme/model/SgRadiatorData.h"
#include "scheme/model/WideTextField.h"

namespace RadiatorRecord {

#define RADIATOR_TEXT_FIELD(member) \
    tWideField { offsetof(SG::tRadiatorData, member), static_cast<int>(sizeof(SG::tRadiatorData::member) / 2) }

inline constexpr tWideField RoomNr = RADIATOR_TEXT_FIELD(RoomNr);
inline constexpr tWideField RoomName = RADIATOR_TEXT_FIELD(RoomName);
inline constexpr tWideField Manufacturer = RADIATOR_TEXT_FIELD(Manufacturer);
inline constexpr tWideField Type = RADIATOR_TEXT_FIELD(Type);
inline constexpr tWideField Model = RADIATOR_TEXT_FIELD(Model);
inline constexpr tWideField ConnectionCode = RADIATOR_TEXT_FIELD(ConnectionCode);
inline constexpr tWideField Reserved = RADIATOR_TEXT_FIELD(Reserved);
inline constexpr tWideField ApartmentNr = RADIATOR_TEXT_FIELD(ApartmentNr);
inline constexpr tWideField ApartmentName = RADIATOR_TEXT_FIELD(ApartmentName);
inline constexpr tWideField StoreyNr = RADIATOR_TEXT_FIELD(StoreyNr);
inline constexpr tWideField StoreyName = RADIATOR_TEXT_FIELD(StoreyName);
inline constexpr tWideField BuildingNr = RADIATOR_TEXT_FIELD(BuildingNr);
inline constexpr tWideField BuildingName = RADIATOR_TEXT_FIELD(BuildingName);

#undef RADIATOR_TEXT_FIELD

inline constexpr tWideField AllTexts[] = {RoomNr,       RoomName,      Manufacturer, Type,      Model,
                                          ConnectionCode, Reserved,    ApartmentNr,  ApartmentName,
                                          StoreyNr,     StoreyName,    BuildingNr,   BuildingName};

inline CString Get(const SG::tRadiatorData& data, tWideField field) { return GetWideText(&data, field); }
// Stores the text cut to `maxChars` (and to the field).
inline void Set(SG::tRadiatorData& data, tWideField field, const CString& text, int maxChars)
{
    SetWideText(&data, field, text, maxChars);
}
// Ends every text field with a zero inside it; answers how many lacked one.
int TerminateTexts(SG::tRadiatorData& data);

// Supply letter, return letter and "U" (below) or "O" (above): a code of two
// letters gets "U" appended, a shorter one becomes "ABU"; a longer one stays.
CString CompleteConnectionCode(const CString& code);

} // namespace RadiatorRecord
