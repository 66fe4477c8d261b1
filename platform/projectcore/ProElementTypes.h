#pragma once
// Element types of the project tree. The values the modules compare are
// fixed by them; the roots and the supply element are the project core's
// own choice, kept in the 45xx range the workbench treats as project roots.

enum enProType : int {
    PRO_GEBAEUDE_ROOT = 0,     // the project's root element; holds the buildings
    PRO_GEBAEUDE = 1,          // building
    PRO_BAUABSCHNITT = 2,      // construction section
    PRO_GESCHOSS = 3,          // storey
    PRO_WOHNUNG = 4,           // unit (apartment)
    PRO_RAUM = 5,              // room
    PRO_KESSEL = 7,            // supply element (boiler); the risers hang below it
    PRO_STRANG = 8,            // heating riser
    PRO_VERTEILER = 9,         // distributor
    PRO_STRANG_TW = 25,        // drinking-water riser
    PRO_STRANG_GAS = 26,       // gas riser
    PRO_STRANG_AW = 27,        // waste-water riser
    PRO_PROJDATEN_ROOT = 4500, // project data; carries the "AllgProdaten" extension
    PRO_STAMMDATEN_ROOT = 4501,
    PRO_BAUTEIL_ROOT = 4502,   // components
    PRO_STRANG_ROOT = 4504,    // supply elements and their risers
    PRO_AUTOSAVE = 4515,       // one autosave entry (CAutoSavePrj)
    PRO_AUTOSAVE_ROOT = 4518,
    PRO_HEIZKOERPER = 5000,    // radiator
    PRO_STRANG_REF = 5002,     // riser reference of a consumer
};

// Element flag bits.
enum : unsigned {
    PRO_FLAG_SORTED = 4,  // children are kept sorted by the tree
    PRO_FLAG_MARKED = 8,
    PRO_FLAG_HIDDEN = 16,
};

// Event codes of CProElement::OnEvent.
enum : int {
    PRO_EVENT_SHOWN = -451,
    PRO_EVENT_DOUBLE_CLICK = -3,
    PRO_EVENT_REFRESH = -17,
};

// Four-character property ids ("GEBD") as the 32-bit value of the
// characters in reading order, as a multi-character constant gives.
constexpr int KivPropId(const char (&id)[5])
{
    return static_cast<int>((static_cast<unsigned>(static_cast<unsigned char>(id[0])) << 24) |
                            (static_cast<unsigned>(static_cast<unsigned char>(id[1])) << 16) |
                            (static_cast<unsigned>(static_cast<unsigned char>(id[2])) << 8) |
                            static_cast<unsigned>(static_cast<unsigned char>(id[3])));
}
