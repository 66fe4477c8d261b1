#pragma once
// The scheme document's callbacks of the module: storeys and risers are the
// project's storey and riser elements with the module's extensions, reached
// through the navigation functions.

#include "scheme/model/CSgFilerZeq.h"

class CSgFilerZeqImpl : public CSgFilerZeq {
public:
    SG::tStorey& GetStorey(int index) override;
    SG::tStrangData& GetStrangData(int index) override;
    int GetStoreyCount() override;
    int GetStrangCount() override;
    void SetModified(int flag) override;
    void InsertStorey(int index) override;
    void RemoveStorey(int index) override;
    void InsertStrang(int index) override;
    void RemoveStrang(int index) override;
    int CopySymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to) override;
    void SetStoreyName(int index, const CString& name) override;
    void SetStrangName(int index, const CString& name) override;

    // Stand-ins for a storey or riser without element or extension, reset to
    // their constructed state each time they are handed out: what a caller
    // writes into one is lost and never reaches the next caller.
    static SG::tStorey& DefaultStorey();
    static SG::tStrangData& DefaultStrangData();
};
