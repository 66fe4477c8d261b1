/*
 * Declares the text style record, its table and the iterator over that table. The record keeps the
 * values itself, while table and iterator get their behaviour from templates typed on the record.
 * Getters return what is stored; the setters report a status, except setFlagBits().
 */
#pragma once
// Text styles: font file, height (0 variable), width factor, obliquing.

#include "platform/arx/AcDbSymbolTable.h"

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
    AcDbTextStyleTableRecord();

    // The pointer handed out belongs to the record, so copy the text if it must outlive the next
    // change.
    Acad::ErrorStatus fileName(const ACHAR*& fileName) const;
    Acad::ErrorStatus setFileName(const ACHAR* fileName);
    Acad::ErrorStatus bigFontFileName(const ACHAR*& fileName) const;
    Acad::ErrorStatus setBigFontFileName(const ACHAR* fileName);
    double textSize() const { return m_textSize; }
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const { return m_xScale; }
    Acad::ErrorStatus setXScale(double factor);
    double obliquingAngle() const { return m_oblique; }
    Acad::ErrorStatus setObliquingAngle(double angle);
    double priorSize() const { return m_priorSize; }
    Acad::ErrorStatus setPriorSize(double size);
    Adesk::UInt8 flagBits() const { return m_flagBits; }
    void setFlagBits(Adesk::UInt8 flags);
    // Tests the inherited m_flags, not m_flagBits: with m_flags 5 both this and isVertical() are
    // true, with 4 only isVertical().
    bool isShapeFile() const { return (m_flags & 1) != 0; }
    bool isVertical() const { return (m_flags & 4) != 0; }

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    const char* recordMarker() const override { return "AcDbTextStyleTableRecord"; }

private:
    std::u16string m_fileName;
    std::u16string m_bigFontFileName;
    double m_textSize = 0.0;
    // Starts at 1.0 because zero lies outside the range setXScale() accepts.
    double m_xScale = 1.0;
    double m_oblique = 0.0;
    double m_priorSize = 2.5;
    Adesk::UInt8 m_flagBits = 0;
};

class AcDbTextStyleTableIterator : public AcDbTypedSymbolTableIterator<AcDbTextStyleTableRecord> {
public:
    explicit AcDbTextStyleTableIterator(const AcDbSymbolTable* table) : AcDbTypedSymbolTableIterator(table) {}
};

class AcDbTextStyleTable : public AcDbTypedSymbolTable<AcDbTextStyleTableRecord, AcDbTextStyleTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);
    const char* tableName() const override { return "STYLE"; }
};
