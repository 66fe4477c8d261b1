#pragma once
// What the scheme model needs of higher layers and outside libraries, which
// register it at start-up (the model itself stands on the base kit only).
// Every service is optional; the comments say what an unset one answers.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgFHManifoldData.h"
#include "scheme/model/SgRadiatorData.h"

#include <functional>

// One heating surface of a building, as the building import needs it.
struct tSgBuildingRadiator {
    int Count = 0;          // radiators of this surface
    int Pin = 0;            // the radiator element
    CString ConnSetName;    // connection set
    SG::tRadiatorData Data{};
};

// One floor-heating distributor of a building.
struct tSgBuildingManifold {
    int Pin = 0;            // the distributor element
    SG::tFHManifoldData Data{};
};

// Reads radiators and distributors from the nodes of a calculation project
// and hands the building's global armatures to the heating net object. The
// model reads them as the project keeps them; the heating module registers a
// reader of its own to add the armatures.
class CSgBuildingReader {
public:
    virtual BOOL ReadRadiator(const CNode& heizflaeche, tSgBuildingRadiator& out) = 0;
    virtual BOOL ReadManifold(const CNode& verteiler, tSgBuildingManifold& out) = 0;
    virtual void ApplyGlobalArmatures(const CNode& building) = 0;

protected:
    ~CSgBuildingReader() = default;
};

struct tSgModelServices {
    // The framework's regional variant query (unset: FALSE).
    std::function<BOOL(int variant)> HmVersionIs;
    // The framework's maximum layer-key length for a kind (unset: 3).
    std::function<int(char kind)> MaxLayerKeyLength;
    // Whether a handle names an object of the current working drawing
    // (unset: every handle is kept, as there is no drawing to ask).
    std::function<bool(const CString& handle)> HandleExists;
    // The user's data folder of the CAD framework, ending with a separator;
    // the scheme module's drawing fills it (unset: empty, so no label drawing is found).
    std::function<CString()> UserDataFolder;
    // The heating module is told that a radiator left the scheme (unset: no one to tell).
    std::function<void(int pin)> RadiatorUnplaced;
    // Used by the building import (unset: radiators and distributors as the
    // project keeps them, no global armatures).
    CSgBuildingReader* BuildingReader = nullptr;
};

// The module-wide services.
tSgModelServices& SgModelServices();
