#pragma once
// Where the store keeps its records: the dictionary "Torvek" of a drawing's
// named object dictionary, and the dictionary "TorvekObjectDict" of an
// object's extension dictionary. Internal to the store.

#include "platform/arx/AcDbObjectId.h"
#include "platform/cadkit/TORVEKVARS.h"

class AcDbDatabase;
class AcDbObject;

// The dictionary's id; null when it is missing and not to be made, or
// cannot be made.
AcDbObjectId drawingVarDictionary(AcDbDatabase* db, bool create);
AcDbObjectId objectVarDictionary(AcDbObjectId objectId, bool create);
// For an object the caller holds open: `create` needs it open for write.
AcDbObjectId objectVarDictionary(const AcDbObject* object, bool create);

// The record under the name in the dictionary; false when there is none
// that holds a variable.
bool readVarRecord(AcDbObjectId dictionaryId, const CString& name, TORVEKVARS::Value& value);
// Writes or replaces the record; false when the dictionary or the record
// cannot be opened for write.
bool writeVarRecord(AcDbObjectId dictionaryId, const CString& name, const TORVEKVARS::Value& value);
