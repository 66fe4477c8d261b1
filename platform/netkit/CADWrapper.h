/*
 * Declares the operations through which the network library reaches the drawing: variables,
 * attributes, selection, geometry, layers, catalogues, rooms and reports. Each one is pure
 * virtual, so an adapter has to implement the whole row, reserved entries included, before it can
 * be instantiated. Results come back through reference parameters, through the return value or
 * through both. Since callers bind by position, the signatures are as fixed as their order.
 */
#pragma once
// The abstract CAD interface of the pipe-network library. The CAD-side
// adapter implements it on the host's drawing database and hands its one
// instance to CadInterface; the library and the per-net modules call it.
//
// The order of the operations is binding: callers in other modules bind by
// slot, so a new operation never goes between two others, and the reserved
// slots keep their places. There is no virtual destructor and no data: the
// adapter's instance is static and never deleted through this class.
//
// Drawing objects cross the interface as the hexadecimal text of their
// handle; "0" and the empty text stand for no object. Texts given as
// const ACHAR* are UTF-16, as the database's texts.

#include "platform/arx/base/AcChar.h"
#include "platform/basekit/tvkAttribute.h"
#include "platform/basekit/tvkBaseExtents.h"
#include "platform/basekit/tvkBasePlane3d.h"
#include "platform/basekit/tvkBasePoint3d.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CList.h"
#include "platform/mfc/CMap.h"
#include "platform/mfc/CPtrArray.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"
#include "platform/mfc/CStringList.h"
#include "platform/netkit/LabelLine.h"
#include "platform/netkit/ResultBufferList.h"
#include "platform/netkit/tvkCatalogEntry.h"

#include <cstdint>

// These types appear below only behind pointers, so naming them is enough here. Code that uses
// their members, or deletes such an object, needs their full definitions.
class CNode;
class CWnd;
struct NetReport;
struct tvkNetAnschluss;

// Changing a parameter or return type in place is as harmful as moving an entry: a module built
// earlier would still reach the right slot but pass its arguments in the old form.
class CADWrapper {
public:
    // Air terminals by handle with their position; rooms by handle with a
    // node of their data (owned by the caller).
    using AirTerminalMap = CMap<CString, const CString&, tvkBasePoint3d, const tvkBasePoint3d&>;
    using RoomMap = CMap<CString, const CString&, CNode*, CNode*>;

    // Slots count from here: this one is 0, RegisterApplication is 1 and GetXData is 7. Without
    // this entry, a module that calls slot 7 for GetXData would land in SetXData.
    virtual int ReservedOne() = 0;
    virtual bool RegisterApplication(const ACHAR* appName) = 0;
    // The callback is a plain function pointer without a context argument. A lambda that captures
    // nothing fits, one with captures does not, and state it needs has to live elsewhere.
    virtual void ReportWorkingDatabase(void (*callback)(const ACHAR* address)) = 0;
    // The number in a reserved name keeps it unique. Two entries with the same name and no
    // parameters would be the same function declared twice, which does not compile.
    virtual bool ReservedFalse1() = 0;
    virtual int ReservedZero1() = 0;
    virtual int ReservedZero2() = 0;
    virtual bool ReservedFalse2() = 0;
    // Reading names the application, whereas SetXData has no such parameter; there the signature
    // leaves only the items to carry it.
    virtual bool GetXData(const CString& handle, ResultBufferList& items, const ACHAR* appName) = 0;
    virtual bool SetXData(const CString& handle, const ResultBufferList& items) = 0;
    virtual bool GetObjectRecord(const CString& handle, const CString& key, ResultBufferList& items, int& kind) = 0;
    // The value is untyped, so the compiler cannot check it against valueId. Caller and adapter
    // must agree on the type for each id: where a double is written, the address of an int would
    // let the write run past the variable.
    virtual bool GetComponentValue(const CString& handle, int valueId, void* value) = 0;
    virtual bool SetComponentValue(const CString& handle, int valueId, void* value) = 0;
    virtual bool IsValidHandle(const CString& handle) = 0;
    virtual bool ReservedTrue1() = 0;
    virtual bool ReservedTrue2() = 0;
    virtual bool EraseEntity(const CString& handle) = 0;
    virtual bool SelectEntitiesFiltered(const CString& mode, CStringArray& handles, const CStringList& layerNames, const CStringList& typeNames, const CString& prompt) = 0;
    // Keep the names of related operations distinct. Some compilers place overloaded virtual
    // functions next to each other in the table instead of in declaration order, which would shift
    // slots.
    virtual bool SelectEntitiesOnLayers(const CString& mode, CStringArray& handles, const CStringList& layerNames, const CString& prompt) = 0;
    virtual bool SelectEntities(const CString& mode, CStringArray& handles, const CString& prompt) = 0;
    virtual bool ReservedForward() = 0;
    virtual bool GetModelSpaceEntities(const CStringList& layerNames, CStringArray& handles) = 0;
    virtual int ReservedMinusOne() = 0;
    virtual CString GetLayerName(const CString& handle) = 0;
    virtual CString GetEntityTypeName(const CString& handle) = 0;
    // Success and name are separate here, so an empty name can be told from a failure.
    // GetInsertNameOf returns the text alone and cannot make that difference.
    virtual bool GetInsertName(int netType, const CString& handle, CString& name) = 0;
    virtual CString GetInsertNameOf(const CString& handle) = 0;
    virtual CString GetInsertNameOfEx(const CString& handle, int unused1, int unused2) = 0;
    virtual double GetDrawingUnit(bool reread) = 0;
    virtual bool GetInsertionPoint(const CString& handle, tvkBasePoint3d& point) = 0;
    virtual bool GetInsertionPointAndRotation(const CString& handle, tvkBasePoint3d& point, double& angle) = 0;
    virtual int GetVertices(const CString& handle, CArray<tvkBasePoint3d>& points) = 0;
    // The array holds bare pointers, so emptying it frees no record. GetConnectionPoints takes the
    // same inputs but delivers points by value, which leaves nothing to release.
    virtual bool GetConnections(const CString& handle, const CString& tagPattern, int unused, CArray<tvkNetAnschluss*>& records) = 0;
    virtual bool GetConnectionPoints(const CString& handle, const CString& tagPattern, int unused, CArray<tvkBasePoint3d>& points) = 0;
    virtual bool IsConnectedObject(const CString& handle) = 0;
    virtual std::uint16_t GetEffectiveColorIndex(const CString& handle) = 0;
    // The colour is an int here but an unsigned short in SetColorIndex, which also wants an
    // address. To copy a colour, convert it into an unsigned short variable first; 256, by layer,
    // still fits.
    virtual bool GetColorIndex(const CString& handle, int& index) = 0;
    virtual bool SetColorIndex(const CString& handle, const unsigned short* index) = 0;
    virtual bool ReservedFalse3() = 0;
    virtual int ReservedZero3() = 0;
    virtual bool GetDynamicBlockProperty(const CString& handle, const CString& name, double& value) = 0;
    virtual bool SetAttributeText(const CString& handle, const ACHAR* tag, const ACHAR* text) = 0;
    virtual bool GetAttributeText(const CString& handle, const ACHAR* tag, CString& text) = 0;
    // The sixteen slots from here form four groups, Get, Set, Make and MakeSet, each in the order
    // entity text, text, int, double. The name goes by value, so the adapter works on its own
    // copy.
    virtual int GetEntityVarString(int ignored, CString name, CString& value, VarSaveType saveType, const CString& handle) = 0;
    virtual int GetVarString(int ignored, CString name, CString& value, VarSaveType saveType) = 0;
    virtual int GetVarInt(int ignored, CString name, int& value, VarSaveType saveType) = 0;
    virtual int GetVarDouble(int ignored, CString name, double& value, VarSaveType saveType) = 0;
    // Only the text form takes a handle. A number kept with an entity therefore has to pass as
    // text.
    virtual int SetEntityVarString(int ignored, CString name, CString value, VarSaveType saveType, const CString& handle) = 0;
    virtual int SetVarString(int ignored, CString name, CString value, VarSaveType saveType) = 0;
    virtual int SetVarInt(int ignored, CString name, int value, VarSaveType saveType) = 0;
    virtual int SetVarDouble(int ignored, CString name, double value, VarSaveType saveType) = 0;
    // The Make and MakeSet forms take the same parameters as the Set forms, so the compiler does
    // not notice when the wrong one is called.
    virtual int MakeEntityVarString(int ignored, CString name, CString value, VarSaveType saveType, const CString& handle) = 0;
    virtual int MakeVarString(int ignored, CString name, CString value, VarSaveType saveType) = 0;
    virtual int MakeVarInt(int ignored, CString name, int value, VarSaveType saveType) = 0;
    virtual int MakeVarDouble(int ignored, CString name, double value, VarSaveType saveType) = 0;
    virtual int MakeSetEntityVarString(int ignored, CString name, CString value, VarSaveType saveType, const CString& handle) = 0;
    virtual int MakeSetVarString(int ignored, CString name, CString value, VarSaveType saveType) = 0;
    virtual int MakeSetVarInt(int ignored, CString name, int value, VarSaveType saveType) = 0;
    virtual int MakeSetVarDouble(int ignored, CString name, double value, VarSaveType saveType) = 0;
    virtual int GetDictionaryKeys(CString pattern, CStringList& keys) = 0;
    virtual bool GetBlockAttributes(const CString& handle, CArray<tvkAttribute>& attributes) = 0;
    virtual bool UpdateAttributeData(int ignored, const CString& handle, const CArray<tvkAttribute>& attributes) = 0;
    // The output must have exactly the type of the chosen form: a float cannot bind to the double
    // reference. Only this form takes a unit.
    virtual bool GetAttributeDouble(const CString& handle, const CString& name, double& value, int unit) = 0;
    virtual bool GetAttributeInt(const CString& handle, const CString& name, int& value) = 0;
    virtual bool GetAttributeString(const CString& handle, const CString& name, CString& value) = 0;
    virtual bool GetAttributeBool(const CString& handle, const CString& name, bool& value) = 0;
    virtual int ReservedZero4() = 0;
    virtual int ReservedZero5() = 0;
    // Has the parameters of UpdateAttributeData plus toBlock, and the two are separate slots.
    virtual bool WriteAttributes(int ignored, const CString& handle, const CArray<tvkAttribute>& attributes, bool toBlock) = 0;
    virtual bool ReservedFalse4() = 0;
    virtual int HighlightEntities(const CStringArray& handles, bool unused) = 0;
    virtual int HighlightEntity(const CString& handle) = 0;
    virtual int UnhighlightEntities(const CStringArray& handles) = 0;
    virtual int UnhighlightEntity(const CString& handle) = 0;
    virtual bool HasEntries(int unused, const CStringArray& handles) = 0;
    virtual void EraseReports() = 0;
    // An array parameter is just a pointer, so the 3 is not checked. A caller with only x and y
    // must still supply a third double, such as {10, 20, 0}. The same holds for the other [3]
    // parameters below.
    virtual void InsertReportDrawing(const double position[3], const CString& name) = 0;
    // Colour and width go by address, so a literal will not do; the caller needs variables that
    // live until the call returns.
    virtual bool DrawLines(const CString& handle, const CArray<tvkBasePoint3d>& points, const CString& layer, const unsigned short* colour, const double* width) = 0;
    virtual void ReservedNoOp1() = 0;
    virtual void ReservedNoOp2() = 0;
    virtual void ReservedNoOp3() = 0;
    virtual void ReservedNoOp4() = 0;
    virtual bool ReservedFalse5() = 0;
    virtual void ReservedNoOp5() = 0;
    virtual void ReservedNoOp6() = 0;
    virtual void ReservedNoOp7() = 0;
    virtual void ReservedNoOp8() = 0;
    virtual bool ReservedTrue3() = 0;
    virtual CString ReservedEmptyText1() = 0;
    virtual void ReservedTakeText(CString text) = 0;
    virtual int OpenHelpTopic(int topicId) = 0;
    virtual int GetDrawingType() = 0;
    virtual int CheckBetaCode(const ACHAR* code) = 0;
    virtual void ReservedNoOp9() = 0;
    virtual CString GetHmVersion() = 0;
    virtual CString GetVersionText() = 0;
    virtual void GetCatalogues(CList<tvkCatalogEntry>& entries, const ACHAR* category, bool load, const ACHAR* leafKey) = 0;
    virtual void GetNetCatalogues(CList<tvkCatalogEntry>& entries, int netType, bool load) = 0;
    virtual bool ReservedFalse6() = 0;
    virtual bool ReservedFalse7() = 0;
    virtual bool ReservedFalse8() = 0;
    virtual bool ReservedFalse9() = 0;
    virtual bool ReservedFalse10() = 0;
    virtual CString GetEntityVariable(int net, const CString& handle, const CString& variableName) = 0;
    virtual CString GetManufacturer(const CString& handle) = 0;
    virtual CString GetArticleNumber(const CString& handle) = 0;
    virtual CString GetShortText(const CString& handle) = 0;
    virtual bool GetLayerNames(CStringList& names, bool all) = 0;
    virtual int IsLayerManagerActive() = 0;
    virtual bool GetNetLayerNames(int layerSet, CStringList& names, bool clear) = 0;
    virtual void ReservedNoOp10() = 0;
    virtual bool GetExtents(const CString& handle, tvkBaseExtents& total, CArray<tvkBaseExtents>& parts, bool plain) = 0;
    // The scale is a plain double here but an address in InsertReducer and InsertBlockOnPlane, so
    // the calls are not interchangeable argument by argument.
    virtual CString InsertBlock(int ignored1, const CString& handle, const CString& blockName, const CString& layer, const tvkBasePlane3d& plane, int ignored2, double scale) = 0;
    virtual bool InsertPoint(const double position[3], const CString& layer, const unsigned short* colour, bool createLayer) = 0;
    // CPtrArray stores untyped pointers. UpdateDucts3D takes the same type, so a list of the wrong
    // elements compiles for either call.
    virtual bool UpdatePipes3D(CPtrArray& elements) = 0;
    virtual bool ReservedTrue4() = 0;
    virtual bool UpdateDucts3D(CPtrArray& elements) = 0;
    virtual bool GetStoreyNames(CStringArray& names) = 0;
    virtual bool ReservedFalse11() = 0;
    virtual CString ReservedEmptyText2() = 0;
    virtual CString InsertReducer(const CString& layer, const int* dn1, const int* dn2, const tvkBasePlane3d& plane, const unsigned short* colour, const double* scale) = 0;
    virtual bool GetBlockPolylinePoints(const CString& handle, CArray<tvkBasePoint3d>& points, bool asLine, double depth, double length) = 0;
    virtual CString InsertBlockOnPlane(const CString& blockName, const CString& layer, const tvkBasePlane3d& plane, const double* scale) = 0;
    virtual CString GetFormatLayerName() = 0;
    virtual bool GetBuildingLayerNames(CStringList& names, const ACHAR* kind) = 0;
    virtual void ReservedNoOp11() = 0;
    virtual void ReservedNoOp12() = 0;
    virtual int MoveEntity(const CString& handle, const double offset[3]) = 0;
    // The file name has to be passed even when saveToFile is false, as there is no default
    // argument.
    virtual CString CreateLabelBlock(bool right, const CList<LabelLine>& lines, bool saveToFile, CString fileName) = 0;
    virtual bool GetTextLayerNames(int netId, CStringList& names, bool clear) = 0;
    virtual bool ReservedFalse12() = 0;
    virtual void ReservedNoOp13() = 0;
    virtual bool HasBlock(const CString& name) = 0;
    virtual CString GetTextLayerName(int mediumGroup) = 0;
    virtual bool ReservedTrue5() = 0;
    virtual bool IsDrawingTypeTwo() = 0;
    virtual bool ReservedFalse13() = 0;
    virtual bool ReservedFalse14() = 0;
    virtual bool ReservedFalse15() = 0;
    // Clearing the room map does not delete its nodes. The caller has to go through the map and
    // delete each one first, or the pointers are lost.
    virtual int CollectRooms(AirTerminalMap& terminals, RoomMap& rooms) = 0;
    // The pointer itself is the output, so set it to null beforehand to have a defined value
    // should the call not assign it. WriteRoomStamp takes the pointer by value and cannot replace
    // it.
    virtual bool ReadRoomStamp(const CString& handle, CNode*& node) = 0;
    virtual bool WriteRoomStamp(const CString& handle, CNode* node) = 0;
    virtual bool ReservedFalse16() = 0;
    virtual bool ReservedFalse17() = 0;
    virtual void PrintMessage(const CString& text) = 0;
    // The handle goes by value here, unlike in the neighbouring calls. Making it a reference would
    // change how the argument is passed and break modules already built.
    virtual bool GetPlacement(CString handle, tvkBasePoint3d& position, tvkBasePoint3d& direction, double& angle) = 0;
    virtual bool GetRotatedXAxis(const double origin[3], const double normal[3], const double* angle, double result[3]) = 0;
    virtual CString GetMediumName(const CString& handle) = 0;
    virtual CString ReservedEmptyText3() = 0;
    virtual double ReservedZeroReal() = 0;
    virtual void GetZAxis(double result[3]) = 0;
    // The const covers the array, not the reports: their pointers still give write access.
    virtual void WriteReports(int netId, int reportGroup, const CArray<NetReport*>& reports) = 0;
    virtual void ReservedNoOp14() = 0;
    virtual bool ReservedFalse18() = 0;
    virtual int ReservedZero6() = 0;
    virtual CWnd* GetMainWindow() = 0;
    // This is slot 155, so a new operation goes after it as 156 and leaves the others in place. A
    // caller built with the new entry must not meet an older adapter, whose table ends here.
    virtual bool GetCrossSection(const CString& handle, int unused1, int unused2, CMap<int, int, CString, const CString&>& texts) = 0;

protected:
    // Protected, so that only a derived adapter can be created or copied. With the protected
    // destructor, deleting through a CADWrapper pointer does not compile, which matters because a
    // non-virtual destructor would skip the adapter's own.
    CADWrapper() = default;
    ~CADWrapper() = default;
    CADWrapper(const CADWrapper&) = default;
    CADWrapper& operator=(const CADWrapper&) = default;
};
