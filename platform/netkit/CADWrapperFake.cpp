/*
 * Answers every CAD interface call with a fixed result, without a drawing behind it. The bodies
 * read no argument, write no output parameter and keep no state, so the calls may come in any
 * order and nothing set through one can be read back through another. The usual answers are false,
 * 0, empty text or null, which tell the caller that nothing was found or done; the drawing unit
 * and the block insertions answer differently. Because outputs stay as they were passed in,
 * callers must initialise them and go by the return value.
 */
#include "platform/netkit/CADWrapperFake.h"

int CADWrapperFake::ReservedOne()
{
    return 0;
}

bool CADWrapperFake::RegisterApplication(const ACHAR*)
{
    return false;
}

// The function pointer is dropped without being called or kept, so whatever the caller does inside
// it does not happen.
void CADWrapperFake::ReportWorkingDatabase(void (*)(const ACHAR*))
{
}

bool CADWrapperFake::ReservedFalse1()
{
    return false;
}

int CADWrapperFake::ReservedZero1()
{
    return 0;
}

int CADWrapperFake::ReservedZero2()
{
    return 0;
}

bool CADWrapperFake::ReservedFalse2()
{
    return false;
}

// The result list is not cleared: entries left from an earlier call are still in it after the
// false, so only the return value tells that nothing was read.
bool CADWrapperFake::GetXData(const CString&, ResultBufferList&, const ACHAR*)
{
    return false;
}

bool CADWrapperFake::SetXData(const CString&, const ResultBufferList&)
{
    return false;
}

bool CADWrapperFake::GetObjectRecord(const CString&, const CString&, ResultBufferList&, int&)
{
    return false;
}

// The untyped pointer is never dereferenced, so null or a buffer for any value type passes through
// here unchanged.
bool CADWrapperFake::GetComponentValue(const CString&, int, void*)
{
    return false;
}

bool CADWrapperFake::SetComponentValue(const CString&, int, void*)
{
    return false;
}

// Rejects every text, including the "0" that InsertBlock, InsertReducer and InsertBlockOnPlane
// return.
bool CADWrapperFake::IsValidHandle(const CString&)
{
    return false;
}

bool CADWrapperFake::ReservedTrue1()
{
    return false;
}

bool CADWrapperFake::ReservedTrue2()
{
    return false;
}

bool CADWrapperFake::EraseEntity(const CString&)
{
    return false;
}

// False comes back with the string array untouched. A caller that reuses one array for several
// selections would still see the previous contents if it skipped the check.
bool CADWrapperFake::SelectEntitiesFiltered(const CString&, CStringArray&, const CStringList&, const CStringList&, const CString&)
{
    return false;
}

bool CADWrapperFake::SelectEntitiesOnLayers(const CString&, CStringArray&, const CStringList&, const CString&)
{
    return false;
}

bool CADWrapperFake::SelectEntities(const CString&, CStringArray&, const CString&)
{
    return false;
}

// The result of ReservedOne is discarded, so the answer is false whatever that method returns.
bool CADWrapperFake::ReservedForward()
{
    ReservedOne();
    return false;
}

bool CADWrapperFake::GetModelSpaceEntities(const CStringList&, CStringArray&)
{
    return false;
}

int CADWrapperFake::ReservedMinusOne()
{
    return 0;
}

CString CADWrapperFake::GetLayerName(const CString&)
{
    return CString();
}

CString CADWrapperFake::GetEntityTypeName(const CString&)
{
    return CString();
}

bool CADWrapperFake::GetInsertName(int, const CString&, CString&)
{
    return false;
}

CString CADWrapperFake::GetInsertNameOf(const CString&)
{
    return CString();
}

CString CADWrapperFake::GetInsertNameOfEx(const CString&, int, int)
{
    return CString();
}

// 1.0 is the neutral factor: a length of 250 stays 250 whether it is multiplied or divided by it.
// A 0 as in the neighbouring methods would wipe out products and spoil divisions.
double CADWrapperFake::GetDrawingUnit(bool)
{
    return 1.0;
}

bool CADWrapperFake::GetInsertionPoint(const CString&, tvkBasePoint3d&)
{
    return false;
}

// Neither the point nor the angle is written, so both must hold usable values before the call if
// they are read after it.
bool CADWrapperFake::GetInsertionPointAndRotation(const CString&, tvkBasePoint3d&, double&)
{
    return false;
}

// The count is 0 even when the array passed in already holds points; the returned count and the
// array's size can therefore differ.
int CADWrapperFake::GetVertices(const CString&, CArray<tvkBasePoint3d>&)
{
    return 0;
}

// No connection objects are created and no pointers are added, so the call leaves the caller
// nothing new to release.
bool CADWrapperFake::GetConnections(const CString&, const CString&, int, CArray<tvkNetAnschluss*>&)
{
    return false;
}

bool CADWrapperFake::GetConnectionPoints(const CString&, const CString&, int, CArray<tvkBasePoint3d>&)
{
    return false;
}

bool CADWrapperFake::IsConnectedObject(const CString&)
{
    return false;
}

// The index is the whole answer, with no separate success flag: 0 for a failed lookup looks the
// same as a colour index of 0. GetColorIndex keeps the two apart through its bool.
std::uint16_t CADWrapperFake::GetEffectiveColorIndex(const CString&)
{
    return 0;
}

bool CADWrapperFake::GetColorIndex(const CString&, int&)
{
    return false;
}

bool CADWrapperFake::SetColorIndex(const CString&, const unsigned short*)
{
    return false;
}

bool CADWrapperFake::ReservedFalse3()
{
    return false;
}

int CADWrapperFake::ReservedZero3()
{
    return 0;
}

bool CADWrapperFake::GetDynamicBlockProperty(const CString&, const CString&, double&)
{
    return false;
}

bool CADWrapperFake::SetAttributeText(const CString&, const ACHAR*, const ACHAR*)
{
    return false;
}

bool CADWrapperFake::GetAttributeText(const CString&, const ACHAR*, CString&)
{
    return false;
}

// The variable calls from here to MakeSetVarDouble share one pattern: the result is 0, and the
// reference that would take a value is left alone.
int CADWrapperFake::GetEntityVarString(int, CString, CString&, VarSaveType, const CString&)
{
    return 0;
}

int CADWrapperFake::GetVarString(int, CString, CString&, VarSaveType)
{
    return 0;
}

int CADWrapperFake::GetVarInt(int, CString, int&, VarSaveType)
{
    return 0;
}

int CADWrapperFake::GetVarDouble(int, CString, double&, VarSaveType)
{
    return 0;
}

int CADWrapperFake::SetEntityVarString(int, CString, CString, VarSaveType, const CString&)
{
    return 0;
}

int CADWrapperFake::SetVarString(int, CString, CString, VarSaveType)
{
    return 0;
}

// Nothing is stored, so a later GetVarInt with the same arguments still returns 0 and leaves its
// output at the caller's value.
int CADWrapperFake::SetVarInt(int, CString, int, VarSaveType)
{
    return 0;
}

int CADWrapperFake::SetVarDouble(int, CString, double, VarSaveType)
{
    return 0;
}

int CADWrapperFake::MakeEntityVarString(int, CString, CString, VarSaveType, const CString&)
{
    return 0;
}

int CADWrapperFake::MakeVarString(int, CString, CString, VarSaveType)
{
    return 0;
}

int CADWrapperFake::MakeVarInt(int, CString, int, VarSaveType)
{
    return 0;
}

int CADWrapperFake::MakeVarDouble(int, CString, double, VarSaveType)
{
    return 0;
}

int CADWrapperFake::MakeSetEntityVarString(int, CString, CString, VarSaveType, const CString&)
{
    return 0;
}

int CADWrapperFake::MakeSetVarString(int, CString, CString, VarSaveType)
{
    return 0;
}

int CADWrapperFake::MakeSetVarInt(int, CString, int, VarSaveType)
{
    return 0;
}

int CADWrapperFake::MakeSetVarDouble(int, CString, double, VarSaveType)
{
    return 0;
}

int CADWrapperFake::GetDictionaryKeys(CString, CStringList&)
{
    return 0;
}

bool CADWrapperFake::GetBlockAttributes(const CString&, CArray<tvkAttribute>&)
{
    return false;
}

bool CADWrapperFake::UpdateAttributeData(int, const CString&, const CArray<tvkAttribute>&)
{
    return false;
}

bool CADWrapperFake::GetAttributeDouble(const CString&, const CString&, double&, int)
{
    return false;
}

bool CADWrapperFake::GetAttributeInt(const CString&, const CString&, int&)
{
    return false;
}

bool CADWrapperFake::GetAttributeString(const CString&, const CString&, CString&)
{
    return false;
}

bool CADWrapperFake::GetAttributeBool(const CString&, const CString&, bool&)
{
    return false;
}

int CADWrapperFake::ReservedZero4()
{
    return 0;
}

int CADWrapperFake::ReservedZero5()
{
    return 0;
}

bool CADWrapperFake::WriteAttributes(int, const CString&, const CArray<tvkAttribute>&, bool)
{
    return false;
}

bool CADWrapperFake::ReservedFalse4()
{
    return false;
}

// 0 is returned for an empty array and a filled one alike, so the result says nothing about the
// handles passed.
int CADWrapperFake::HighlightEntities(const CStringArray&, bool)
{
    return 0;
}

int CADWrapperFake::HighlightEntity(const CString&)
{
    return 0;
}

int CADWrapperFake::UnhighlightEntities(const CStringArray&)
{
    return 0;
}

int CADWrapperFake::UnhighlightEntity(const CString&)
{
    return 0;
}

bool CADWrapperFake::HasEntries(int, const CStringArray&)
{
    return false;
}

void CADWrapperFake::EraseReports()
{
}

// The coordinates are not read, so the pointer may be null here, and with no return value the
// caller cannot tell that no drawing was inserted.
void CADWrapperFake::InsertReportDrawing(const double*, const CString&)
{
}

bool CADWrapperFake::DrawLines(const CString&, const CArray<tvkBasePoint3d>&, const CString&, const unsigned short*, const double*)
{
    return false;
}

void CADWrapperFake::ReservedNoOp1()
{
}

void CADWrapperFake::ReservedNoOp2()
{
}

void CADWrapperFake::ReservedNoOp3()
{
}

void CADWrapperFake::ReservedNoOp4()
{
}

bool CADWrapperFake::ReservedFalse5()
{
    return false;
}

void CADWrapperFake::ReservedNoOp5()
{
}

void CADWrapperFake::ReservedNoOp6()
{
}

void CADWrapperFake::ReservedNoOp7()
{
}

void CADWrapperFake::ReservedNoOp8()
{
}

bool CADWrapperFake::ReservedTrue3()
{
    return false;
}

CString CADWrapperFake::ReservedEmptyText1()
{
    return CString();
}

void CADWrapperFake::ReservedTakeText(CString)
{
}

int CADWrapperFake::OpenHelpTopic(int)
{
    return 0;
}

int CADWrapperFake::GetDrawingType()
{
    return 0;
}

int CADWrapperFake::CheckBetaCode(const ACHAR*)
{
    return 0;
}

void CADWrapperFake::ReservedNoOp9()
{
}

CString CADWrapperFake::GetHmVersion()
{
    return CString();
}

CString CADWrapperFake::GetVersionText()
{
    return CString();
}

// There is no return value to check, so an unchanged list is the only sign that no catalogue was
// found. That works only if the caller passes the list in empty.
void CADWrapperFake::GetCatalogues(CList<tvkCatalogEntry>&, const ACHAR*, bool, const ACHAR*)
{
}

void CADWrapperFake::GetNetCatalogues(CList<tvkCatalogEntry>&, int, bool)
{
}

bool CADWrapperFake::ReservedFalse6()
{
    return false;
}

bool CADWrapperFake::ReservedFalse7()
{
    return false;
}

bool CADWrapperFake::ReservedFalse8()
{
    return false;
}

bool CADWrapperFake::ReservedFalse9()
{
    return false;
}

bool CADWrapperFake::ReservedFalse10()
{
    return false;
}

CString CADWrapperFake::GetEntityVariable(int, const CString&, const CString&)
{
    return CString();
}

CString CADWrapperFake::GetManufacturer(const CString&)
{
    return CString();
}

CString CADWrapperFake::GetArticleNumber(const CString&)
{
    return CString();
}

CString CADWrapperFake::GetShortText(const CString&)
{
    return CString();
}

bool CADWrapperFake::GetLayerNames(CStringList&, bool)
{
    return false;
}

int CADWrapperFake::IsLayerManagerActive()
{
    return 0;
}

bool CADWrapperFake::GetNetLayerNames(int, CStringList&, bool)
{
    return false;
}

void CADWrapperFake::ReservedNoOp10()
{
}

// Both the single extents and the array of extents keep their contents, so a box accumulated over
// several calls is not disturbed by this one.
bool CADWrapperFake::GetExtents(const CString&, tvkBaseExtents&, CArray<tvkBaseExtents>&, bool)
{
    return false;
}

// The answer is the text "0" and not an empty text, so a test with IsEmpty alone takes it for a
// result. InsertReducer and InsertBlockOnPlane answer the same way.
CString CADWrapperFake::InsertBlock(int, const CString&, const CString&, const CString&, const tvkBasePlane3d&, int, double)
{
    return CString("0");
}

bool CADWrapperFake::InsertPoint(const double*, const CString&, const unsigned short*, bool)
{
    return false;
}

bool CADWrapperFake::UpdatePipes3D(CPtrArray&)
{
    return false;
}

bool CADWrapperFake::ReservedTrue4()
{
    return false;
}

bool CADWrapperFake::UpdateDucts3D(CPtrArray&)
{
    return false;
}

bool CADWrapperFake::GetStoreyNames(CStringArray&)
{
    return false;
}

bool CADWrapperFake::ReservedFalse11()
{
    return false;
}

CString CADWrapperFake::ReservedEmptyText2()
{
    return CString();
}

CString CADWrapperFake::InsertReducer(const CString&, const int*, const int*, const tvkBasePlane3d&, const unsigned short*, const double*)
{
    return CString("0");
}

bool CADWrapperFake::GetBlockPolylinePoints(const CString&, CArray<tvkBasePoint3d>&, bool, double, double)
{
    return false;
}

CString CADWrapperFake::InsertBlockOnPlane(const CString&, const CString&, const tvkBasePlane3d&, const double*)
{
    return CString("0");
}

CString CADWrapperFake::GetFormatLayerName()
{
    return CString();
}

bool CADWrapperFake::GetBuildingLayerNames(CStringList&, const ACHAR*)
{
    return false;
}

void CADWrapperFake::ReservedNoOp11()
{
}

void CADWrapperFake::ReservedNoOp12()
{
}

int CADWrapperFake::MoveEntity(const CString&, const double*)
{
    return 0;
}

// Unlike the block insertions, this returns an empty text, so a caller can detect the missing
// label with IsEmpty.
CString CADWrapperFake::CreateLabelBlock(bool, const CList<LabelLine>&, bool, CString)
{
    return CString();
}

bool CADWrapperFake::GetTextLayerNames(int, CStringList&, bool)
{
    return false;
}

bool CADWrapperFake::ReservedFalse12()
{
    return false;
}

void CADWrapperFake::ReservedNoOp13()
{
}

bool CADWrapperFake::HasBlock(const CString&)
{
    return false;
}

CString CADWrapperFake::GetTextLayerName(int)
{
    return CString();
}

bool CADWrapperFake::ReservedTrue5()
{
    return false;
}

bool CADWrapperFake::IsDrawingTypeTwo()
{
    return false;
}

bool CADWrapperFake::ReservedFalse13()
{
    return false;
}

bool CADWrapperFake::ReservedFalse14()
{
    return false;
}

bool CADWrapperFake::ReservedFalse15()
{
    return false;
}

// Neither map is cleared or filled; the 0 does not mean that the maps are empty.
int CADWrapperFake::CollectRooms(AirTerminalMap&, RoomMap&)
{
    return 0;
}

// The node pointer is not even set to null, so the caller must initialise it; otherwise reading it
// after the false is undefined.
bool CADWrapperFake::ReadRoomStamp(const CString&, CNode*&)
{
    return false;
}

bool CADWrapperFake::WriteRoomStamp(const CString&, CNode*)
{
    return false;
}

bool CADWrapperFake::ReservedFalse16()
{
    return false;
}

bool CADWrapperFake::ReservedFalse17()
{
    return false;
}

void CADWrapperFake::PrintMessage(const CString&)
{
}

bool CADWrapperFake::GetPlacement(CString, tvkBasePoint3d&, tvkBasePoint3d&, double&)
{
    return false;
}

// The target array keeps its old contents; only the false tells the caller that no axis was
// computed.
bool CADWrapperFake::GetRotatedXAxis(const double*, const double*, const double*, double*)
{
    return false;
}

CString CADWrapperFake::GetMediumName(const CString&)
{
    return CString();
}

CString CADWrapperFake::ReservedEmptyText3()
{
    return CString();
}

double CADWrapperFake::ReservedZeroReal()
{
    return 0.0;
}

// Nothing is written and nothing is returned, so the caller has to preset the components before
// the call if it reads them afterwards.
void CADWrapperFake::GetZAxis(double*)
{
}

// The reports are neither read nor deleted, so the pointers in the array remain the caller's
// concern.
void CADWrapperFake::WriteReports(int, int, const CArray<NetReport*>&)
{
}

void CADWrapperFake::ReservedNoOp14()
{
}

bool CADWrapperFake::ReservedFalse18()
{
    return false;
}

int CADWrapperFake::ReservedZero6()
{
    return 0;
}

// Callers have to test for null before using the window, as they must with
// CadInterfaceHooks::MainWindow when its hook is not set.
CWnd* CADWrapperFake::GetMainWindow()
{
    return nullptr;
}

// The map is not emptied, so entries from an earlier call remain beside the false.
bool CADWrapperFake::GetCrossSection(const CString&, int, int, CMap<int, int, CString, const CString&>&)
{
    return false;
}
