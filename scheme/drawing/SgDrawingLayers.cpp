// The layers of a scheme drawing: the framework's parts registered once per
// drawing, and the three look-ups every pass takes its layers from.
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgDrawingVars.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/MediumLayers.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/model3dLayers.h"
#include "platform/model3d/tvkFrameworkManager.h"
#include "platform/netkit/LayerPartDefines.h"

namespace {

// Registers components, media and trades with the framework and turns their codes into layer ids.
// InitLayerFramework has to come before the look-ups, because they find the parts by code, with
// the filer's symbol prefix serving as the trade code. GetMediumLayer and GetComponentLayer go
// through FrameworkLayer, which asks the cache in the run state and has FrameworkLayerOf work out
// a layer; GetTextLayer asks the framework directly.
CString FrameworkText(const char16_t* key) { return model3dLayers::GetDisplayString(CString(key)); }
CString NetkitText(const char16_t* key) { return LayerPartDefines::GetDisplayString(CString(key)); }

// Display and short names come from the text tables, while the codes in the second argument are
// fixed: the look-ups search by code, so "ZEICHNEN" or "SYMBOLE" must read the same here and
// there. "SYT" and "SYA" are not registered here; GetComponentLayer has them made when they are
// missing.
void AppendComponents()
{
    using FrameworkHelpers::appendKomponente;
    appendKomponente(FrameworkText(u"KOMPONENTE_GESCHOSSSCHNITT"), CString(u"GSCHNITT"),
                     FrameworkText(u"KOMPONENTE_GESCHOSSSCHNITT_LKRZ"), 7, 25);
    appendKomponente(FrameworkText(u"KOMPONENTE_SYMBOLE"), CString(u"SYMBOLE"),
                     FrameworkText(u"KOMPONENTE_SYMBOLE_LKRZ"), 7, 25);
    appendKomponente(FrameworkText(u"KOMPONENTE_HEIZKOERPER"), CString(u"HEIZKP"),
                     FrameworkText(u"KOMPONENTE_HEIZKOERPER_LKRZ"), 7, 25);
    appendKomponente(NetkitText(u"KOMPONENTE_TEXTE"), CString(u"TEXTE"), NetkitText(u"KOMPONENTE_TEXTE_LKRZ"), 256,
                     5);
    appendKomponente(NetkitText(u"KOMPONENTE_ZEICHNEN"), CString(u"ZEICHNEN"),
                     NetkitText(u"KOMPONENTE_ZEICHNEN_LKRZ"), 256, -1);
    appendKomponente(NetkitText(u"KOMPONENTE_FORMATE"), CString(u"@FORMAT"), NetkitText(u"KOMPONENTE_FORMATE_LKRZ"),
                     256, -1);
}

void Medium(const CString& name, const char16_t* code, const CString& shortName, int colour, int weight,
            const char16_t* linetype)
{
    FrameworkHelpers::appendMedium(name, CString(code), shortName, colour, weight, CString(linetype));
}

void Trade(const char16_t* name, const char16_t* code, const char16_t* shortName, const char16_t* standard)
{
    FrameworkHelpers::appendGewerk(FrameworkText(name), CString(code), FrameworkText(shortName), CString(standard));
}

void AppendMediaAndTrades()
{
    // "$OHNE$" fills the medium's place in GetComponentLayer and GetTextLayer when a layer has
    // none, so it has to be registered like a real medium.
    Medium(FrameworkText(u"MEDIUM_OHNE"), u"$OHNE$", CString(), 7, -1, u"Continuous");
    Medium(FrameworkText(u"MEDIUM_OHNE_BERECH"), u"OB", FrameworkText(u"MEDIUM_OHNE_BERECH_LKRZ"), 7, 35,
           u"Continuous");
    Trade(u"GEWERK_ARCHITEKTUR", u"A", u"GEWERK_ARCHITEKTUR_LKRZ", u"Architektur 2D");
    Trade(u"GEWERK_SANITAER", u"S", u"GEWERK_SANITAER_LKRZ", u"Planung Sanitaer 2D");
    // Only the name is translated; code and short name stay the same in every language.
    Medium(SG::Translate(CString(u"Kaltwasser")), u"TWK", CString(u"TWK"), 90, 35, u"Continuous");
    Medium(SG::Translate(CString(u"Warmwasser")), u"TWW", CString(u"TWW"), 10, 35, u"TWW");
    Medium(SG::Translate(CString(u"Zirkulation")), u"TWZ", CString(u"TWZ"), 40, 35, u"TWZ");
    Medium(SG::Translate(CString(u"Ringleitung")), u"TWR", CString(u"TWR"), 90, 35, u"TWR");
    Medium(SG::Translate(CString(u"Schmutzwasser")), u"SW", CString(u"SW"), 35, 35, u"Continuous");
    Medium(SG::Translate(CString(u"SW-Lüftung")), u"SWL", CString(u"SWL"), 35, 25, u"SWL");
    Trade(u"GEWERK_HEIZUNG", u"H", u"GEWERK_HEIZUNG_LKRZ", u"Planung Heizung 2D");
    Medium(FrameworkText(u"MEDIUM_VORLAUF"), u"VL", CString(u"VL"), 10, 35, u"VL");
    Medium(FrameworkText(u"MEDIUM_RUECKLAUF"), u"RL", CString(u"RL"), 172, 35, u"RL");
    Trade(u"GEWERK_GAS", u"G", u"GEWERK_GAS_LKRZ", u"Planung Gas 2D");
    Medium(CString(u"Gas"), u"GAS", CString(u"GAS"), 52, 35, u"Continuous");
}

CString MediumCodeOf(int medium)
{
    // Starts empty, so a medium the connector does not fill in yields an empty code.
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    return code;
}

// The framework layer of trade, component and medium codes in the active
// storey, looked up (colour 257) or made with the colour.
AcDbObjectId FrameworkLayerOf(const CString& trade, const CString& component, const CString& medium, int colourFlag,
                              int colour)
{
    const AcDbObjectId tradeId = tvkGewerkeManager::instance()->getAtDictkuerzel(trade);
    const AcDbObjectId componentId = tvkKomponentenManager::instance()->getAtDictkuerzel(component);
    const AcDbObjectId mediumId = tvkMedienManager::instance()->getAtDictkuerzel(medium);
    // The storey is the framework's active one, which is why the public look-ups leave their
    // storey parameter unused.
    const AcDbObjectId storeyId = tvkGeschossManager::instance()->getActSelection();
    // Only the low eight bits of the flag reach the name: 256 would count as 0.
    const CString name =
        tvkFrameworkManager::instance()->getLayername(storeyId, tradeId, componentId, mediumId, colourFlag & 0xff);
    return tvkLayerUtil::getLayerId(name, colour);
}

// The same, kept for the run: the chains ask for their layers once per piece.
// With `symbolComponent` the component is made first when it is missing; a
// kept layer stands for that too, since removing the component is a write
// of the framework, after which the kept layers are forgotten.
AcDbObjectId FrameworkLayer(CSgDrawing::tState& st, const CString& trade, const CString& component,
                            const CString& medium, int colourFlag, int colour, bool symbolComponent = false)
{
    // The lambda holds references to the arguments, so it has to run within Get and must not be
    // stored.
    return st.FrameworkLayers.Get(trade, component, medium, colourFlag, colour, [&] {
        // The component must exist before FrameworkLayerOf searches for its code.
        if (symbolComponent) EnsureSymbolComponent(component, acdbHostApplicationServices()->workingDatabase());
        return FrameworkLayerOf(trade, component, medium, colourFlag, colour);
    });
}

// The stored net starts at -1, so the first call for a real net fills the prefix. The reference
// leads into the run state, and its text holds until the net changes.
const CString& SymbolPrefix(CSgDrawing::tState& st, const CSgFiler& filer)
{
    if (st.SymbolPrefixNet != filer.NetType) {
        st.SymbolPrefix = filer.GetSymbolPrefix();
        st.SymbolPrefixNet = filer.NetType;
    }
    return st.SymbolPrefix;
}

} // namespace

void CSgDrawing::InitLayerFramework()
{
    TORVEKVARS& vars = DrawingVars();
    vars.make(CString(u"MODB_ZEICHNUNGSTYP"), 1, kVarSaveDrawing);
    vars.make(CString(u"ZEICHNUNGSEINHEIT"), 1.0, kVarSaveDrawing);
    // Unit 1.0 and scale 50.0 agree with the starting values of DrawingUnit and SheetScale in the
    // run state.
    vars.make(CString(u"MASSSTAB"), 50.0, kVarSaveDrawing);
    vars.make(CString(u"LAYERVERWALTUNG"), 1, kVarSaveDrawing);
    vars.make(CString(u"MODB_LAYERMASKE"), CString(u"<<GG>>_<<KKKKKKKK>>_<<MMM>>"), kVarSaveDrawing);
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) db->setLtscale(20.0);
    AppendComponents();
    AppendMediaAndTrades();
}

AcDbObjectId CSgDrawing::GetMediumLayer(int medium, int /*storey: the active one*/, int colourFlag, BOOL create) const
{
    // Creating with flag 1 gives colour 7 and with flag 0 colour 256; a look-up gives 257, and
    // flag 0 whatever colourFlag says.
    const int colour = create ? (colourFlag > 0 ? 7 : 256) : 257;
    // A look-up must not make the layer through the framework either.
    static const CString drawingComponent(u"ZEICHNEN");
    return FrameworkLayer(*m_state, SymbolPrefix(*m_state, *m_filer), drawingComponent, MediumCodeOf(medium),
                          create ? colourFlag : 0, colour);
}

AcDbObjectId CSgDrawing::GetComponentLayer(int medium, BOOL useMedium, int /*storey*/, const char16_t* component) const
{
    CString code;
    // A given component wins over the medium. Otherwise media 0 to 2 give SYMBOLE, 16 gives SYT,
    // 128 gives SYA, and the rest, such as 8192, fall back to SYMBOLE. The medium picks the
    // component even when useMedium is FALSE: 128 then yields SYA with $OHNE$.
    if (component) code = CString(component);
    else if (medium < 3) code = CString(u"SYMBOLE");
    else if (medium == 8 || medium == 16 || medium == 32) code = CString(u"SYT");
    else if (medium == 128 || medium == 4096) code = CString(u"SYA");
    else code = CString(u"SYMBOLE");
    const CString mediumCode = useMedium ? MediumCodeOf(medium) : CString(u"$OHNE$");
    return FrameworkLayer(*m_state, SymbolPrefix(*m_state, *m_filer), code, mediumCode, 1, 7, true);
}

AcDbObjectId CSgDrawing::GetTextLayer() const
{
    // Goes past the run's layer cache, so each call reaches the framework. The prefix is a
    // temporary whose characters last until the call returns.
    return FrameworkHelpers::GetLayerId(m_filer->GetSymbolPrefix().GetString(), u"TEXTE", u"$OHNE$", TRUE);
}
