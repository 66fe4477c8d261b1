// The database's files: DXF out (also for saveAs) and DXF in.
#include "platform/arx/AcDbDatabase.h"

#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfReader.h"
#include "platform/arx/DxfWriter.h"

Acad::ErrorStatus AcDbDatabase::dxfOut(const ACHAR* fileName, int, AcDb::AcDbDwgVersion, bool)
{
    if (!fileName || !*fileName) return Acad::eInvalidInput;
    std::string error;
    const Acad::ErrorStatus es = dxfWriteFile(*this, arxToUtf8(fileName), error);
    m_state->lastError = error;
    return es;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, bool, AcDb::AcDbDwgVersion dwgVer, void*)
{
    // The temporary file and rename of dxfOut keep the old file until the
    // new one is complete, which is what the backup renaming is for.
    const Acad::ErrorStatus es = dxfOut(fileName, 16, dwgVer);
    if (es == Acad::eOk) m_state->dbmod = 0;
    return es;
}

Acad::ErrorStatus AcDbDatabase::dxfIn(const ACHAR* dxfFilename, const ACHAR*)
{
    if (!dxfFilename || !*dxfFilename) return Acad::eInvalidInput;
    DxfReadReport report;
    const Acad::ErrorStatus es = dxfReadFile(*this, arxToUtf8(dxfFilename), report);
    m_state->lastError = report.error;
    return es;
}
