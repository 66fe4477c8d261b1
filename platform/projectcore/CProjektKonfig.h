#pragma once
// The program-wide configuration record (CProjekt::Konfig()). The main
// program fills it from its settings at start and writes it back at exit;
// the members carry the settings' value names and start with their defaults.

#include "platform/mfc/CString.h"

struct CProjektKonfig {
    int iGelesen = 0;        // first integer: set to 1 once the settings were read
    int acEinheit = 0;       // drawing unit
    int acDraw3d = 1;
    int acMStab = 0;         // scale
    int acHoeheuefb = 100;   // height above finished floor
    int acHKFilled = 0;
    int acWandabstand = 30;
    CString acColorRahmen = "VONLAYER";
    CString acColorTexte = "VONLAYER";
    CString acColorHk = "VONLAYER";
    CString acLayerRahmen = "A____ZEICHNEN";
    CString acLayerTexte = "H____TEXTE";
    CString acLayerTexteHK = "H____TEXTE";
    CString acLayerHk = "H____HEIZKP";
    CString acHKBLOCK = "HKBLOCK";
    CString acHKVBLOCK = "HKVBLOCK";
    CString acHkVentil = "HkVentil";
    CString acHKText3d = "HK_TEXT_G";
    CString acHKTextss = "HK_TEXT_S";
    CString acSttextg = "ST_TEXTG";
    CString acColorVorl = "VONLAYER";
    CString acColorRuekl = "VONLAYER";
    CString acLayerVorl = "H____ZEICHNEN_VL";
    CString acLayerRuekl = "H____ZEICHNEN_RL";
    double acSsTextHoehe = 3.5;
    int acSsAbstandHkHk = 600;
    int acSsHkTextYOff = 1600;
    int acSsAbstandStSt = 400;
    int acSsAbstandVR = 40;
    int acSsAbstandsde = 10;
    int acSsAbstandsfb = 10;
    int acSsbDrawDecke = 1;
    int acSsbHkGleich = 0;
    CString acRatextg = "RA_TEXTG_COMPLETE";
    CString acWotextg = "WO_TEXTG";
    CString acGetextg = "GE_TEXTG";
    CString acBatextg = "BA_TEXTG";
    int acDrawAnsichtsEbene = 0;
    int acAutoUpdate = 0;
    int acAutoSaveDrawing = 1;
    CString strHkAnschlussset = "Heizung.ArtikelSetGruppen";
    CString strHkAnschlussGroup = "AN019";
    BYTE acUseAcad2k = 1;
    BYTE useSIeinheiten = 1;
    BYTE bKlassischeToolbar = 0; // module buttons in the main toolbar instead of the module tab window
    // Room labels in CAD: the label block (a bare name lies in the user
    // standards' "Labels" folder), its colour and layer.
    CString acRaumBeschriftungBlock = "RAUMSTEMPEL";
    CString acRaumBeschriftungFarbe = "VONLAYER";
    CString acRaumBeschriftungLayer = "A____RAUMSTEMPEL";
    BYTE bEinheitsGruppe = 0; // the second unit group (shown values)
    CString strDruckLayoutPfad;  // print-layout folder; a relative one lies below the user's standards
};
