/*
 * Finds linetypes in a drawing and builds missing ones from a definition file. getTypeId asks the
 * drawing first and turns to loadLinetype only if allowed; that chooses the file, finds the
 * definition and copies it into a new table record. The standard file is shared by all callers and
 * starts out empty, so it must be set before a load that names no file.
 */
#include "platform/cadkit/tvkLineTypeUtil.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/basekit/DiskPath.h"
#include "platform/cadkit/LinetypeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

CString& standard()
{
    // A local static is constructed on first use, so the order in which other globals are
    // initialised does not matter.
    static CString file;
    return file;
}

AcDbDatabase* drawing(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

AcDbObjectId findLinetype(AcDbDatabase* db, const CString& name)
{
    AcDbLinetypeTable* table = nullptr;
    if (!db || name.IsEmpty() || db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name.GetString(), id) != Acad::eOk) id.setNull();
    table->close();
    return id;
}

// The file on disk for a program path: it, or our own file beside it.
QString diskFileFor(const CString& file)
{
    const QString disk = ToDiskPath(file).ToQString();
    if (QFileInfo(disk).isFile()) return disk;
    const QString ours = QFileInfo(disk).dir().filePath(QStringLiteral("linetypes.lin"));
    return QFileInfo(ours).isFile() ? ours : QString();
}

} // namespace

void tvkLineTypeUtil::setStandardFile(const CString& file) { standard() = file; }

CString tvkLineTypeUtil::standardFile() { return standard(); }

AcDbObjectId tvkLineTypeUtil::getTypeId(const CString& name, AcDbDatabase* pDb, bool load, const CString& file)
{
    AcDbDatabase* db = drawing(pDb);
    const AcDbObjectId id = findLinetype(db, name);
    if (!id.isNull() || !load) return id;
    return loadLinetype(name, file, db);
}

AcDbObjectId tvkLineTypeUtil::loadLinetype(const CString& name, const CString& file, AcDbDatabase* pDb)
{
    AcDbDatabase* db = drawing(pDb);
    if (!db || name.IsEmpty()) return AcDbObjectId::kNull;
    const AcDbObjectId existing = findLinetype(db, name);
    // Makes repeated loads harmless: the second returns the first one's id without reading the
    // file.
    if (!existing.isNull()) return existing;

    const QString disk = diskFileFor(file.IsEmpty() ? standard() : file);
    LinetypeFile definitions;
    if (disk.isEmpty() || !definitions.load(CString(disk))) return AcDbObjectId::kNull;
    const LinetypeDefinition* def = definitions.find(name);
    if (!def) return AcDbObjectId::kNull;

    auto* record = new AcDbLinetypeTableRecord;
    double length = 0.0;
    // The number of dashes has to be set before the loop, which fills them by index. The first
    // failing call clears ok and skips the remaining steps.
    bool ok = record->setName(def->name.GetString()) == Acad::eOk &&
              record->setComments(def->description.GetString()) == Acad::eOk &&
              record->setNumDashes(static_cast<int>(def->dashes.size())) == Acad::eOk;
    for (int i = 0; ok && i < static_cast<int>(def->dashes.size()); ++i) {
        ok = record->setDashLengthAt(i, def->dashes[static_cast<size_t>(i)]) == Acad::eOk;
        // Gaps are negative, so the pattern length adds absolute values: dashes 0.5, -0.25, 0,
        // -0.25 give 1.0.
        length += std::fabs(def->dashes[static_cast<size_t>(i)]);
    }
    ok = ok && record->setPatternLength(length) == Acad::eOk;
    AcDbLinetypeTable* table = nullptr;
    AcDbObjectId id;
    // With ok false the table is not opened at all, so this path has only the record to release.
    if (!ok || db->getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk) {
        delete record;
        return AcDbObjectId::kNull;
    }
    if (table->add(id, record) != Acad::eOk) {
        delete record;
        id.setNull();
    } else {
        // The table has taken over the record, so it is closed here and must not be deleted.
        record->close();
    }
    table->close();
    return id;
}
