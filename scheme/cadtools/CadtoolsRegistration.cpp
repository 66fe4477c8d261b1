#include "scheme/cadtools/CadtoolsRegistration.h"

#include "scheme/cadtools/GlobalArmatures.h"
#include "scheme/model/ProjectBuildingReader.h"

namespace {

// The project's reads, and the armatures handed to the heating net object.
class CHeatingBuildingReader : public CProjectBuildingReader {
public:
    void ApplyGlobalArmatures(const CNode& building) override
    {
        ReadGlobalArmatures(&building);
        ::ApplyGlobalArmatures();
    }
};

CHeatingBuildingReader g_reader;

} // namespace

void RegisterSchemeCadtools() { SgModelServices().BuildingReader = &g_reader; }

void UnregisterSchemeCadtools()
{
    if (SgModelServices().BuildingReader == &g_reader) SgModelServices().BuildingReader = nullptr;
}
