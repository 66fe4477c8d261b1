#pragma once
// Reads an ASCII DXF file into a database. Everything is read into a new
// database first; only a file that was read whole replaces the target's
// content. Objects of known kinds become database objects; tables,
// objects and entities of other kinds are kept as read and written back
// unchanged. Refused: binary, truncated or garbage text, duplicate handles,
// references to handles the file does not hold.

#include "platform/arx/base/AcadErrorStatus.h"

#include <string>
#include <string_view>
#include <vector>

class AcDbDatabase;

struct DxfReadReport {
    std::string error;              // why the file was refused
    std::vector<std::string> notes; // what was repaired or dropped
};

Acad::ErrorStatus dxfReadFromString(AcDbDatabase& target, std::string_view text, DxfReadReport& report);
Acad::ErrorStatus dxfReadFile(AcDbDatabase& target, const std::string& path, DxfReadReport& report);
