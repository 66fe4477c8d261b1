#pragma once
// One symbol of a riser scheme: its slot key on the side, its CAD block, its
// connection and loop modes, the project link, a property block by symbol
// type, its two pipe sections, the parts of a composite symbol and the
// run-time state the drawing fills.

#include "platform/mfc/CString.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgEnums.h"
#include "scheme/model/SgFHManifoldData.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgPropertyBlocks.h"
#include "scheme/model/SgSchemeExtents.h"
#include "scheme/model/SgRadiatorData.h"
#include "scheme/model/SgSection.h"
#include "scheme/model/SgSymbolDrawData.h"
#include "scheme/model/SgSymbolProps.h"

#include <cstring>
#include <initializer_list>
#include <memory>

class CNode;
#include <utility>

// The draw-data kinds of the drawing layer; the getters below are defined there.
namespace SgDraw {
class tArmature;
class tHeaterConn;
class tTPeace;
} // namespace SgDraw
class CSgGasMeter;
class CSgPipeRunManifold;
class CSgHouseConnection;
class CSgManifoldHeating;
class CSgManifoldSanitary;
class CSgMultiGasMeter;
class CSgMultiWaterCounter;

namespace SG {

class AttrConnList;
struct tStrangSide;

// Run-time state of a drawn symbol; cleared by Reset, never stored.
struct tSymbolRunTime {
    tSymbolPos Pos;                           // set by CSgFiler::IndexSymbols
    tObjectId DrawnId = 0;                    // the drawn block reference
    std::unique_ptr<tSymbolDrawData> DrawData; // owned
    // Set by the placement: extents relative to the insertion point (empty
    // until measured), the insertion point and the symbol's layer.
    tExtents3 Extents;
    tPoint3 InsertPoint;
    tObjectId Layer = 0;
    std::unique_ptr<tSymbolConnections> Connections; // owned; the drawing's SG::AttrConnList
    // Claim bits of the connection list: bit M set once a chain of medium M
    // took the symbol open, so that a later chain of M leaves it skipped.
    unsigned int ClaimBits = 0;
};

// The owned property block of a symbol: a fixed record as bytes, or a text.
// Copies are deep; a moved-from block is empty.
class tPropertyBlock {
public:
    // Kinds of the block; which one a symbol has follows its type.
    enum EKind : int {
        eNone = 0,
        eRadiator,
        eFHManifold,
        eHouseConn,
        eHotWaterTank,
        eGasMeter,
        eText,
    };

    tPropertyBlock() = default;
    tPropertyBlock(const tPropertyBlock& o) { *this = o; }
    tPropertyBlock(tPropertyBlock&& o) noexcept { *this = std::move(o); }
    tPropertyBlock& operator=(const tPropertyBlock& o)
    {
        if (this == &o) return *this;
        m_bytes.reset(o.m_bytes ? new unsigned char[static_cast<size_t>(o.m_size)] : nullptr);
        if (m_bytes) std::memcpy(m_bytes.get(), o.m_bytes.get(), static_cast<size_t>(o.m_size));
        m_size = o.m_size;
        m_kind = o.m_kind;
        m_text = o.m_text;
        return *this;
    }
    tPropertyBlock& operator=(tPropertyBlock&& o) noexcept
    {
        if (this == &o) return *this;
        m_bytes = std::move(o.m_bytes);
        m_size = o.m_size;
        m_kind = o.m_kind;
        m_text = std::move(o.m_text);
        o.Clear();
        return *this;
    }

    EKind Kind() const { return m_kind; }
    int Size() const { return m_size; }
    void Clear()
    {
        m_bytes.reset();
        m_size = 0;
        m_kind = eNone;
        m_text.Empty();
    }
    // The storage of that kind; a block of another kind is dropped first and
    // `fresh` tells that the storage is new.
    void* Use(EKind kind, int size, bool& fresh)
    {
        fresh = m_kind != kind;
        if (fresh) {
            Clear();
            m_kind = kind;
            if (kind != eText) {
                m_bytes.reset(new unsigned char[static_cast<size_t>(size)]);
                m_size = size;
            }
        }
        return Raw();
    }
    const void* Find(EKind kind) const { return m_kind == kind ? Raw() : nullptr; }
    const void* Raw() const
    {
        if (m_kind == eNone) return nullptr;
        return m_kind == eText ? static_cast<const void*>(&m_text) : m_bytes.get();
    }
    void* Raw() { return const_cast<void*>(static_cast<const tPropertyBlock*>(this)->Raw()); }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    int m_size = 0;
    EKind m_kind = eNone;
    CString m_text;
};

struct tSymbol {

    int Key = -1;           // slot key on the side; -1 takes no slot
    CString BlockName;      // a symbol is valid when this is not empty
    // The drawn entity's extended data as a node tree (see SymbolXDataText.h),
    // null for none; files carry it as the symbol's "xData" child, whatever
    // the root is called. Never changed in place: copies of the symbol share it.
    std::shared_ptr<const CNode> xData;
    int ConnMode = -1;
    ESymbolType Type = eSymOutletOrTee;
    int ConsumUnitId = 0;   // usage unit, 0 none
    int LoopMode[2] = {-1, -1};
    CString ConnSetName;    // connection set of radiators
    CString Hdl2d;          // handle of a linked drawing entity; "0" or empty: none
    int Pin = 0;            // linked project element, 0 none
    int ValveType = 1;
    int Mode = 1;
    tSection Section0;      // in front of the symbol
    tSection Section1;      // behind the symbol
    std::unique_ptr<tStrangSide> SubElements; // parts of a composite symbol
    std::unique_ptr<tSymbolProps> Props;
    tSymbolRunTime RunTime;

    SCHEMEUI_EXPORT tSymbol();
    SCHEMEUI_EXPORT tSymbol(const tSymbol& other);
    // Moves hand over everything, property block included, so that arrays of
    // symbols shift their elements without mixing them.
    tSymbol(tSymbol&&) noexcept = default;
    tSymbol& operator=(tSymbol&&) noexcept = default;
    inline ~tSymbol(); // defined in SgStrangSide.h, where the side type is complete
    // Stored fields, both sections and the drawn block id. Property block and
    // sub-elements are replaced by deep copies when the source has them and
    // stay as they are otherwise; the catalogue properties follow the source.
    SCHEMEUI_EXPORT tSymbol& operator=(const tSymbol& other);
    void AssignKeepKey(const tSymbol& other);

    // Back to an empty slot. The block name and extended data are emptied only
    // for a symbol with a key.
    void Reset();

    void SetBlockName(const CString& name);
    // The block's "DisplayName" in the symbol files, else the block name.
    CString GetDisplayName() const;
    // For radiators and T-pieces the old mode's number at the end of the block
    // name is replaced by the new one.
    void SetConnMode(int mode);

    // Is and IsValid stay out of line: the plug-ins link against them.
    SCHEMEUI_EXPORT BOOL Is(int type) const;
    // Types listed until -1 or the end of the list; in line, so that the
    // drawing loops' tests of a few types are compares where the symbol is
    // read anyway.
    BOOL IsAnyOf(std::initializer_list<int> types) const
    {
        for (int t : types) {
            if (t == -1) break;
            if (Type == t) return TRUE;
        }
        return FALSE;
    }
    SCHEMEUI_EXPORT BOOL IsValid() const;
    BOOL IsForNet(unsigned int mask) const;
    ESymbolType GetType() const { return Type; }
    void ClearLink()
    {
        Pin = 0;
        Hdl2d.Empty();
    }

    void AddSubElement(const tSymbol& s);
    BOOL HasSubElements() const;
    // Null without a drawn block; the symbol itself without sub-elements; else
    // the sub-element drawn as the same entity, or null.
    SCHEMEUI_EXPORT tSymbol* GetMainSubElem();

    tSymbolProps& GetOrCreateProps();
    tSymbolProps* GetProps() const { return Props.get(); }
    BOOL HasProps() const { return Props != nullptr; }

    // Property blocks, created with their defaults on first access. A block of
    // another kind is replaced by the asked one.
    tRadiatorData& GetRadiatorData();
    tFHManifoldData& GetFHManifoldData();
    tHouseConnData& GetHouseConnectionData();
    tHotWaterTankData& GetHotWaterTankData();
    tGasMeterData& GetGasMeterData();
    CString& GetTextData();
    // The block of that kind when the symbol has one, else null.
    const tRadiatorData* FindRadiatorData() const;
    const tFHManifoldData* FindFHManifoldData() const;
    const tHouseConnData* FindHouseConnectionData() const;
    const tHotWaterTankData* FindHotWaterTankData() const;
    const tGasMeterData* FindGasMeterData() const;
    const CString* FindTextData() const;
    // The raw block (bytes, or the text object for text blocks) or null.
    const void* GetPropertyBlock() const;
    int GetPropertyBlockSize() const { return m_block.Size(); }
    tPropertyBlock::EKind GetPropertyBlockKind() const { return m_block.Kind(); }
    void DeletePropertyBlock() { m_block.Clear(); }

    tSymbolDrawData* GetDrawData() const { return RunTime.DrawData.get(); }
    // The draw data as that kind (drawing layer); with `create` a symbol
    // without draw data gets a new object. Null when the symbol carries draw
    // data of another kind, which is never replaced.
    tSymbolDrawData* GetOrCreateDrawData();
    SgDraw::tArmature* GetArmature(BOOL create = FALSE);
    SgDraw::tArmature* GetOrCreateArmature() { return GetArmature(TRUE); }
    SgDraw::tHeaterConn* GetHeaterConn(BOOL create = FALSE);
    SgDraw::tHeaterConn* GetOrCreateHeaterConn() { return GetHeaterConn(TRUE); }
    BOOL HasHeaterConn() const;
    SgDraw::tTPeace* GetTPeace(BOOL create = FALSE);
    SgDraw::tTPeace* GetOrCreateTPeace() { return GetTPeace(TRUE); }
    CSgPipeRunManifold* GetPipeRunManifold(BOOL create = FALSE);
    CSgPipeRunManifold* GetOrCreatePipeRunManifold() { return GetPipeRunManifold(TRUE); }
    CSgManifoldSanitary* GetManifoldSanitary(BOOL create = FALSE);
    CSgManifoldSanitary* GetOrCreateManifoldSanitary() { return GetManifoldSanitary(TRUE); }
    CSgGasMeter* GetGasMeter(BOOL create = FALSE);
    CSgGasMeter* GetOrCreateGasMeter() { return GetGasMeter(TRUE); }
    CSgMultiGasMeter* GetMultiGasMeter(BOOL create = FALSE);
    CSgMultiGasMeter* GetOrCreateMultiGasMeter() { return GetMultiGasMeter(TRUE); }
    CSgManifoldHeating* GetManifoldHeating(BOOL create = FALSE);
    CSgManifoldHeating* GetOrCreateManifoldHeating() { return GetManifoldHeating(TRUE); }
    CSgHouseConnection* GetHouseConnection(BOOL create = FALSE);
    CSgHouseConnection* GetOrCreateHouseConnection() { return GetHouseConnection(TRUE); }
    CSgMultiWaterCounter* GetMultiWaterCounter(BOOL create = FALSE);
    CSgMultiWaterCounter* GetOrCreateMultiWaterCounter() { return GetMultiWaterCounter(TRUE); }
    BOOL HasClaim(unsigned int bits) const { return (RunTime.ClaimBits & bits) ? TRUE : FALSE; }
    void SetClaim(unsigned int bits, BOOL set)
    {
        if (set) RunTime.ClaimBits |= bits;
        else RunTime.ClaimBits &= ~bits;
    }
    // The connection list (drawing layer), made when missing; null when none.
    AttrConnList& GetOrCreateAttrConns();
    AttrConnList* GetAttrConns() const;

private:
    tPropertyBlock m_block;
};

} // namespace SG

#include "scheme/model/SgStrangSide.h"
