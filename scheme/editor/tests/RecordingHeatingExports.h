#pragma once
// A heating export object for the editor's tests: notes the placed flags,
// strang links and new radiators it is told, answers distributors (pins
// 100, 101, ..., named "Verteiler 1", ...), project radiators and one
// dropped building from tables, and registers itself with the module service object under the
// heating net while it lives.

#include "platform/basekit/Node.h"
#include "platform/mfc/win/WaitCursor.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class RecordingHeatingExports : public CZeqNetHeating {
public:
    std::vector<std::pair<int, int>> PlacedReports; // (pin, flag) in call order
    std::map<int, int> DistributorsOfStrang;        // strang -> distributors with outlets
    std::vector<std::pair<int, int>> Links;         // (pin, strang) of LinkConsumerToStrang
    std::vector<std::pair<int, int>> ElementStrangs; // (pin, strang) of SetElementStrang
    std::vector<int> CreatedRadiators;              // storey * 100 + strang of each new one
    int NextRadiatorPin = 50;
    std::map<const CProElement*, int> ConsumerPins;    // project radiators: pin
    std::map<const CProElement*, int> ConsumerStoreys; // and storey
    std::set<const CProElement*> PlacedElements;
    std::set<const CProElement*> OnDistributor;
    std::vector<std::pair<int, CString>> ElementNames; // (pin, name) of SetElementName
    std::vector<int> WaitCursorAtRename;               // the wait-cursor depth at each

    RecordingHeatingExports() { CJozUiModule::GetImplPtr()->SetZeqModule(this, 1); }
    ~RecordingHeatingExports() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 1); }

    int TreeRefreshes = 0;
    void RefreshBuildingTree() override { ++TreeRefreshes; }
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out = "Muster"; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }

    void LinkConsumerToStrang(int pin, int strang) override { Links.emplace_back(pin, strang); }
    void SetPlacedInScheme(int pin, int flag) override { PlacedReports.emplace_back(pin, flag); }
    int IsPlacedInScheme(CProElement* element) override { return PlacedElements.count(element) ? 1 : 0; }
    bool IsOnDistributor(CProElement* element) override { return OnDistributor.count(element) > 0; }
    CNode* GetConsumerData(CProElement* element) override
    {
        const auto it = ConsumerPins.find(element);
        if (it == ConsumerPins.end()) return nullptr;
        auto* node = new CNode(CString("HEIZKOERPER"));
        node->AddLeaf(CString("ProEl"), CString(("1:" + std::to_string(it->second)).c_str()));
        return node;
    }
    CNode* GetDistributorData(CProElement*) override { return nullptr; }
    // The building a drop of BuildingElement gives (a copy each time the
    // generator asks, which owns it); no building for any other element.
    const CProElement* BuildingElement = nullptr;
    CNode Building;
    bool GetBuildingData(CProElement* element, CNode*& out) override
    {
        if (!element || element != BuildingElement) return false;
        out = new CNode(Building);
        return true;
    }
    bool GetConsumerStorey(CProElement* element, int& storey) override
    {
        const auto it = ConsumerStoreys.find(element);
        if (it == ConsumerStoreys.end()) return false;
        storey = it->second;
        return true;
    }
    std::vector<int> ShownProperties; // pins of ShowElementProperties
    bool ShowElementProperties(int pin) override
    {
        ShownProperties.push_back(pin);
        return false;
    }
    int CreateDefaultRadiator(int storey, int strang, int, int, int, int, double) override
    {
        CreatedRadiators.push_back(storey * 100 + strang);
        return NextRadiatorPin++;
    }
    int GetStrangDistributors(int strang, CArray<CNode*, CNode*>& out) override
    {
        const auto it = DistributorsOfStrang.find(strang);
        const int count = it == DistributorsOfStrang.end() ? 0 : it->second;
        for (int i = 0; i < count; ++i) {
            auto* node = new CNode(CString("FBHVERTEILER"));
            const std::string n = std::to_string(i + 1);
            node->AddLeaf(CString("ProEl"), CString((n + ":" + std::to_string(99 + i + 1) + "::Verteiler " + n).c_str()));
            out.Add(node);
        }
        return static_cast<int>(out.GetSize());
    }
    void SetElementName(int pin, CString name) override
    {
        ElementNames.emplace_back(pin, name);
        WaitCursorAtRename.push_back(AfxWaitCursorDepth());
    }
    void SetElementStrang(int pin, int strang) override { ElementStrangs.emplace_back(pin, strang); }
    void GetElementCaption(int, CString& out) override { out.Empty(); }
};
