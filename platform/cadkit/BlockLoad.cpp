/*
 * Makes a block definition out of a drawing file unless the drawing already has a block of that
 * name. DwgLoad and BlockDefLoadFrom only prepare the arguments; BlockDefLoad settles the name,
 * looks it up, reads the file into a separate database and has that copied into the target.
 */
#include "platform/cadkit/BlockLoad.h"

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/DiskPath.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/cadkit/DrawingCopy.h"

#include <QFileInfo>

namespace {

AcDbDatabase* drawing(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

} // namespace

AcDbObjectId BlockDefLoad(const CString& filePath, const CString& blockName, AcDbDatabase* pDb)
{
    AcDbDatabase* db = drawing(pDb);
    if (!db || filePath.IsEmpty()) return AcDbObjectId::kNull;
    const CString diskPath = ToDiskPath(filePath);
    const CString name = blockName.IsEmpty() ? CFilePath(filePath).GetShortFileName() : blockName;
    if (name.IsEmpty()) return AcDbObjectId::kNull;
    // The lookup comes before the file test, so a block already present is answered even when its
    // file is gone, and its content is not compared with the file.
    const AcDbObjectId existing = getBlockDefId(name, db);
    if (!existing.isNull()) return existing;
    if (!QFileInfo(diskPath.ToQString()).isFile()) return AcDbObjectId::kNull;

    // The database starts without default contents and without a document, since dxfIn fills it.
    AcDbDatabase source(false, true);
    if (source.dxfIn(diskPath.GetString()) != Acad::eOk) return AcDbObjectId::kNull;
    return copyDrawingIntoBlock(db, &source, name);
}

AcDbObjectId DwgLoad(const CString& filePath, AcDbDatabase* pDb) { return BlockDefLoad(filePath, CString(), pDb); }

AcDbObjectId BlockDefLoadFrom(const CString& folder, const CString& fileName, const CString& blockName,
                              AcDbDatabase* pDb)
{
    if (!IsPlainFileName(fileName)) return AcDbObjectId::kNull;
    return BlockDefLoad(CompleteFilePath(fileName, folder, CString("dwg")), blockName, pDb);
}
