#pragma once
// What a flat or fresh-water station carries into the drawing when its
// catalogue block is inserted: its description and pump data as entity
// variables, its heating and drinking-water values as label records, and
// its floor-heating values for the heating net object.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class CNode;

// The node's text as the entity variables keep it (values ':' separated).
CString WriteNodeText(const CNode& node);
// For "StationType" 0 or 1: "WOST_DATEN", "PUMPENDATEN_WOST_HZ" and
// "PUMPENDATEN_WOST_Z" from the children that exist, the "TVK_HZ_BT" and
// "TVK_TW_BT" records from "HzEed" and "TwEed", and "DrawStation", the rest
// of the node once the station's children are taken out of it. Any other
// station type writes nothing.
void WriteStationData(CNode& node, const AcDbObjectId& entity);
// The "FbhEed" values as a floor-heating manifold record of kind 5, handed
// to the heating net object for the station's "FBH" part; nothing without
// those values or an active heating net object.
void PassStationHeatingData(CNode& node, const AcDbObjectId& fbhEntity);
