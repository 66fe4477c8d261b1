#pragma once
// A service object of a module: other modules declare that they depend on
// it, and it can be unloaded only while nobody does.

#include "platform/arx/AcRxObject.h"

class AcRxService : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxService);
    AcRxService() = default;

    void addDependency() { ++m_dependencies; }
    void dropDependency()
    {
        if (m_dependencies > 0) --m_dependencies;
    }
    bool unloadable() const { return m_dependencies == 0; }
    AcRxObject* getSysInfo() const { return m_sysInfo; }
    void setSysInfo(AcRxObject* info) { m_sysInfo = info; }

private:
    int m_dependencies = 0;
    AcRxObject* m_sysInfo = nullptr;
};
