#pragma once
// Net objects for the module tests: the real classes with the operations a
// test watches overridden.

#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/model/SgFHManifoldData.h"
#include "scheme/model/module/CZeqRnModuleExports.h"

#include <functional>
#include <vector>

// A plug-in's export object that only carries its net object.
class TestNetExports : public CZeqRnModuleExports {
public:
    explicit TestNetExports(CJozRnModuleExports* net) { m_pJozModule = net; }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }
};

// Records its activations and the manifolds it is asked for.
class RecordingHeatingNet : public CJozNetHeating2 {
public:
    int Activate(int value) override
    {
        activations.push_back(value);
        return activateAnswer;
    }
    int GetManifoldData(const CString& handle, SG::tFHManifoldData& data) override
    {
        asked.push_back(handle);
        if (!manifold) return 0;
        data = manifold();
        return 1;
    }

    int activateAnswer = 1;
    std::vector<int> activations;
    std::vector<CString> asked;
    std::function<SG::tFHManifoldData()> manifold;
};

// Updates an entity the way the test scripts it.
class ScriptedDrinkingWaterNet : public CJozNetDrinkwater {
public:
    BOOL UpdateEntityData(const CString& handle, CWnd* parent) override { return update(handle, parent); }
    std::function<BOOL(const CString& handle, CWnd* parent)> update;
};
