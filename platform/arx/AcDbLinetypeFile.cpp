// Linetype files: the database's loadLineTypeFile.
#include "platform/arx/AcDbDatabase.h"

#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfNumbers.h"
#include "platform/arx/base/AcutWcMatch.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// One definition as parse finds it. The dashes keep their signs and file order, and stay empty
// when no pattern line follows the name.
struct LinetypeDef {
    std::u16string name;
    std::u16string description;
    std::vector<double> dashes;
};

std::string_view trim(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    // The view points into the caller's text and must not outlive it.
    return t;
}

// Counts text as UTF-8 when converting it to UTF-16 and back gives the same bytes.
bool validUtf8(std::string_view t)
{
    return arxToUtf8(arxFromUtf8(t)) == t;
}

// A line with '*' starts a definition, and a line with 'A' adds dashes to the latest one; other
// lines are skipped. The encoding is chosen once for the whole text, so a single bad UTF-8
// sequence makes all names and descriptions read as code page 1252.
std::vector<LinetypeDef> parse(const std::string& text)
{
    std::vector<LinetypeDef> out;
    std::istringstream in(text);
    std::string line;
    const bool utf8 = validUtf8(text);
    while (std::getline(in, line)) {
        std::string_view l = trim(line);
        if (l.empty() || l.front() == ';') continue;
        if (l.front() == '*') {
            LinetypeDef def;
            const std::size_t comma = l.find(',');
            // In "*DASHED,text" the comma is at 7, so 6 characters after the star are the name.
            // Without a comma the name runs to the end of the line.
            const std::string_view name = trim(l.substr(1, comma == std::string_view::npos ? std::string_view::npos : comma - 1));
            def.name = utf8 ? arxFromUtf8(name) : arxFromCp1252(name);
            if (comma != std::string_view::npos) {
                const std::string_view d = trim(l.substr(comma + 1));
                def.description = utf8 ? arxFromUtf8(d) : arxFromCp1252(d);
            }
            out.push_back(std::move(def));
            continue;
        }
        if (out.empty() || (l.front() != 'A' && l.front() != 'a')) continue;
        // "A,12,-3,[shape...],-3": numbers at the top level are the dashes.
        int depth = 0;
        std::string field;
        bool first = true;
        auto flush = [&] {
            const std::string_view f = trim(field);
            // The first field is the letter 'A' itself. Bracketed text never enters field, so it
            // leaves an empty one that is skipped: "A,12,-3,[shape],-3" gives 12, -3, -3.
            if (!first && depth == 0 && !f.empty()) {
                double v = 0;
                if (dxfParseReal(f, v)) out.back().dashes.push_back(v);
            }
            first = false;
            field.clear();
        };
        for (const char c : l) {
            if (c == '[') ++depth;
            else if (c == ']') depth = depth > 0 ? depth - 1 : 0;
            else if (c == ',' && depth == 0) flush();
            else if (depth == 0) field.push_back(c);
        }
        // The last number has no comma after it, so it needs its own flush.
        flush();
    }
    return out;
}

} // namespace

// Adds a record for each definition whose name matches the pattern ltn, and leaves records already
// in the table unchanged. One added record is enough for eOk; names that matched without any being
// added give eDuplicateRecordName.
Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* ltn, const ACHAR* filename)
{
    if (!ltn || !filename) return Acad::eInvalidInput;
    std::ifstream in(arxToUtf8(filename), std::ios::binary);
    if (!in) return Acad::eFileNotFound;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (buf.str().size() > 16 * 1024 * 1024) return Acad::eInvalidInput; // no linetype file is that big
    // Parsing comes before the table is opened for writing, so the early returns above have
    // nothing to close.
    const std::vector<LinetypeDef> defs = parse(buf.str());
    AcDbLinetypeTable* table = nullptr;
    Acad::ErrorStatus es = getLinetypeTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    int loaded = 0;
    bool matched = false;
    for (const LinetypeDef& def : defs) {
        if (acutWcMatch(def.name.c_str(), ltn) != RTNORM) continue;
        matched = true;
        if (table->has(def.name.c_str())) continue;
        auto* rec = new AcDbLinetypeTableRecord;
        rec->setName(def.name.c_str());
        rec->setComments(def.description.c_str());
        // Dashes past the twelfth are dropped. The count must be set first, as the loop below runs
        // to numDashes().
        rec->setNumDashes(static_cast<int>(std::min<std::size_t>(def.dashes.size(), 12)));
        double length = 0;
        for (int i = 0; i < rec->numDashes(); ++i) {
            rec->setDashLengthAt(i, def.dashes[static_cast<std::size_t>(i)]);
            // Gaps are negative but still take up length: 12, -3, -3 gives 18.
            length += std::fabs(def.dashes[static_cast<std::size_t>(i)]);
        }
        rec->setPatternLength(length);
        // Once added, the record belongs to the table and is only closed; a refused one is still
        // owned here and must be deleted.
        if (table->add(rec) == Acad::eOk) {
            rec->close();
            ++loaded;
        } else {
            delete rec;
        }
    }
    table->close();
    if (!matched) return Acad::eKeyNotFound;
    return loaded > 0 ? Acad::eOk : Acad::eDuplicateRecordName;
}
