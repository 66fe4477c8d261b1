/*
 * Declares the layer record, its table and the iterator over that table. The table and the
 * iterator get their behaviour from templates given the record type, so nearly all the layer's own
 * logic is in the record. Its ordinary setters ask for write access first, while the internal ones
 * assign an id directly.
 */
#pragma once
// Layers: colour, linetype, lineweight, and the frozen, off, locked,
// hidden and plottable switches.

#include "platform/arx/AcCmColor.h"
#include "platform/arx/AcDbSymbolTable.h"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
    AcDbLayerTableRecord();

    bool isFrozen() const { return m_frozen; }
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isOff() const { return m_off; }
    void setIsOff(bool off);
    bool isLocked() const { return m_locked; }
    void setIsLocked(bool locked);
    bool isHidden() const { return m_hidden; }
    Acad::ErrorStatus setIsHidden(bool hidden);
    bool isPlottable() const { return m_plottable; }
    Acad::ErrorStatus setIsPlottable(bool plottable);
    AcCmColor color() const { return m_color; }
    void setColor(const AcCmColor& color);
    AcDbObjectId linetypeObjectId() const { return m_linetype; }
    Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
    AcDb::LineWeight lineWeight() const { return m_lineWeight; }
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    const char* recordMarker() const override { return "AcDbLayerTableRecord"; }
    // Skips the write check of setLinetypeObjectId, so the caller must know that the record may be
    // changed at this point.
    void setLinetypeInternal(AcDbObjectId id) { m_linetype = id; }
    AcDbObjectId plotStyleInternal() const { return m_plotStyle; }
    void setPlotStyleInternal(AcDbObjectId id) { m_plotStyle = id; }

private:
    AcCmColor m_color;
    AcDbObjectId m_linetype;
    // Filled by group 390 on reading or by setPlotStyleInternal, and written back as group 390.
    AcDbObjectId m_plotStyle;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
    bool m_frozen = false;
    bool m_off = false;
    bool m_locked = false;
    bool m_hidden = false;
    // Must start true: dxfOutFields leaves out group 290 for a plottable layer, so a record read
    // without that group relies on this value.
    bool m_plottable = true;
};

class AcDbLayerTableIterator : public AcDbTypedSymbolTableIterator<AcDbLayerTableRecord> {
public:
    explicit AcDbLayerTableIterator(const AcDbSymbolTable* table) : AcDbTypedSymbolTableIterator(table) {}
};

class AcDbLayerTable : public AcDbTypedSymbolTable<AcDbLayerTableRecord, AcDbLayerTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTable);
    const char* tableName() const override { return "LAYER"; }
};
