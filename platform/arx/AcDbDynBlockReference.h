#pragma once
// Dynamic-block access to a block reference. Drawings here have no dynamic
// blocks (no block carries parameters), so every reference answers as a
// plain one: not dynamic, no properties.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"

#include <string>

// A property value: a result buffer (restype RTREAL, RTSHORT, RTSTR ...).
struct AcDbEvalVariant : public resbuf {
    AcDbEvalVariant()
    {
        rbnext = nullptr;
        restype = RTNONE;
        resval.rreal = 0.0;
    }
};

class AcDbDynBlockReferenceProperty {
public:
    const ACHAR* propertyName() const { return m_name.c_str(); }
    AcDbEvalVariant value() const { return m_value; }
    bool readOnly() const { return true; }

private:
    std::u16string m_name;
    AcDbEvalVariant m_value;
};

using AcDbDynBlockReferencePropertyArray = AcArray<AcDbDynBlockReferenceProperty>;

class AcDbDynBlockReference {
public:
    explicit AcDbDynBlockReference(AcDbObjectId blockRefId) : m_ref(blockRefId) {}
    // Whether the block table record is a dynamic block definition.
    static bool isDynamicBlock(AcDbObjectId blockTableRecordId);
    bool isDynamicBlock() const { return false; }
    void getBlockProperties(AcDbDynBlockReferencePropertyArray& properties) const { properties.removeAll(); }
    // The block the reference shows (a dynamic reference's own definition).
    AcDbObjectId dynamicBlockTableRecord() const;
    AcDbObjectId blockReferenceId() const { return m_ref; }

private:
    AcDbObjectId m_ref;
};
