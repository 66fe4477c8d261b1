#pragma once
// The application object of the CAD interface adapter. Made when the library
// loads, deleted when it unloads. When the CAD application starts it hands
// the module's CAD interface to the pipe-network library and registers the
// medium groups of the bound nets; it owns the module's variable store (no
// database, no callbacks), which every variable operation uses.

#include "platform/model3d/TvkAppDbx.h"

#include <memory>

class DazozuroRuVur : public TvkAppDbx {
public:
    ACRX_DECLARE_MEMBERS(DazozuroRuVur);

    static constexpr const char* AppName = "Diroduvi22";

    explicit DazozuroRuVur(void* hInstance);
    ~DazozuroRuVur() override;

    int registerServices() override;
    // Removes the medium groups, then the base's service.
    int unRegisterServices() override;
    // 3 when the base fails to start; else the interface is handed over, the
    // nets bound and their groups registered, and 0.
    int initApp() override;
    // Withdraws the interface, then the base's end.
    int exitApp() override;
    int registerClasses() override;
    int unRegisterClasses() override;
    // The module declares no variables of its own.
    void registerAppVars(TORVEKVARS* store) override;
    void registerDwgVars(TORVEKVARS* store) override;
    void registerToolVars(TORVEKVARS* store) override;

private:
    std::unique_ptr<TORVEKVARS> m_store;
};

// The module's application object; null before load and after unload.
DazozuroRuVur* AdapterApp();
