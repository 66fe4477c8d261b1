#pragma once
// The heating plug-in's export object as the scheme editor and drawing see
// it: the project-tree operations on radiators, distributors and risers that
// only the heating net has. Declared here so that the scheme layers call it
// without including the plug-ins; the heating plug-in implements it. Pins
// are project element pins; strang and storey are scheme indexes.

#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"
#include "scheme/model/module/CZeqRnModuleExports.h"

class CNode;
class CProElement;

class CZeqNetHeating : public CZeqRnModuleExports {
public:
    // Points the radiator's reference element at the riser's element.
    virtual void LinkConsumerToStrang(int pin, int strang) = 0;
    // Marks the element placed in the scheme (1) or not (0).
    virtual void SetPlacedInScheme(int pin, int flag) = 0;
    virtual int IsPlacedInScheme(CProElement* element) = 0;
    virtual bool IsOnDistributor(CProElement* element) = 0;
    // Node trees the caller frees; null for elements of another type.
    virtual CNode* GetConsumerData(CProElement* element) = 0;
    virtual CNode* GetDistributorData(CProElement* element) = 0;
    virtual bool GetBuildingData(CProElement* element, CNode*& out) = 0;
    virtual bool GetConsumerStorey(CProElement* element, int& storey) = 0;
    virtual bool ShowElementProperties(int pin) = 0;
    // The new radiator's pin, or 0.
    virtual int CreateDefaultRadiator(int storey, int strang, int i1, int i2, int i3, int i4, double x) = 0;
    // Appends the riser's distributors with outlets; the size of out.
    virtual int GetStrangDistributors(int strang, CArray<CNode*, CNode*>& out) = 0;
    virtual void SetElementName(int pin, CString name) = 0;
    virtual void SetElementStrang(int pin, int strang) = 0;
    virtual void GetElementCaption(int pin, CString& out) = 0;
};
