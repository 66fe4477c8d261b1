#pragma once
// An export object for the editor's tests that publishes a net object under
// its net while it lives: what a loaded plug-in registers with the module
// service object.

#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"

template <class Base = CZeqRnModuleExports>
class Exports : public Base {
public:
    Exports(int net, CJozRnModuleExports* netObject) : m_net(net)
    {
        this->m_pJozModule = netObject;
        CJozUiModule::GetImplPtr()->SetZeqModule(this, net);
    }
    ~Exports() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, m_net); }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }

private:
    int m_net;
};
