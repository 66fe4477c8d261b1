/*
 * Declares a record that owns its dashes in a vector, and binds the generic symbol table and
 * iterator templates to that record. The number of dashes is the size of the vector and is stored
 * nowhere else. The pattern length is a value of its own, which the dash setters leave alone.
 */
#pragma once
// Linetypes: a description and a pattern of dashes (positive lengths are
// drawn, negative ones are gaps, 0 is a dot).

#include "platform/arx/AcDbSymbolTable.h"

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
    AcDbLinetypeTableRecord();

    Acad::ErrorStatus comments(ACHAR*& pString) const;
    Acad::ErrorStatus comments(const ACHAR*& pString) const;
    Acad::ErrorStatus setComments(const ACHAR* pString);
    double patternLength() const { return m_patternLength; }
    // Stored as given and not checked against the dashes, so a caller that edits dash lengths sets
    // this separately.
    Acad::ErrorStatus setPatternLength(double length);
    int numDashes() const { return static_cast<int>(m_dashes.size()); }
    Acad::ErrorStatus setNumDashes(int count);
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double value);
    bool isScaledToFit() const { return m_scaledToFit; }
    void setIsScaledToFit(bool scaledToFit);

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    const char* recordMarker() const override { return "AcDbLinetypeTableRecord"; }

    // A dash with the shape or text drawn in it (complex linetypes), kept.
    struct Dash {
        double length = 0.0;
        // 0 means a plain dash, and then none of the fields below is written out.
        Adesk::Int16 shapeFlags = 0;
        Adesk::Int16 shapeNumber = 0;
        AcDbObjectId shapeStyle;
        double shapeScale = 1.0;
        double shapeRotation = 0.0;
        double shapeOffsetX = 0.0;
        double shapeOffsetY = 0.0;
        std::u16string text;
    };

private:
    std::u16string m_comments;
    // Kept in pattern order, which is also the order of the 49 groups.
    std::vector<Dash> m_dashes;
    double m_patternLength = 0.0;
    bool m_scaledToFit = false;
};

class AcDbLinetypeTableIterator : public AcDbTypedSymbolTableIterator<AcDbLinetypeTableRecord> {
public:
    explicit AcDbLinetypeTableIterator(const AcDbSymbolTable* table) : AcDbTypedSymbolTableIterator(table) {}
};

class AcDbLinetypeTable : public AcDbTypedSymbolTable<AcDbLinetypeTableRecord, AcDbLinetypeTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);
    const char* tableName() const override { return "LTYPE"; }
};
