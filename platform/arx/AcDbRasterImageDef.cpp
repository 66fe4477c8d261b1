/*
 * Keeps the path, pixel size and load state of an image file, and finds or creates the dictionary
 * in which a drawing holds such definitions. Setting a path only records it; load then reads the
 * dimensions from the file. The size outlives unload and is written to DXF, so a definition read
 * back has its size without the image file being opened.
 */
#include "platform/arx/AcDbRasterImageDef.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/ArxImageSize.h"
#include "platform/arx/ArxText.h"

#include <cstdio>

ACRX_HVAC_DXF_MEMBERS(AcDbRasterImageDef, AcDbObject, u"IMAGEDEF")

AcDbRasterImageDef::AcDbRasterImageDef() = default;
AcDbRasterImageDef::~AcDbRasterImageDef() = default;

Acad::ErrorStatus AcDbRasterImageDef::setSourceFileName(const ACHAR* pPathName)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!pPathName) return Acad::eInvalidInput;
    m_path = pPathName;
    // The size still describes the former file until load succeeds.
    m_loaded = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImageDef::load()
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    const std::string path = arxToUtf8(m_path);
    // Opening the file first tells a missing or unopenable file (eFileNotFound) from one whose
    // dimensions can't be read (eInvalidInput). Either failure leaves the size and load state as
    // they were.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Acad::eFileNotFound;
    std::fclose(f);
    int w = 0, h = 0;
    if (!arxImageSize(path, w, h)) return Acad::eInvalidInput;
    m_size = AcGeVector2d(w, h);
    m_loaded = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImageDef::unload(bool)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Only the flag changes; the size stays, so images linked to this definition keep their scale.
    m_loaded = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImageDef::setResolutionMMPerPixel(const AcGeVector2d& resMMPerPixel)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(resMMPerPixel.x > 0.0 && resMMPerPixel.y > 0.0)) return Acad::eInvalidInput;
    m_pixel = resMMPerPixel;
    return Acad::eOk;
}

AcDbObjectId AcDbRasterImageDef::imageDictionary(AcDbDatabase* pDb)
{
    if (!pDb) return AcDbObjectId::kNull;
    AcDbDictionary* nod = nullptr;
    if (pDb->getNamedObjectsDictionary(nod) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    // The status is not checked: without an entry the caller is meant to see the null id.
    nod->getAt(u"ACAD_IMAGE_DICT", id);
    nod->close();
    return id;
}

Acad::ErrorStatus AcDbRasterImageDef::createImageDictionary(AcDbDatabase* pDb, AcDbObjectId& dictId)
{
    if (!pDb) return Acad::eNoDatabase;
    // An existing dictionary is returned as is, so repeated calls are harmless. The lookup has
    // closed the named objects dictionary again before it is opened for write below.
    dictId = imageDictionary(pDb);
    if (!dictId.isNull()) return Acad::eOk;
    AcDbDictionary* nod = nullptr;
    Acad::ErrorStatus es = pDb->getNamedObjectsDictionary(nod, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    auto* dict = new AcDbDictionary;
    es = nod->setAt(u"ACAD_IMAGE_DICT", dict, dictId);
    // Closed before the status is tested, so both outcomes release it.
    nod->close();
    if (es != Acad::eOk) {
        // A dictionary that was not added still belongs to this function; once added it belongs to
        // the database and is only closed.
        delete dict;
        return es;
    }
    dict->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImageDef::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbObject::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbRasterImageDef");
    filer->writeInteger(90, 0);
    filer->writeText(1, m_path);
    filer->writeCoords(10, m_size.x, m_size.y, 0.0, false);
    filer->writeCoords(11, m_pixel.x, m_pixel.y, 0.0, false);
    filer->writeInteger(280, m_loaded ? 1 : 0);
    filer->writeInteger(281, m_units);
    return Acad::eOk;
}

bool AcDbRasterImageDef::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 90: return true;
    case 1: m_path = filer->textOf(item); return true;
    case 10: m_size.x = filer->realOf(item); return true;
    case 20: m_size.y = filer->realOf(item); return true;
    case 11: m_pixel.x = filer->realOf(item); return true;
    case 21: m_pixel.y = filer->realOf(item); return true;
    // The flag is taken from the file as it stands, without checking that the image exists.
    case 280: m_loaded = filer->integerOf(item) != 0; return true;
    case 281: m_units = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    default: return AcDbObject::dxfInItem(filer, item, subclass);
    }
}
