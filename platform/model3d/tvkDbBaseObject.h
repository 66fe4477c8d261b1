#pragma once
// tvkDbBaseObject: the base of the 3D model's own objects in a drawing. It
// knows the drawing units per millimetre it was drawn in and may carry
// component data: of kind 15 the catalogue data (manufacturer, article
// number, short text), none unless set. Nothing here draws these objects;
// files keep them (a bare base object as "TVKDBBASEOBJECT").

#include "platform/arx/AcDbEntity.h"
#include "platform/mfc/CString.h"

#include <optional>

class tvkBauteildaten {
public:
    tvkBauteildaten() = default;
    tvkBauteildaten(const CString& manufacturer, const CString& articleNumber, const CString& shortText)
        : m_manufacturer(manufacturer), m_articleNumber(articleNumber), m_shortText(shortText)
    {
    }
    const CString& getHersteller() const { return m_manufacturer; }
    const CString& getArtikelnummer() const { return m_articleNumber; }
    const CString& getKurzText() const { return m_shortText; }

private:
    CString m_manufacturer;
    CString m_articleNumber;
    CString m_shortText;
};

class tvkDbBaseObject : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(tvkDbBaseObject);
    static constexpr int kCatalogData = 15;

    tvkDbBaseObject() = default;

    // Drawing units per millimetre; a factor that is not a positive finite
    // number counts as 1.0.
    double objZeinh() const;
    Acad::ErrorStatus setObjZeinh(double unitsPerMillimetre);

    // The component data of that kind; null for another kind or none set.
    // Valid while the object is open.
    const tvkBauteildaten* getBauteildaten(int kind) const;
    Acad::ErrorStatus setBauteildaten(int kind, const tvkBauteildaten& data);

    // File form: after the marker "tvkDbBaseObject" 40 the units per
    // millimetre, then, with catalogue data, 290 1 and 300 to 302 its texts.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

private:
    double m_unitsPerMillimetre = 1.0;
    std::optional<tvkBauteildaten> m_catalogData;
    // While reading: the catalogue texts come after their flag.
    CString m_readTexts[3];
    bool m_readCatalog = false;
};
