#pragma once
// The CAD host of the program: the hostbridge library. The program is
// linked against it; start-up still loads it from the program's
// "hostbridge" folder first, so a missing host ends start-up with its
// message as the design has it. When this build links the host in as a
// static library there is no file to load and NeedsLibrary says so.

#include "app/CadHost.h"

class HostbridgeCadHost : public CadHost {
public:
    bool NeedsLibrary() const override;
    bool Attach(QLibrary& library) override;
    bool initHostbridge(bool withSolids, const CString& engineFolder) override;
    bool loadCadModule(const CString& path) override;
    void uninitHostbridge() override;
};
