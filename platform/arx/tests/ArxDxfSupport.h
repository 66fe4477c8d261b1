#pragma once
// Helpers of the DXF tests: the folder every test writes its drawings to
// (audited by an independent reader afterwards), and a comparison of two
// databases object by object, by handle, through the objects' own groups.

#include "platform/arx/AcDbDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A path in the audited output folder for a drawing of that name.
std::string arxTestDxfPath(const std::string& name);
std::u16string arxTestDxfPathU(const std::string& name);

// Every live object of a is in b under the same handle, of the same class,
// with the same groups and extended data; and the other way round; and the
// handle seeds agree.
::testing::AssertionResult sameDrawing(const AcDbDatabase& a, const AcDbDatabase& b);

// Writes db, reads the file into a new database and returns it.
std::unique_ptr<AcDbDatabase> writeAndRead(AcDbDatabase& db, const std::string& name);

// True when one of the reader's notes holds that part.
bool noted(const std::vector<std::string>& notes, const std::string& part);
