#pragma once
// The layer parts of the nets: which trade, component and medium codes a
// layer set is composed of, and the layers of the working drawing that the
// layer framework's patterns of those parts match. Code lists are texts of
// items each followed by ';'; a walk over a list ends at its first empty
// item.

#include "platform/mfc/CString.h"
#include "platform/mfc/CStringList.h"

class CADWrapper;
class tvkBaseLayerPartManager;

namespace NetLayerParts {

enum class Net { HZ, KA, TW, AW, GAS, SPR };

// The layer short codes of the trades "H", "K", "S", "G", "B".
CString TradeShortCodes();
// The manager's short code of each dictionary code of the list.
CString ShortCodesOf(const CString& codes, const tvkBaseLayerPartManager& manager);
// Appends the short codes of the media of a medium group's attribute.
void MediumShortCodes(const CString& groupKey, const CString& attribute, CString& media, bool clear);
// Appends the names of the drawing's layers matching any combination of
// the parts (a layer as often as it matches).
void CollectLayerNames(const CString& trades, const CString& components, const CString& media, CStringList& names);
// The trades and components of a net's layers: the standard part
// (ZEICHNEN when drawing, else SYMBOLE; then ROHRE and, unless drawing,
// GERAET and GGERAET while the net's switch variable is not 0), empty with
// noComponents; when not drawing, the net's symbol components after it.
void NetParts(CADWrapper& cad, Net net, CString& trades, CString& components, bool noComponents, bool drawing);
// The air-duct net's: trade "L"; ZEICHNEN and KANAL (drawing) or SYMBOLE,
// GERAET and GGERAET, the later ones while "KANAL_3DKONSLAYER" is not 0.
void DuctParts(CADWrapper& cad, CString& trades, CString& components, bool drawing);
// Adds a component record for the code when the drawing has none.
void EnsureTextComponent(const CString& code, const CString& shortCode, const CString& description);

} // namespace NetLayerParts
