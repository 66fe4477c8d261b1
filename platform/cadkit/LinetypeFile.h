#pragma once
// Linetype definition files: for each linetype a header line
// "*NAME,description" and a pattern line "A,len,len,...", where a positive
// length is a dash, a negative one a gap and 0 a dot (drawing units).
// Lines starting with ';' are comments; blank lines are skipped. Names
// compare without regard to letter case. A file over 1 MiB, a pattern of
// more than 12 elements or a number that does not read is refused; the
// linetype it belongs to is skipped, the others stay usable.

#include "platform/mfc/CString.h"

#include <vector>

struct LinetypeDefinition {
    CString name;
    CString description;
    std::vector<double> dashes;
};

class LinetypeFile {
public:
    // False when the file cannot be read or is too big.
    bool load(const CString& diskPath);
    // The definitions from text, for tests and callers that hold the file.
    void parse(const QString& text);
    const LinetypeDefinition* find(const CString& name) const;
    const std::vector<LinetypeDefinition>& definitions() const { return m_defs; }

private:
    std::vector<LinetypeDefinition> m_defs;
};
