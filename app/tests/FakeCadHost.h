#pragma once
// A CAD host for tests: it records every call, with the other events of a
// test, in one list, and finds a CAD-side module when its file exists.

#include "app/CadHost.h"

#include <QFileInfo>
#include <QLibrary>

#include <vector>

// Every load, host call and window step in the order they happen.
using Events = std::vector<CString>;

class FakeCadHost : public CadHost {
public:
    explicit FakeCadHost(Events& events, bool needsLibrary = true) : m_events(events), m_needsLibrary(needsLibrary) {}
    bool NeedsLibrary() const override { return m_needsLibrary; }
    bool Attach(QLibrary& library) override
    {
        m_events.push_back("attach " + CString(QFileInfo(library.fileName()).fileName()));
        return true;
    }
    bool initHostbridge(bool withSolids, const CString& engineFolder) override
    {
        m_events.push_back(CString(withSolids ? "init+solids " : "init ") + engineFolder);
        return true;
    }
    bool loadCadModule(const CString& path) override
    {
        m_events.push_back("host " + path);
        return QFileInfo::exists(path.ToQString());
    }
    void uninitHostbridge() override { m_events.push_back("uninit"); }

private:
    Events& m_events;
    bool m_needsLibrary;
};

