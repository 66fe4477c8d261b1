#pragma once
// The scheme document of one pipe network: net type, format version, edition
// name, usage units, settings, the modified flag and its drawing object. The
// storeys and risers live in the project and are reached through the
// plug-in's CSgFilerZeq.

#include "platform/basekit/CArrayEx.h"
#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"
#include "scheme/model/CSgFilerZeq.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgSchemeSettings.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangData.h"
#include "scheme/model/SgUsageUnit.h"

#include <functional>
#include <map>
#include <memory>

class CNodeTextWriter;
class CSgDrawing;

class CSgFiler {
public:
    static constexpr int CurrentVersion = 3;
    // Bounds on what a scheme file may make the document create.
    static constexpr int MaxStoreys = 500;
    static constexpr int MaxStrangs = 1000;
    // Risers times storeys.
    static constexpr int MaxRiserCells = 100000;

    int Version = CurrentVersion;      // always 3
    int FileVersion = CurrentVersion;  // of the scheme last read
    SG::ENetType NetType = SG::eNetNone;
    CArrayEx<SG::tUsageUnit> UsageUnits; // drinking water only
    int Modified = 0;
    SG::tSchemeSettings Settings;
    CString EditionName;               // empty: the current edition

    // The message of the last refused read or building import.
    static CString SchemeErrorText;
    // Why the scheme's check refused the last drawing run (the drawing's
    // box says it too); empty when the run passed the check.
    CString DrawRefusal;

    SCHEMEUI_EXPORT CSgFiler();
    SCHEMEUI_EXPORT ~CSgFiler();
    CSgFiler(const CSgFiler&) = delete;
    CSgFiler& operator=(const CSgFiler&) = delete;

    // --- document ---------------------------------------------------------------
    SCHEMEUI_EXPORT void Reset();
    SCHEMEUI_EXPORT void New(int netType);
    SCHEMEUI_EXPORT void Copy(const CSgFiler& other);
    SCHEMEUI_EXPORT BOOL Is(int netType) const;
    SCHEMEUI_EXPORT BOOL IsModified() const;
    SCHEMEUI_EXPORT void SetModified(int flag);
    SCHEMEUI_EXPORT void SetZeqImplPtr(CSgFilerZeq* zeq);
    CSgFilerZeq* GetZeqImplPtr() const { return m_zeq; }
    SCHEMEUI_EXPORT BOOL IsMorvanaSmart() const;
    SCHEMEUI_EXPORT void ReadVersion(const CString& text);
    void SetNetType(int netType);
    CSgDrawing* GetDrawing();

    // --- storeys and risers -------------------------------------------------------
    SCHEMEUI_EXPORT int GetStoreyCount() const;
    SCHEMEUI_EXPORT int GetStrangCount() const;
    // Index == count creates the storey first. Outside the project's storeys
    // the answer is a freshly reset default record.
    SCHEMEUI_EXPORT SG::tStorey& GetStorey(int index);
    SCHEMEUI_EXPORT const SG::tStorey& GetStorey(int index) const;
    SCHEMEUI_EXPORT SG::tStrangData& GetStrangData(int index);
    SCHEMEUI_EXPORT const SG::tStrangData& GetStrangData(int index) const;
    SCHEMEUI_EXPORT void InitStrang(int index);
    void InitStorey(int index);
    void AddStrang(int index);
    BOOL IsValidStorey(int index) const { return index >= 0 && index < GetStoreyCount(); }
    BOOL IsValidStrang(int index) const { return index >= 0 && index < GetStrangCount(); }
    // The riser of the storey; the storey's riser list grows to the index.
    SG::tStrang& GetStrang(int storey, int strang);
    SG::tStrangSide* GetStrangSide(const SG::tSidePos& pos);
    void RemoveStorey(int index);
    void RemoveStrang(int index);
    void ClearStrang(int storey, int strang);
    void ClearSide(int storey, int strang, int side);
    void CopySide(const SG::tSidePos& from, const SG::tSidePos& to);
    void CopyStrangToStorey(int fromStorey, int toStorey, int strang);
    void CopyStrangContent(int fromStorey, int fromStrang, int toStorey, int toStrang);
    void CopyStrang(int fromStrang, int toStrang);
    void MirrorSide(int storey, int strang, int side);
    BOOL SwapStrangs(int a, int b);

    // --- symbols ----------------------------------------------------------------------
    // The symbol at the position; a free slot gets an empty symbol.
    SCHEMEUI_EXPORT SG::tSymbol& GetSymbol(const SG::tSymbolPos& pos);
    // Read-only: a shared empty symbol for a free slot; a riser index outside
    // the storey's riser list throws CInvalidArgException.
    SCHEMEUI_EXPORT const SG::tSymbol& GetSymbol(const SG::tSymbolPos& pos) const;
    // Null for an invalid position or a free slot.
    SG::tSymbol* FindSymbol(const SG::tSymbolPos& pos);
    SCHEMEUI_EXPORT BOOL FindSymbolOfType(int type, SG::tSymbolPos& pos) const;
    SCHEMEUI_EXPORT SG::tSymbol* GetSymbolOfType(int type);
    SCHEMEUI_EXPORT const SG::tSymbol* GetSymbolOfType(int type) const;
    SCHEMEUI_EXPORT BOOL IsEmpty() const;
    BOOL IsSymbolOfNet(const SG::tSymbol& symbol) const;
    // Fills the run-time back-links and positions; `symbols` gets every symbol
    // in scheme order.
    void IndexSymbols(CArrayEx<const SG::tSymbol*>& symbols);
    void ResetDrawLinks();

    // --- usage units --------------------------------------------------------------
    int AddUsageUnit(const CString& name);
    int FindUsageUnit(int id) const;
    void RemoveUsageUnit(int id);

    // --- names and keys -------------------------------------------------------------
    CString GetDefaultStrangName(int index) const;
    void MakeStoreyNames(int index, CString& name, CString& layerKey) const;
    CString GetGeneratorKey() const;
    CString GetTradeName() const;
    CString GetSymbolPrefix() const;
    static CString GetSchemeDefinitionKey(int netType);
    CString GetSchemeExtentsKey() const;
    // The riser-label drawing: the settings' StrangLabel (when empty
    // "Heizung_Strang" in heating, "Strang" otherwise) in "Labels\\" below the
    // user data folder, localised. Empty when the name is no plain file name
    // (it comes from a scheme file) or no user data folder is known.
    void GetStrangLabelFile(CString& out) const;

    // --- files and texts ----------------------------------------------------------------
    SCHEMEUI_EXPORT BOOL WriteToFile(const CString& path) const;
    SCHEMEUI_EXPORT void WriteToString(CString& text, bool flag) const;
    BOOL ReadFromFile(const CString& path, int netType);
    BOOL ReadFromString(const CString& text, int netType);
    // Upgrades the content read from FileVersion to the current version, once
    // per content read.
    SCHEMEUI_EXPORT void UpdateScheme();
    // The whole scheme as a node tree (the caller owns it).
    CNode* BuildSchemeTree() const;
    // The same tree written piece by piece, one storey at a time.
    void WriteScheme(CNodeTextWriter& writer) const;
    BOOL ReadSchemeTree(const CNode& root, int netType);

    // --- building import (heating) ----------------------------------------------------
    BOOL ImportBuildingFile(const CString& path);
    BOOL ImportBuilding(const CNode& building);

private:
    // Reads a scheme text, storey by storey.
    BOOL ReadSchemeText(const CString& text, int netType);
    // The checks and the reading proper of a scheme's root; the storeys,
    // `storeys` of them, are read by `readStorey` into fresh records before
    // the document changes (false: more than a storey may hold).
    BOOL ReadScheme(const CNode& root, int netType, int storeys,
                    const std::function<bool(int index, SG::tStorey& record)>& readStorey);
    SG::tStorey& ScratchStorey() const;
    SG::tStrangData& ScratchStrangData() const;
    void CopySideContent(const SG::tSidePos& from, const SG::tSidePos& to);

    std::unique_ptr<CSgDrawing> m_drawing;
    CSgFilerZeq* m_zeq = nullptr;
    bool m_updated = false;             // UpdateScheme ran for the content read
    std::map<int, int> m_usageUnitMap;  // replacement units of one copy operation
    mutable SG::tStorey m_scratchStorey;
    mutable SG::tStrangData m_scratchStrangData;
};
