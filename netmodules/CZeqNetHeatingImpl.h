/*
 * Declares how the heating scheme reaches the project: elements are named by pin, storeys and
 * risers by index, and some questions take the element itself. The object declares no data of its
 * own here; the properties below are kept in the project elements.
 */
#pragma once
// The heating plug-in's export object: the common questions and the
// radiator, distributor and riser operations of the heating scheme.

#include "netmodules/ZeqExports.h"
#include "platform/projectcore/ProElementTypes.h"
#include "scheme/model/module/CZeqNetHeating.h"

class CZeqNetHeatingImpl : public NetModules::CZeqExportsCommon<CZeqNetHeating> {
public:
    // Integer properties of project elements used here.
    static constexpr int PropPlaced = KivPropId("GEBD");
    // SetPlacedInScheme sets it to -1 when PropSplitCount is above 1.
    static constexpr int PropSplit = KivPropId("SPLT");
    // Holds another element's pin; IsOnDistributor resolves it and checks that element's type.
    static constexpr int PropSupplyPin = KivPropId("sPIN");
    static constexpr int PropSplitCount = 2054847129;
    // Read for its effect; the value is not used.
    static constexpr int PropOpenDataDialog = 2054847156;

    CZeqNetHeatingImpl();

    void LinkConsumerToStrang(int pin, int strang) override;
    void SetPlacedInScheme(int pin, int flag) override;
    int IsPlacedInScheme(CProElement* element) override;
    bool IsOnDistributor(CProElement* element) override;
    // The caller owns the returned tree; null for anything but a radiator.
    CNode* GetConsumerData(CProElement* element) override;
    CNode* GetDistributorData(CProElement* element) override;
    bool GetBuildingData(CProElement* element, CNode*& out) override;
    bool GetConsumerStorey(CProElement* element, int& storey) override;
    bool ShowElementProperties(int pin) override;
    int CreateDefaultRadiator(int storey, int strang, int i1, int i2, int i3, int i4, double x) override;
    int GetStrangDistributors(int strang, CArray<CNode*, CNode*>& out) override;
    void SetElementName(int pin, CString name) override;
    void SetElementStrang(int pin, int strang) override;
    void GetElementCaption(int pin, CString& out) override;
};
