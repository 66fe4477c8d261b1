/*
 * Holds the unit factor and the optional catalogue data that model objects share, and carries both
 * through DXF. Writing puts them behind the class's own subclass marker; reading collects the
 * items one at a time and builds the catalogue data once the object is complete. Setters ask
 * checkWrite first and change nothing when it fails.
 */
#include "platform/model3d/tvkDbBaseObject.h"

#include "platform/arx/AcDbDxfFiler.h"
#include "platform/arx/AcRxClass.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(tvkDbBaseObject, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TVKDBBASEOBJECT,
                        TORVEK)

double tvkDbBaseObject::objZeinh() const
{
    // The stored factor may be zero, negative or not finite, as neither the setter nor the reader
    // rejects it; callers get 1.0 then and can divide by the result.
    return std::isfinite(m_unitsPerMillimetre) && m_unitsPerMillimetre > 0.0 ? m_unitsPerMillimetre : 1.0;
}

Acad::ErrorStatus tvkDbBaseObject::setObjZeinh(double unitsPerMillimetre)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_unitsPerMillimetre = unitsPerMillimetre;
    return Acad::eOk;
}

const tvkBauteildaten* tvkDbBaseObject::getBauteildaten(int kind) const
{
    return kind == kCatalogData && m_catalogData ? &*m_catalogData : nullptr;
}

Acad::ErrorStatus tvkDbBaseObject::setBauteildaten(int kind, const tvkBauteildaten& data)
{
    if (kind != kCatalogData) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_catalogData = data;
    return Acad::eOk;
}

Acad::ErrorStatus tvkDbBaseObject::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "tvkDbBaseObject");
    filer->writeReal(40, m_unitsPerMillimetre);
    // The flag 290 tells existing catalogue data with empty texts from no data, so nothing is
    // written without data.
    if (m_catalogData) {
        filer->writeInteger(290, 1);
        filer->writeText(300, m_catalogData->getHersteller().ToQString().toStdU16String());
        filer->writeText(301, m_catalogData->getArtikelnummer().ToQString().toStdU16String());
        filer->writeText(302, m_catalogData->getKurzText().ToQString().toStdU16String());
    }
    return Acad::eOk;
}

bool tvkDbBaseObject::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (subclass != "tvkDbBaseObject") return AcDbEntity::dxfInItem(filer, item, subclass);
    switch (item.code) {
    case 40: m_unitsPerMillimetre = filer->realOf(item); return true;
    case 290: m_readCatalog = filer->boolOf(item); return true;
    case 300:
    case 301:
    // The codes 300 to 302 map to the indices 0 to 2: maker, article number, short text, in the
    // order written above.
    case 302: m_readTexts[item.code - 300] = CString(QString::fromStdU16String(filer->textOf(item))); return true;
    default: return false;
    }
}

void tvkDbBaseObject::dxfInDone(AcDbDxfFiler* filer)
{
    // Waiting until here makes the order of flag and texts irrelevant. Texts without the flag are
    // dropped, and the buffers are emptied for the next read.
    if (m_readCatalog) m_catalogData = tvkBauteildaten(m_readTexts[0], m_readTexts[1], m_readTexts[2]);
    m_readCatalog = false;
    for (CString& text : m_readTexts) text.Empty();
    AcDbEntity::dxfInDone(filer);
}

bool tvkDbBaseObject::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "tvkDbBaseObject" || AcDbEntity::isOwnSubclassMarker(marker);
}
