#pragma once
// The texts and colours the scheme generator shows in its cells, tooltips,
// menus and row painting. All texts are German source texts through the
// scheme module's translation.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"
#include "scheme/model/SgRadiatorData.h"
#include "scheme/model/SgSection.h"
#include "scheme/model/SgStrangData.h"
#include "scheme/model/SgSymbol.h"

class CSgFiler;

// "2,0/3" for 2.0 m and 3 bends, "1,50" for 1.5 m, "../2" for bends only,
// empty for neither.
CString FormatSectionCaption(const SG::tSection& section);
// Room number, a line break and the output in watts.
CString FormatRadiatorButtonText(const SG::tRadiatorData& radiator);
// Room, description, product and "height/depth/length, output W", joined
// with ", ".
CString FormatRadiatorTooltip(const SG::tRadiatorData& radiator);
// The strang's name with its valve, temperatures (heating), separate outlet,
// control valve and filter; empty for an invalid strang.
CString GetStrangTooltip(const CSgFiler& scheme, int strang);
// The heating strang valve kinds 0 to 3 ("kein Ventil" ... "Absperrarmatur"),
// the control valve kinds 0 to 2, and the slide of a strang valve kind;
// empty for any other value.
CString GetStrangValveText(int type);
CString GetControlValveText(int type);
CString GetStrangValveSlide(int type);
// The "DisplayName" of the block in the symbol files, translated; the block
// name when the symbol files do not know the block.
CString GetDisplayName(const CString& blockName);
// "Einbauhöhe (<height>) ..." with catalogue properties, "Einbauhöhe..."
// without.
CString GetHeightMenuText(const SG::tSymbol& symbol);
// " (aktiviert)" for 1, " (deaktiviert)" for 0, empty otherwise.
CString FormatActiveState(int state);
// The name of the medium record that the entity's layer name carries;
// empty without a medium code, record or open entity.
CString GetLayerMediumName(const AcDbObjectId& entity);

// The pen colour of a medium bit; circulation is violet with a water heater
// (mode above 0), amber without.
COLORREF GetMediumColour(int medium, int waterHeaterMode);
// The net's main medium: 8 drinking water, 1 heating, 8192 gas, 128 waste
// water, 0 none.
int GetNetMedium(int netType);
// Drinking water uses the media up to the strang's MaxPipeType; every other
// net every medium but 0.
BOOL IsMediumUsed(int medium, const SG::tStrangData& strang, int netType);
// By usage unit modulo 4.
COLORREF GetUsageUnitColour(const SG::tSymbol& symbol);
