/*
 * Declares the module's configuration variables from static tables. A table row carries name,
 * kind, default and save type, and Declare turns it into the matching store call; two variables
 * get their default from the declaring function instead. The drawing variables come in two parts
 * with the radiator catalogue names read between them. That read also settles the parts-list name
 * that ApplicationNames lists, so the drawing variables have to be declared before the names are
 * registered, as CApp::registerDwgVars does.
 */
#include "scheme/model/module/SchemeUiVars.h"

#include "scheme/model/module/ModuleTexts.h"
#include "platform/cadkit/DbHelpers.h"
#include "scheme/model/module/RadiatorCatalogNames.h"

#include <string_view>

// Null until a CApp is constructed, which makes the store if there is none. The CApp that made it
// deletes it and sets this back to null, so code that may run outside that span has to test the
// pointer first.
TORVEKVARS* g_pVarStore = nullptr;

namespace SchemeUiVars {
namespace {

using V = tSchemeUiVar;

// These four builders fill only the default that belongs to their kind and leave the others at 0,
// 0.0 or null. The row keeps the bare pointers it is given, so names and texts must be literals or
// otherwise outlive the tables.
constexpr V I(const char* name, int value, int saveType) { return {name, V::eInt, value, 0.0, nullptr, saveType}; }
constexpr V R(const char* name, double value, int saveType) { return {name, V::eReal, 0, value, nullptr, saveType}; }
constexpr V T(const char* name, const char* value, int saveType) { return {name, V::eText, 0, 0.0, value, saveType}; }
// The second argument is a translation key, such as "@Layername@Konstruktion", and not the default
// itself. It is translated when the variable is declared, not when the table is built.
constexpr V X(const char* name, const char* key, int saveType) { return {name, V::eTranslatedText, 0, 0.0, key, saveType}; }

// Column codes for the tables; by the header's numbers A is 1, D is 0, M is 5 and G is 3.
constexpr int A = kVarSaveApplication;
constexpr int D = kVarSaveDrawing;
constexpr int M = kVarSaveDrawingMarked;
constexpr int G = kVarSaveToolGroup;

// Declared on their own: the first with a default decided at declaration,
// the second with the edition's catalogue id.
const char* const kPreselectMedium = "ANBINDEN_PRESELECT_MEDIUM";
// Table row and declaring loop both use the constant, so renaming the variable here cannot
// separate the row from its special case.
const char* const kCatalogId = "EINBAUART_CATALOGID";

CString Translated(const char* key)
{
    return TranslateModuleText(CString(key));
}

void Declare(TORVEKVARS& store, const V& v)
{
    const CString name(v.Name);
    switch (v.Kind) {
    case V::eInt: store.make(name, v.Int, v.SaveType); break;
    case V::eReal: store.make(name, v.Real, v.SaveType); break;
    case V::eText: store.make(name, CString(v.Text), v.SaveType); break;
    case V::eTranslatedText: store.make(name, Translated(v.Text), v.SaveType); break;
    }
}

void DeclareAll(TORVEKVARS& store, const std::vector<V>& vars)
{
    for (const V& v : vars) Declare(store, v);
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and does not depend on the order in which static objects of different files are set
// up. The other three tables work the same way.
const std::vector<tSchemeUiVar>& AppVars()
{
    // The six VERTEILER_ rows stand again in ToolVars with the same defaults but save type G.
    // CApp::initApp declares the tool group before this one, and declaring keeps a value that
    // exists, so a new default has to be entered in both tables. ACT_ANBINDESYSTEM is an
    // application variable, although ReadRadiatorDefaults reads it along with HK_ variables of the
    // drawing group.
    static const std::vector<V> vars = {
        I("FITWARNING", 1, A), I("TEXTLINIE_KNOTEN", 1, A), I("TEXTLINIE_STRICH", 0, A),
        I("TEXTLINIE_KNOTENMODUS", 1, A), I("TEXTLINIE_SELECT_MEDIUMS", 0, A), I("ANBINDEN_KNOTENSETZEN", 0, A),
        I("ANBINDEN_SPRUNGSYMBOL", 0, A), I("ANBINDEN_DURCHSCHLEIFEN", 0, A), R("ANBINDEN_TOLERANZ", 10.0, A),
        T("HK_TEXTG", "HK_TEXTG", A), T("HK_TEXTS", "HK_TEXTS", A), I("HK_EQUALSIZE", 0, A),
        I("HK_FILLCOLOR", 7, A), I("HK_FUELLEN", 0, A), I("HK_DRAW_VALVE", 0, A),
        T("HK_VALVE_BLOCK", "HkVentil", A), T("HK_PUMP_BLOCK", "HkPump", A), T("HK_PREVENTER_BLOCK", "HkRfv", A),
        T("HK_LAST_USED_LABEL", "Heizung_Heizkoerper3", A), I("VERTEILER_RESTHOEHE", 200, A),
        I("VERTEILER_STUTZENABSTAND", 150, A), I("VERTEILER_RANDABSTAND", 100, A), R("VERTEILER_DICHTUNG", 2.0, A),
        R("VERTEILER_SCHWEISSSPALT", 2.0, A), I("VERTEILER_POSNUMMERN", 1, A), I("FBH_HEIZKREISE", 0, A),
        T("BKT_TEXT", "BKModul", A), R("LEGENDE_ABSTANDHOR", 10.0, A), R("LEGENDE_ABSTANDVER", 10.0, A),
        R("LEGENDE_HOEHETITEL", 5.0, A), R("LEGENDE_HOEHEZEILE", 2.5, A), I("LEGENDE_COLTITEL", 7, A),
        I("LEGENDE_COLZEILE", 7, A), R("LEGENDE_SYMBOLFAKTOR", 1.0, A), I("COLOR_018", 7, A), I("COLOR_025", 7, A),
        I("COLOR_035", 7, A), I("COLOR_050", 7, A), I("COLOR_070", 7, A), I("COLOR_100", 7, A), I("COLOR_140", 7, A),
        I("COLOR_200", 7, A), I("COLOR_FREI", 7, A), I("COLOR_ACHSEN", 7, A), I("COLOR_VERDECKT", 7, A),
        I("LST_ACHSEN", 25, A), I("LST_VERDECKT", 18, A), I("LONGFILENAMES", 1, A), I("TEILAEND_MODUS", 7, A),
        I("TEILAEND_FARBE", 7, A), T("TEILAEND_LAYER", "", A), T("TEILAEND_LTYP", "", A),
        R("TEILAEND_LSTAERKE", 0.25, A), I("COPYDREHTEXTE", 0, A), I("COPYBLOCKDREHUNG", 0, A),
        T("SCHRAFFUR_NAME", "SOLID", A), R("SCHRAFFUR_FAKTOR", 1.0, A), R("SCHRAFFUR_WINKEL", 0.0, A),
        R("KANAL2D_INNENRADIUS", 100.0, A), R("KANAL2D_BOGENRADIUS", 1.0, A), R("KANAL2D_ANLAENGUNG", 50.0, A),
        R("KANAL2D_UEBERGANGSLAENGE", 500.0, A), I("KANAL2D_BESCHRIFTEN", 1, A), R("KANAL2D_TEXTHOEHE", 2.5, A),
        I("KANAL2D_GERAETEFARBE", 254, A), R("KANAL2D_FLEXWELLENABSTAND", 75.0, A),
        T("KANAL2D_BLOCKNAMEEINBAUTEIL", "Gitter_u.dwg", A), I("KANAL2D_REGENAUTO", 1, A),
        I("FMBEREINIGMODUS", 0, A), R("FMBEREINIGZHOEHE", 0.0, A), R("GSCHNITT_LAENGE", 0.0, A),
        I("GSCHNITT_LAENGE_ZEIGEN", 1, A), T("TRASSENDEFINITION", "vlrl.trd", A),
        X("KLAYER", "@Layername@Konstruktion", A), X("LTYP_ACHSEN", "@ACAD-Linientyp@STRICHPUNKT", A),
        X("LTYP_VERDECKT", "@ACAD-Linientyp@VERDECKT", A), T("ACT_ANBINDESYSTEM", "", A),
        I("SYMBOLE_MULTIPLE", 1, A), I("SYMBOLE_MIRROR", 0, A), I("SYMBOLE_USE_HELPLINE", 0, A),
        T("SYMBOLE_PATH", "", A), I("SYMBOLE_MARK_CORNER", 1, A), I("SYMBOLE_USE_BUTTON_COLOR", 0, A),
        I("SYMBOLE_BUTTON_COLOR", 16768220, A), T("TRASSE_DEF_S", "0:S:TWK;100:S:TWW;100:S:SW", A),
        T("TRASSE_DEF_H", "0:H:VL;100:H:RL", A), T("TRASSE_DEF_E", "0:E:STR;100:E:KBR", A),
        T("TRASSE_DEF_A", "", A), T("TRASSE_DEF_L", "0:L:ABL;100:L:AUL:100:L:FOL", A),
        T("TRASSE_DEF_G", "0:G:GAS", A), T("TRASSE_DEF_K", "0:K:VLK;100:K:RLK", A), T("TRASSE_DEF_B", "0:B:FEL", A),
        T("ROHRMATERIALDATEN", "DIN2448.rmd", A), I(kPreselectMedium, 1, A),
    };
    return vars;
}

const std::vector<tSchemeUiVar>& DwgVarsFirst()
{
    // LEITUNGSSYMBOLGROESSE is the only row here with save type M. New rows that must be declared
    // before the catalogue names are read belong in this table, later ones in DwgVarsSecond.
    static const std::vector<V> vars = {
        I("STUTZENMODUS", 1, D), I("FITSELECT", 0, D), I("FITSTATE", 1, D), I("FITOPTION", 0, D),
        I("TEXTFARBE", 7, D), I("TEXTMODUS", 0, D), I("EIGWECHSMODUS", 15, D), I("ELAYERMODUS", 0, D),
        I("KNOTENMODUS", 1, D), I("MATCHCASE", 0, D), I("REPLACESELECT", 0, D), I("SYMBOLE_USE_MEDIUM", 1, D),
        I("SYMBOLE_BESCHRIFTEN", 0, D), I("ANBINDEN_UEBERSPRUNG", 0, D), I("ANBINDEN_NACHHINTEN", 0, D),
        I("ANBINDEN_RICHTUNGSMODUS", 0, D), I("ANBINDEN_ANSCHLUSS", 4, D), I("KANAL2D_TYP", 0, D),
        I("KANAL2D_WINKEL", 0, D), I("KANAL2D_EINBAUEN", 0, D), I("KANAL2D_FUELLEN", 1, D),
        R("KANAL2D_BREITE", 500.0, D), R("KANAL2D_HOEHE", 300.0, D), R("KANAL2D_DURCHMESSER", 250.0, D),
        R("KANAL2D_SCHUSSLAENGE", 2000.0, D), R("KANAL2D_FLANSCHBREITE", 20.0, D), R("KANAL2D_VERSATZ", 0.0, D),
        R("SYMBOLE_FAKTOR", 0.5, D), R("ANFASENABSTAND", 200.0, D), R("ANRUNDENABSTAND", 200.0, D),
        R("ZAF_FASENFAKTOR", 1.0, D), R("LEITUNGSTARTHOEHE", 0.0, D), R("LEITUNGSSYMBOLGROESSE", 50.0, M),
        R("FITSCALE", 20.0, D), R("TEXTHOEHE", 3.5, D), R("TEXTHOEHE_FREI", 3.5, D), R("TEXTLSTAERKE", 0.35, D),
        R("TEXTWINKEL", 0.0, D), R("BRENNWEITE", 20.0, D), R("KNOTENDURCHMESSER", 1.0, D),
        R("KREUZUNGSBREITE", 3.0, D), R("SYMBOLE_BRUCHBREITE", 0.0, D), T("VERTEILERNAME", "", D),
        T("ANBINDETYPEN", "Torvek.abt", D), T("FMDATABASE", "", D), T("FMATTRIBUTE", "Kein Datenschema", D),
        T("SEARCHSTRING", "", D), T("REPLACESTRING", "", D), T("KLAYER_SAVED", "", D), T("LTGSYMBOL_START", "", D),
        T("LTGSYMBOL_ENDE", "", D),
    };
    return vars;
}

const std::vector<tSchemeUiVar>& DwgVarsSecond()
{
    // The text in the kCatalogId row is not used: DeclareDwgVars puts DefaultCatalogId() in its
    // place. Passing this table to DeclareAll would skip that step. The HK_ rows are the source of
    // ReadRadiatorDefaults, which has its own copy of these defaults for the case without a store.
    static const std::vector<V> vars = {
        I("HK_TYPMOD", 4, D), I("HK_OHNEZANTEIL", 0, D), R("VLTEMP", 55.0, D), R("RLTEMP", 45.0, D),
        I("HK_QHK", 0, D), I("HK_BH", 500, D), I("HK_BT", 100, D), I("HK_BL", 1000, D),
        R("HK_BODENABSTAND", 100.0, M), R("HK_WANDABSTAND", 30.0, M), R("HK_MS", 0.0, D),
        R("HK_WASSERINHALT", 0.0, D), T("HK_RAUMNR", "", D), T("HK_RAUMBEZ", "", D), T("HK_HERSTELLER", "", D),
        T("HK_MODELL", "", D), T("HK_TYP", "", D), T("HK_ANSCHLUSS", "HGU", D), I("HK_TEXTMITHERSTELLER", 1, M),
        R("FBHVLTEMP", 50.0, D), R("FBHRLTEMP", 45.0, D), I("LAYERMODUS", 1, D), I("LAYERLEVELS", 5, D),
        R("GEFAELLE_STARTHOEHE", 0.0, M), I("GEFAELLE_TYP", 0, M), R("GEFAELLE_PROZENT", 0.0, M),
        T("GEFAELLE_LABEL_V", "VLeitungshoehe", M), T("GEFAELLE_LABEL_O", "OLeitungshoehe", M),
        I("ROHR_FUELLEN", 1, M), T("TRASSE_DEF_VARNAME", "", D), T("EINBAUART_KZL", "", D),
        T(kCatalogId, "", M), I("DRUCKROHR_AUSLEGUNGSBELASTUNG", 80, D), R("REGENSPENDE", 300.0, D),
        R("JAHRHUNDERTREGEN", 500.0, D),
    };
    return vars;
}

const std::vector<tSchemeUiVar>& ToolVars()
{
    // NUM_XSTART and NUM_YSTART are texts, so a start can be a letter such as "A" as well as a
    // number, while the steps are integers.
    static const std::vector<V> vars = {
        I("LAST_PROPAGE", 0, G), I("ROHR_DNIN", 100, G), I("ROHR_DNOUT", 100, G), I("ROHR_PNIN", 6, G),
        I("ROHR_PNOUT", 6, G), T("ROHR_BOGENTYP", "3D", G), R("ROHR_ISO", 0.0, G), I("ROHR_MODUS", 0, G),
        I("VERTEILER_RESTHOEHE", 200, G), I("VERTEILER_STUTZENABSTAND", 150, G), I("VERTEILER_RANDABSTAND", 100, G),
        R("VERTEILER_DICHTUNG", 2.0, G), R("VERTEILER_SCHWEISSSPALT", 2.0, G), I("VERTEILER_POSNUMMERN", 1, G),
        I("STROMPFAD_TYP", 2, G), R("STROMPFAD_ABSTAND", 3.75, G), I("STROMPFAD_ANZAHL", 10, G),
        I("NUM_XTYP", 1, G), I("NUM_YTYP", 2, G), I("NUM_XSTEP", 1, G), I("NUM_YSTEP", 1, G),
        R("NUM_XTOL", 0.0, G), R("NUM_YTOL", 0.0, G), I("NUM_TRENNER", 1, G), T("NUM_XSTART", "1", G),
        T("NUM_YSTART", "A", G), T("NUM_ATT", "NR", G), T("NUM_PREFIX", "", G), T("LTKENNUNG", "", G),
        I("SHOW_MARKIERUNG", 0, G), I("FITKREUZTSTUECKE", 0, G), I("FITBOEGEN", 1, G),
        T("SYMBOLS_FILELIST_SUPPORT", "", G), T("SYMBOLS_FILELIST_STANDARDS", "", G),
    };
    return vars;
}

void DeclareAppVars(TORVEKVARS& store, bool hmVersion0)
{
    for (const V& v : AppVars()) {
        // string_view compares the characters; == on two plain char pointers would compare
        // addresses. The value in the table row is passed over here, so changing the default means
        // changing this line. Both alternatives are ints, which keeps the variable the same kind
        // as its row.
        if (std::string_view(v.Name) == kPreselectMedium) store.make(CString(v.Name), hmVersion0 ? 0 : 1, v.SaveType);
        else Declare(store, v);
    }
}

void DeclareToolVars(TORVEKVARS& store) { DeclareAll(store, ToolVars()); }

// Declares the drawing group in its fixed order. Since existing values are kept, running it again
// on a drawing that has the variables does not reset them.
void DeclareDwgVars(TORVEKVARS& store)
{
    DeclareAll(store, DwgVarsFirst());
    // This read can also write: when either name is empty, both defaults go into the drawing's two
    // variables. The returned default name is not needed here; what counts is the current name it
    // leaves for PartsListName().
    RadiatorCatalogNames::ReadCatalogNames(store);
    for (const V& v : DwgVarsSecond()) {
        if (std::string_view(v.Name) == kCatalogId) store.make(CString(v.Name), DefaultCatalogId(), v.SaveType);
        else Declare(store, v);
    }
}

// Not part of DeclareDwgVars: CApp::initDwg calls it separately after the drawing variables, so a
// caller that declares only those gets no drawing type.
void DeclareDrawingType(TORVEKVARS& store) { store.make(CString("MODB_ZEICHNUNGSTYP"), 1, kVarSaveDrawing); }

// The list is put together on every call because the parts-list name can differ from one drawing
// to the next; a stored list would keep the old name. It has 15 entries, the two leading ones and
// the 13 fixed names below.
std::vector<CString> ApplicationNames()
{
    std::vector<CString> names = {CString("TORVEK"), RadiatorCatalogNames::PartsListName()};
    for (const char* name : {"TVK_TW_BT", "TVK_TW_ANS", "TVK_TW_MAT", "TVK_TW_TS", "TVK_AW_BT", "TVK_AW_ANS",
                             "TVK_AW_MAT", "TVK_AW_TS", "TVK_GAS_BT", "TVK_GAS_TS", "TORVEK_12056", "TORVEK_DRE",
                             "TORVEK_SPR"})
        names.emplace_back(name);
    return names;
}

void RegisterApplicationNames()
{
    for (const CString& name : ApplicationNames()) {
        // Extended data can only be attached under a name in the drawing's APPID table. Looking
        // first makes repeated calls harmless, because a name already there is skipped.
        // WriteRadiatorXData repeats the check for its two names, as the parts-list name may have
        // changed since.
        if (resbuf* found = DbTblSearch(CString("APPID"), name)) {
            acutRelRb(found);
            continue;
        }
        DbRegApp(name);
    }
}

// Goes into the store only where the drawing has no value for EINBAUART_CATALOGID yet.
CString DefaultCatalogId() { return CString("TVK_EINBAUARTEN"); }

} // namespace SchemeUiVars
