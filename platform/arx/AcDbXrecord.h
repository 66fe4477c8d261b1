#pragma once
// A record of tagged values kept in a dictionary: any group codes but 5 and
// 105 (its own handle) and 1000 and up (extended data), in the order given.

#include "platform/arx/AcDbObject.h"

class AcDbXrecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbXrecord);
    AcDbXrecord();
    ~AcDbXrecord() override;

    // A copy of the values as a chain for the caller (null when empty).
    Acad::ErrorStatus rbChain(resbuf** ppRb, AcDbDatabase* auxDb = nullptr) const;
    // Replaces the values; eInvalidInput (nothing changed) for a buffer whose
    // type is no storable group code.
    Acad::ErrorStatus setFromRbChain(const resbuf& pRb, AcDbDatabase* auxDb = nullptr);
    bool isXlateReferences() const { return m_xlate; }
    void setXlateReferences(bool translate) { m_xlate = translate; }
    Adesk::Int16 mergeStyle() const { return m_mergeStyle; }
    void setMergeStyle(Adesk::Int16 style) { m_mergeStyle = style; }

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    bool isOwnSubclassMarker(std::string_view marker) const override { return marker == "AcDbXrecord"; }

    const std::vector<AcDbValueItem>& items() const { return m_items; }

private:
    std::vector<AcDbValueItem> m_items;
    bool m_xlate = true;
    Adesk::Int16 m_mergeStyle = 1;
};
