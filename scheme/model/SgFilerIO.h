#pragma once
// Every scheme record to and from a node tree, and the pieces that the
// plug-ins keep in the project file (CProNodeBase). Leaves are written only
// when they differ from a freshly constructed record; a reader leaves a
// field unchanged when its leaf is missing or unreadable.

#include "platform/basekit/Node.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgSchemeSettings.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangData.h"

class CNodeTextWriter;
class CSgFiler;
class CNodeView;

namespace SgFilerIO {

// --- project-file pieces (exported to the plug-ins) ---------------------------------
// Each Add builds the record's node, converts it and adds it under `parent`;
// the answer is the added child (null for a null parent).
SCHEMEUI_EXPORT CProNodeBase* AddStoreyNode(CProNodeBase* parent, const SG::tStorey& storey);
SCHEMEUI_EXPORT CProNodeBase* AddStrangDataNode(CProNodeBase* parent, const SG::tStrangData& data, int netType);
SCHEMEUI_EXPORT CProNodeBase* AddSettingsNode(CProNodeBase* parent, const SG::tSchemeSettings& settings, int netType);
// Null, and nothing added, when the document has no usage units.
SCHEMEUI_EXPORT CProNodeBase* AddUsageUnits(CProNodeBase* parent, const CSgFiler& filer);
// FALSE, with the storey unchanged, when the node holds more than a storey
// may (see the bounds below) or is null.
SCHEMEUI_EXPORT BOOL ReadStoreyNode(const CProNodeBase* node, SG::tStorey& storey);
SCHEMEUI_EXPORT void ReadStrangDataNode(const CProNodeBase* node, SG::tStrangData& data, int netType);
SCHEMEUI_EXPORT void ReadSettingsNode(const CProNodeBase* node, SG::tSchemeSettings& settings, int netType);
SCHEMEUI_EXPORT void ReadUsageUnits(const CProNodeBase* node, CSgFiler& filer);
// Structural conversions; the caller owns the answer (null for null).
SCHEMEUI_EXPORT CProNodeBase* ConvertToProNode(const CNode* node);
SCHEMEUI_EXPORT CNode* ConvertToTreeItems(const CProNodeBase* node);

// --- record nodes -----------------------------------------------------------------------
// The record readers answer false when the node holds more than the bounds
// at the end allow (symbols on a side, risers in a storey); the record is
// then read only in part and must be dropped, never cut to the bounds.
// What the record writers write. Whole schemes (scheme files and texts)
// carry leaves that the project's pieces leave out: storey name and height,
// riser name and temperatures, a symbol's connection set.
struct tWriteOptions {
    bool WholeScheme = false;
};

// A section child of that name, when the section is defined.
void AddSectionNode(CNode& parent, const SG::tSection& section, const CString& name);
void ReadSectionNode(const CNode& node, SG::tSection& section);

void AddSymbolNode(CNode& parent, const SG::tSymbol& symbol, const tWriteOptions& options = {});
bool ReadSymbolNode(const CNode& node, SG::tSymbol& symbol);
void AddSideNode(CNode& parent, const SG::tStrangSide& side, const CString& name, const tWriteOptions& options = {});
bool ReadSideNode(const CNode& node, SG::tStrangSide& side);
void AddStrangNode(CNode& parent, const SG::tStrang& strang, const tWriteOptions& options = {});
// The same riser node written straight into `writer`, inside its open node,
// with no tree in between.
void AddStrangNode(CNodeTextWriter& writer, const SG::tStrang& strang, const tWriteOptions& options = {});
bool ReadStrangNode(const CNode& node, SG::tStrang& strang);
bool ReadStrangNode(const CNodeView& node, SG::tStrang& strang);

CNode* BuildStoreyNode(const SG::tStorey& storey, const tWriteOptions& options = {});
// The storey's node with its leaves only; its risers follow as AddStrangNode
// children (BuildStoreyNode adds them all).
CNode* BuildStoreyHead(const SG::tStorey& storey, const tWriteOptions& options = {});
bool ReadStorey(const CNode& node, SG::tStorey& storey);
// ReadStorey in pieces, for a storey read child by child: its leaves, and
// each child in order, `index` counting the risers read (0 at the first).
void ReadStoreyLeaves(const CNode& node, SG::tStorey& storey);
bool ReadStoreyChild(const CNode& child, SG::tStorey& storey, int& index);
bool ReadStoreyChild(const CNodeView& child, SG::tStorey& storey, int& index);
CNode* BuildStrangDataNode(const SG::tStrangData& data, int netType, const tWriteOptions& options = {});
void ReadStrangData(const CNode& node, SG::tStrangData& data, int netType);
CNode* BuildSettingsNode(const SG::tSchemeSettings& settings, int netType);
void ReadSettings(const CNode& node, SG::tSchemeSettings& settings, int netType);
// Null when the document has no usage units.
CNode* BuildUsageUnitsNode(const CSgFiler& filer);
// A node not named "UsageUnits" is read in the old form (units under the root).
void ReadUsageUnitsFrom(const CNode& node, CSgFiler& filer);

// Bounds on what an untrusted node tree may make a reader create.
constexpr int MaxSymbolKey = 100000;
constexpr int MaxSymbolsPerSide = 10000;

} // namespace SgFilerIO
