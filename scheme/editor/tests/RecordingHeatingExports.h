#pragma once
// A heating export object for the editor's tests: notes the placed flags and
// strang links it is told, answers distributors from a table, and registers
// itself with the module service object under the heating net while it
// lives.

#include "platform/basekit/Node.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"

#include <map>
#include <utility>
#include <vector>

class RecordingHeatingExports : public CZeqNetHeating {
public:
    std::vector<std::pair<int, int>> PlacedReports; // (pin, flag) in call order
    std::map<int, int> DistributorsOfStrang;        // strang -> distributors with outlets

    RecordingHeatingExports() { CJozUiModule::GetImplPtr()->SetZeqModule(this, 1); }
    ~RecordingHeatingExports() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 1); }

    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out = "Muster"; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }

    void LinkConsumerToStrang(int, int) override {}
    void SetPlacedInScheme(int pin, int flag) override { PlacedReports.emplace_back(pin, flag); }
    int IsPlacedInScheme(CProElement*) override { return 0; }
    bool IsOnDistributor(CProElement*) override { return false; }
    CNode* GetConsumerData(CProElement*) override { return nullptr; }
    CNode* GetDistributorData(CProElement*) override { return nullptr; }
    bool GetBuildingData(CProElement*, CNode*&) override { return false; }
    bool GetConsumerStorey(CProElement*, int&) override { return false; }
    bool ShowElementProperties(int) override { return false; }
    int CreateDefaultRadiator(int, int, int, int, int, int, double) override { return 0; }
    int GetStrangDistributors(int strang, CArray<CNode*, CNode*>& out) override
    {
        const auto it = DistributorsOfStrang.find(strang);
        const int count = it == DistributorsOfStrang.end() ? 0 : it->second;
        for (int i = 0; i < count; ++i) out.Add(new CNode(CString("FBHVERTEILER")));
        return static_cast<int>(out.GetSize());
    }
    void SetElementName(int, CString) override {}
    void SetElementStrang(int, int) override {}
    void GetElementCaption(int, CString& out) override { out.Empty(); }
};
