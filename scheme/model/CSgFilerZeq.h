#pragma once
// The callbacks through which a scheme document reaches its storeys and
// risers: they live in the calculation project as element extensions of the
// plug-in, which implements this interface and sets it on its document.

#include "platform/mfc/CString.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangData.h"

class CSgFilerZeq {
public:
    virtual SG::tStorey& GetStorey(int index) = 0;
    virtual SG::tStrangData& GetStrangData(int index) = 0;
    virtual int GetStoreyCount() = 0;
    virtual int GetStrangCount() = 0;
    // The project is modified.
    virtual void SetModified(int flag) = 0;
    // A storey element is created at the index.
    virtual void InsertStorey(int index) = 0;
    virtual void RemoveStorey(int index) = 0;
    // A riser element is created at the index.
    virtual void InsertStrang(int index) = 0;
    virtual void RemoveStrang(int index) = 0;
    // The project element linked to a symbol is copied for the symbol's copy;
    // 0 means the copy is not wanted.
    virtual int CopySymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to) = 0;
    virtual void SetStoreyName(int index, const CString& name) = 0;
    virtual void SetStrangName(int index, const CString& name) = 0;

protected:
    // The document never owns or deletes its callback object.
    ~CSgFilerZeq() = default;
};
