#pragma once
// Reads an ASCII DXF file into a database. Everything is read into a new
// database first; only a file that was read whole replaces the target's
// content. Objects of known kinds become database objects; tables,
// objects and entities of other kinds are kept as read and written back
// unchanged. Files of other programs are read wherever a CAD program opens
// them, with a note on what was repaired: references to objects the file
// does not hold become none (or the database's default), owners are set to
// the objects that really hold them, header variables after the header's
// end are passed over, texts of older files are decoded from their code
// page. Refused: binary, truncated or garbage text, a broken group or
// section structure, duplicate handles, sizes past the bounds.

#include "platform/arx/base/AcadErrorStatus.h"

#include <string>
#include <string_view>
#include <vector>

class AcDbDatabase;

struct DxfReadReport {
    std::string error;              // why the file was refused
    std::vector<std::string> notes; // what was repaired or dropped (new ones in German)
};

Acad::ErrorStatus dxfReadFromString(AcDbDatabase& target, std::string_view text, DxfReadReport& report);
Acad::ErrorStatus dxfReadFile(AcDbDatabase& target, const std::string& path, DxfReadReport& report);
