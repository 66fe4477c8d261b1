#pragma once
// The definition of a raster image: the image file and its size in pixels.
// Definitions live in the image dictionary ("ACAD_IMAGE_DICT" of the named
// object dictionary); images refer to them.
//
// Loading reads only the file's header for its size in pixels (PNG, JPEG,
// BMP, GIF and TIFF); there is no display.

#include "platform/arx/AcDbObject.h"
#include "platform/arx/base/AcGeVector2d.h"

#include <string>

class AcDbRasterImageDef : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbRasterImageDef);
    AcDbRasterImageDef();
    ~AcDbRasterImageDef() override;

    Acad::ErrorStatus setSourceFileName(const ACHAR* pPathName);
    const ACHAR* sourceFileName() const { return m_path.c_str(); }
    const ACHAR* activeFileName() const { return m_path.c_str(); }
    // eFileNotFound when the file cannot be opened, eInvalidInput when it is
    // no image of a kind named above.
    Acad::ErrorStatus load();
    Acad::ErrorStatus unload(bool modifyDatabase = true);
    bool isLoaded() const { return m_loaded; }
    // Size in pixels.
    AcGeVector2d size() const { return m_size; }
    // Size of one pixel in drawing units (1 by default).
    AcGeVector2d resolutionMMPerPixel() const { return m_pixel; }
    Acad::ErrorStatus setResolutionMMPerPixel(const AcGeVector2d& resMMPerPixel);

    // The image dictionary of the database; null when it has none.
    static AcDbObjectId imageDictionary(AcDbDatabase* pDb);
    // Makes the image dictionary when missing; its id either way.
    static Acad::ErrorStatus createImageDictionary(AcDbDatabase* pDb, AcDbObjectId& dictId);

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override { return marker == "AcDbRasterImageDef"; }

private:
    std::u16string m_path;
    AcGeVector2d m_size;
    AcGeVector2d m_pixel{1.0, 1.0};
    bool m_loaded = false;
    Adesk::Int16 m_units = 0;
};
