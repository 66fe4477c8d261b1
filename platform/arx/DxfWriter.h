#pragma once
// Writes a database as an ASCII DXF file of the 2013 format (UTF-8,
// millimetres) through dxflib's writer interface: header, classes, tables,
// blocks, entities and objects, each object under its own handle, with its
// owner, extension dictionary and extended data, and the handle seed.

#include "platform/arx/base/AcadErrorStatus.h"

#include <string>

class AcDbDatabase;

// The whole file as text.
std::string dxfWriteToString(const AcDbDatabase& db);
// Writes the text through the base kit's SafeFileWriter; on failure the old
// file stays and `error` names the cause in German (UTF-8).
Acad::ErrorStatus dxfWriteFile(const AcDbDatabase& db, const std::string& path, std::string& error);
