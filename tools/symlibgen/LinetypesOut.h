#pragma once
// The linetype file of the support folder, written from the linetype
// table: for each row a header line "*NAME,description" and a pattern line
// "A,dash,gap,...", the form the program's linetype reader takes.

#include "tools/symlibgen/SymTables.h"

#include <QString>

#include <vector>

namespace symlib {

QString LinetypeFileText(const std::vector<LinetypeRow>& rows);

// FALSE with a German `error`; an old file then stays as it was.
bool WriteLinetypeFile(const QString& path, const std::vector<LinetypeRow>& rows, QString& error);

} // namespace symlib
