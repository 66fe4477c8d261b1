// The CAD interface's operations sit in the slots the other modules bind
// by: the table below pins every operation to its place.

#include "platform/netkit/CADWrapper.h"
#include "platform/netkit/tests/VirtualSlot.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// An operation's name, used in the failure message, and the slot number that VirtualSlot reports
// for its member pointer.
struct Slot {
    const char* name;
    long slot;
};

// Takes the name once for both the text and the member pointer, so a failure can't name a
// different operation from the one measured. An operation renamed or removed in the class stops
// the build here; one merely moved still compiles and is caught by the test.
#define SLOT(name) Slot{#name, VirtualSlot(&CADWrapper::name)}
// The order of the rows is the expectation: a row's index is the slot its operation must have, so
// ReservedOne belongs in slot 0, RegisterApplication in 1 and GetCrossSection in 155. Modules
// already built call by slot number, so an operation inserted in the middle would send their later
// calls to the wrong function. The reserved entries hold places too: without ReservedFalse1 in
// slot 3, ReservedZero1 would slide from 4 to 3 and everything behind it would follow.
const Slot kSlots[] = {
    SLOT(ReservedOne),
    SLOT(RegisterApplication),
    SLOT(ReportWorkingDatabase),
    SLOT(ReservedFalse1),
    SLOT(ReservedZero1),
    SLOT(ReservedZero2),
    SLOT(ReservedFalse2),
    SLOT(GetXData),
    SLOT(SetXData),
    SLOT(GetObjectRecord),
    SLOT(GetComponentValue),
    SLOT(SetComponentValue),
    SLOT(IsValidHandle),
    SLOT(ReservedTrue1),
    SLOT(ReservedTrue2),
    SLOT(EraseEntity),
    SLOT(SelectEntitiesFiltered),
    SLOT(SelectEntitiesOnLayers),
    SLOT(SelectEntities),
    SLOT(ReservedForward),
    SLOT(GetModelSpaceEntities),
    SLOT(ReservedMinusOne),
    SLOT(GetLayerName),
    SLOT(GetEntityTypeName),
    SLOT(GetInsertName),
    SLOT(GetInsertNameOf),
    SLOT(GetInsertNameOfEx),
    SLOT(GetDrawingUnit),
    SLOT(GetInsertionPoint),
    SLOT(GetInsertionPointAndRotation),
    SLOT(GetVertices),
    SLOT(GetConnections),
    SLOT(GetConnectionPoints),
    SLOT(IsConnectedObject),
    SLOT(GetEffectiveColorIndex),
    SLOT(GetColorIndex),
    SLOT(SetColorIndex),
    SLOT(ReservedFalse3),
    SLOT(ReservedZero3),
    SLOT(GetDynamicBlockProperty),
    SLOT(SetAttributeText),
    SLOT(GetAttributeText),
    SLOT(GetEntityVarString),
    SLOT(GetVarString),
    SLOT(GetVarInt),
    SLOT(GetVarDouble),
    SLOT(SetEntityVarString),
    SLOT(SetVarString),
    SLOT(SetVarInt),
    SLOT(SetVarDouble),
    SLOT(MakeEntityVarString),
    SLOT(MakeVarString),
    SLOT(MakeVarInt),
    SLOT(MakeVarDouble),
    SLOT(MakeSetEntityVarString),
    SLOT(MakeSetVarString),
    SLOT(MakeSetVarInt),
    SLOT(MakeSetVarDouble),
    SLOT(GetDictionaryKeys),
    SLOT(GetBlockAttributes),
    SLOT(UpdateAttributeData),
    SLOT(GetAttributeDouble),
    SLOT(GetAttributeInt),
    SLOT(GetAttributeString),
    SLOT(GetAttributeBool),
    SLOT(ReservedZero4),
    SLOT(ReservedZero5),
    SLOT(WriteAttributes),
    SLOT(ReservedFalse4),
    SLOT(HighlightEntities),
    SLOT(HighlightEntity),
    SLOT(UnhighlightEntities),
    SLOT(UnhighlightEntity),
    SLOT(HasEntries),
    SLOT(EraseReports),
    SLOT(InsertReportDrawing),
    SLOT(DrawLines),
    SLOT(ReservedNoOp1),
    SLOT(ReservedNoOp2),
    SLOT(ReservedNoOp3),
    SLOT(ReservedNoOp4),
    SLOT(ReservedFalse5),
    SLOT(ReservedNoOp5),
    SLOT(ReservedNoOp6),
    SLOT(ReservedNoOp7),
    SLOT(ReservedNoOp8),
    SLOT(ReservedTrue3),
    SLOT(ReservedEmptyText1),
    SLOT(ReservedTakeText),
    SLOT(OpenHelpTopic),
    SLOT(GetDrawingType),
    SLOT(CheckBetaCode),
    SLOT(ReservedNoOp9),
    SLOT(GetHmVersion),
    SLOT(GetVersionText),
    SLOT(GetCatalogues),
    SLOT(GetNetCatalogues),
    SLOT(ReservedFalse6),
    SLOT(ReservedFalse7),
    SLOT(ReservedFalse8),
    SLOT(ReservedFalse9),
    SLOT(ReservedFalse10),
    SLOT(GetEntityVariable),
    SLOT(GetManufacturer),
    SLOT(GetArticleNumber),
    SLOT(GetShortText),
    SLOT(GetLayerNames),
    SLOT(IsLayerManagerActive),
    SLOT(GetNetLayerNames),
    SLOT(ReservedNoOp10),
    SLOT(GetExtents),
    SLOT(InsertBlock),
    SLOT(InsertPoint),
    SLOT(UpdatePipes3D),
    SLOT(ReservedTrue4),
    SLOT(UpdateDucts3D),
    SLOT(GetStoreyNames),
    SLOT(ReservedFalse11),
    SLOT(ReservedEmptyText2),
    SLOT(InsertReducer),
    SLOT(GetBlockPolylinePoints),
    SLOT(InsertBlockOnPlane),
    SLOT(GetFormatLayerName),
    SLOT(GetBuildingLayerNames),
    SLOT(ReservedNoOp11),
    SLOT(ReservedNoOp12),
    SLOT(MoveEntity),
    SLOT(CreateLabelBlock),
    SLOT(GetTextLayerNames),
    SLOT(ReservedFalse12),
    SLOT(ReservedNoOp13),
    SLOT(HasBlock),
    SLOT(GetTextLayerName),
    SLOT(ReservedTrue5),
    SLOT(IsDrawingTypeTwo),
    SLOT(ReservedFalse13),
    SLOT(ReservedFalse14),
    SLOT(ReservedFalse15),
    SLOT(CollectRooms),
    SLOT(ReadRoomStamp),
    SLOT(WriteRoomStamp),
    SLOT(ReservedFalse16),
    SLOT(ReservedFalse17),
    SLOT(PrintMessage),
    SLOT(GetPlacement),
    SLOT(GetRotatedXAxis),
    SLOT(GetMediumName),
    SLOT(ReservedEmptyText3),
    SLOT(ReservedZeroReal),
    SLOT(GetZAxis),
    SLOT(WriteReports),
    SLOT(ReservedNoOp14),
    SLOT(ReservedFalse18),
    SLOT(ReservedZero6),
    SLOT(GetMainWindow),
    SLOT(GetCrossSection),
};
#undef SLOT

} // namespace

TEST(CADWrapperSlots, EveryOperationInItsPlace)
{
    // The loop below compares only the rows that are there, so a row lost from the end would go
    // unnoticed without this count. An operation added behind GetCrossSection needs its own row
    // and a count of 157.
    ASSERT_EQ(std::size(kSlots), 156u);
    // EXPECT lets the loop run on, so one inserted operation shows as a run of failures, and the
    // first name reported marks the place of the shift. The cast gives both sides the same signed
    // type.
    for (std::size_t i = 0; i < std::size(kSlots); ++i)
        EXPECT_EQ(kSlots[i].slot, static_cast<long>(i)) << kSlots[i].name;
}

// Pins the object's shape beside the order of its slots, since both are part of what separately
// built modules rely on.
TEST(CADWrapperSlots, NoDataAndNoVirtualDestructor)
{
    // Only the table pointer: the adapter's static instance carries no state.
    EXPECT_EQ(sizeof(CADWrapper), sizeof(void*));
    // A virtual destructor would take table entries of its own and shift the operations declared
    // after it.
    EXPECT_FALSE(std::has_virtual_destructor_v<CADWrapper>);
    // The destructor can't be called from outside, so deleting through a CADWrapper pointer
    // doesn't compile; without a virtual destructor such a delete of a derived object would be
    // undefined.
    EXPECT_FALSE(std::is_destructible_v<CADWrapper>);
}
