#pragma once
// A project built in code for the plug-ins' tests: building > section >
// storeys, a supply element with risers of the selected net, the module's
// extensions on every element, and fakes for the controller and the box.

#include "netmodules/NetElementExtensions.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/NetNavigation.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "scheme/model/CSgFiler.h"

#include <memory>
#include <string>
#include <vector>

struct FakeController : NetModules::CalcControllerLink {
    int outdated = 0;
    int reports = 0;
    void SetOutdated(int flag) override { outdated += flag; }
    void ReportMessages() override { ++reports; }
};

// A controller whose answers a test sets; it notes the road's calls in order.
struct RoadController : FakeController {
    bool needsCalculation = true;
    bool needsDrawing = true;
    bool drawAnswer = true;
    bool calculateAnswer = true;
    CString refusal; // what the scheme check says when the drawing fails
    std::string calls;
    bool NeedsCalculation() override { return needsCalculation; }
    bool NeedsDrawing() override { return needsDrawing; }
    bool Draw(bool quiet) override
    {
        calls += quiet ? "draw(quiet) " : "draw ";
        if (!drawAnswer) NetModules::SchemeDocument().DrawRefusal = refusal;
        return drawAnswer;
    }
    bool Calculate() override
    {
        calls += "calculate ";
        return calculateAnswer;
    }
    void ReportMessages() override
    {
        FakeController::ReportMessages();
        calls += "report ";
    }
};

class NetTestProject {
public:
    explicit NetTestProject(int netType)
    {
        NetModules::SelectNet(netType);
        prj = std::make_unique<CProjekt>();
        NetModules::DefineElementExtensions(*prj);
        NetModules::SetCalcController(&controller);
        NetModules::SetWarningBoxHook([this](const CString& text) { warnings.push_back(text); });
    }
    ~NetTestProject()
    {
        NetModules::SetCalcController(nullptr);
        NetModules::SetWarningBoxHook({});
    }

    CProElement* Add(CProElement* parent, int type, const CString& name = CString(), int number = 0)
    {
        CProElement* element = prj->CreateProElement(type);
        element->SetName(name);
        element->setNummer(number);
        parent->AddChild(element);
        return element;
    }

    // The building with an empty section (or none).
    void AddBuilding(bool withSection = true)
    {
        building = Add(prj->getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
        if (withSection) section = Add(building, PRO_BAUABSCHNITT, "BA 1");
    }
    Geschoss* AddStorey(const CString& name, int number, double height = 2.75)
    {
        auto* storey = static_cast<Geschoss*>(Add(section, PRO_GESCHOSS, name, number));
        storey->setGeHoehe(height);
        storey->setDeDicke(0.2);
        storeys.push_back(storey);
        return storey;
    }
    CProElement* AddRiser(const CString& name, int number)
    {
        if (!supply) supply = Add(prj->getStrangsRootItem(), PRO_KESSEL, "Kessel");
        CProElement* riser = Add(supply, NetModules::GetStrangElementType(), name, number);
        risers.push_back(riser);
        return riser;
    }
    // Building > section > two storeys of 2.75 m, one riser.
    void BuildStandard()
    {
        AddBuilding();
        AddStorey("Erdgeschoss", 0);
        AddStorey("Obergeschoss", 1);
        AddRiser("Strang 1", 1);
    }

    CSgFilerZeq& Zeq() { return *NetModules::SchemeDocument().GetZeqImplPtr(); }

    FakeController controller;
    std::vector<CString> warnings;
    std::unique_ptr<CProjekt> prj;
    CProElement* building = nullptr;
    CProElement* section = nullptr;
    CProElement* supply = nullptr;
    std::vector<Geschoss*> storeys;
    std::vector<CProElement*> risers;
};

// The four nets, for tests that run on each.
inline const int kAllNets[] = {SG::eNetHeating, SG::eNetDrinkingWater, SG::eNetGas, SG::eNetWasteWater};
