#pragma once
// Lookups of symbol table records by name and back, as entities keep their
// layer, linetype and text style by id but files name them.

#include "platform/arx/AcDbObjectId.h"

#include <string>
#include <string_view>

class AcDbDatabase;

enum class AcDbRecordKind { kBlock, kLayer, kLinetype, kTextStyle, kRegApp };

// The record's name; fallback when the id names no record.
std::u16string arxRecordName(AcDbObjectId recordId, std::u16string_view fallback = {});
// The record of that name (without regard to case), null when none.
AcDbObjectId arxFindRecord(AcDbDatabase* db, AcDbRecordKind kind, std::u16string_view name);
AcDbObjectId arxTableId(AcDbDatabase* db, AcDbRecordKind kind);

// True when the name holds a character that CAD programs do not allow in
// layer, block and style names.
bool arxNameHasForbiddenCharacter(std::u16string_view name);

// The layer of that name, made (colour 7, Continuous) when the database has
// none; null for an empty or invalid name. `asNamed` (a file that names
// it) takes any name without control characters, as the file gives it.
AcDbObjectId arxEnsureLayer(AcDbDatabase* db, std::u16string_view name, bool asNamed = false);
