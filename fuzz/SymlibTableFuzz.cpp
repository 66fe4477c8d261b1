// Feeds arbitrary bytes to the symbol library's block table reader. A
// refused table names its place and gives no rows; an accepted one has
// rows whose geometry and checks answer without crashing. The same bytes
// as a linetype table: an accepted one reads back from the linetype file
// written from it as the same linetypes.
#include "platform/cadkit/LinetypeFile.h"
#include "tools/symlibgen/BlockDrawing.h"
#include "tools/symlibgen/Library.h"
#include "tools/symlibgen/LinetypesOut.h"
#include "tools/symlibgen/SymTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "block table reader broken: %s\n", what);
    std::abort();
}

void linetypeTable(const QString& path)
{
    std::vector<symlib::LinetypeRow> rows;
    QString error;
    if (!symlib::ReadLinetypeTable(path, rows, error)) {
        if (!error.contains("Zeile") && !error.contains("lesen")) fail("linetype refusal without its place");
        return;
    }
    LinetypeFile read;
    read.parse(symlib::LinetypeFileText(rows));
    if (read.definitions().size() != rows.size()) fail("a linetype of the table does not read back");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LinetypeDefinition& def = read.definitions()[i];
        if (def.name.ToQString() != rows[i].name || def.description.ToQString() != rows[i].description ||
            def.dashes != rows[i].pattern)
            fail("a linetype reads back otherwise");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256 * 1024) return 0;
    static QTemporaryDir dir;
    const QString path = dir.filePath("blocks.tsv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    linetypeTable(path);
    std::vector<symlib::BlockRow> rows;
    QString error;
    if (!symlib::ReadBlockTable(path, rows, error)) {
        if (!error.contains("Zeile") && !error.contains("lesen")) fail("refusal without its place");
        return 0;
    }
    symlib::Tables tables;
    tables.blocks = rows;
    for (const symlib::BlockRow& row : tables.blocks) {
        if (row.name.isEmpty()) fail("a row without a name was accepted");
        symlib::ShapeOut out;
        QString why;
        if (symlib::IsKnownShape(row.shape) && !symlib::RowGeometry(row, out, why) && why.isEmpty())
            fail("a shape failed without a reason");
    }
    if (!symlib::CheckTables(tables, error) && error.isEmpty()) fail("a check failed without a reason");
    return 0;
}
