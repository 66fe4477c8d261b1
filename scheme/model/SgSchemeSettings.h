#pragma once
// The settings of one scheme: current riser, materials, label sizes, symbol
// distance, drawing sheet, global armatures and one block per net type. The
// gas net has no block of its own.

#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgSection.h"

namespace SG {

struct tSchemeSettingsTW {
    int DrawDistTW = 50;    // drawing distance; the drawing uses twice the value; not stored
    int TraceDistTW = 120;
    int LoopConnection = 0;
    CString Einbauart;      // installation kind ("WHA" for new schemes in two regional variants)
    int StrangCircValveType = 0;
    int StoreyCircValveType = 1;
    CString STRV;           // node-tree text: riser circulation valve settings
    CString TSTRV;          // node-tree text
};

struct tSchemeSettingsAW {
    int SewerBranch = 2;
    int SewerConnPos = 0;   // 0 in the ground below the lowest storey, 1 below its ceiling
};

struct tSchemeSettingsHZ {
    int HorTraceDist = 40;
    int DrawDistHZ = 100;   // copied with the settings, not stored
    CString STRV;           // valve settings
    CString STRVSettings;
};

struct tSchemeSettings {
    int ActualStrangInd = -1;
    int StrangConnMode = 0;
    int MatIndStarr = -1;   // material of rigid pipes
    int MatIndFlex = -1;    // material of flexible pipes
    CString MaterialList;
    CString DeactivatedList;
    CString ModuleConfig;
    CString CatId;
    CString CatManufacturer;
    double SymbolDist = 0.6;
    double LabelTextHeight = 2.0;
    double LabelFloorHeight = 1400.0;
    int DrawSheetFormat = 1; // 0: no sheet and title block
    int DrawSymbolLabels = 1;
    int ConnectToSupplyChain = 0;
    int PageInd = -1;
    tSection StrangMaterial;
    tSection KellerMaterial;
    CString StrangLabel;
    CArrayEx<CString> GlobalArmatures; // each the text of a tree with root "Armature"
    int LastArmaturesId = 0;
    tSchemeSettingsTW TW;
    tSchemeSettingsAW AW;
    tSchemeSettingsHZ HZ;
    int SheetCount = 0;     // run-time: sheets of the last drawing; not stored

    tSchemeSettings();
    tSchemeSettings(const tSchemeSettings&);
    ~tSchemeSettings();
    tSchemeSettings& operator=(const tSchemeSettings&);

    // Back to a freshly constructed record.
    void Reset();
};

} // namespace SG
