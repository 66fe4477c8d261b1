/*
 * Defines the registered application record and its table for DXF; the record writes its flags
 * after the base class's groups.
 */
#include "platform/arx/AcDbRegAppTable.h"

ACRX_HVAC_DXF_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, u"APPID")
ACRX_HVAC_DXF_MEMBERS(AcDbRegAppTable, AcDbSymbolTable, u"")

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;

Acad::ErrorStatus AcDbRegAppTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbSymbolTableRecord::dxfOutFields(filer);
    filer->writeInteger(70, m_flags);
    return Acad::eOk;
}
