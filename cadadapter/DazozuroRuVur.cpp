#include "cadadapter/DazozuroRuVur.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/CadWrapperImpl.h"
#include "cadadapter/MediumGroups.h"
#include "platform/arx/AcRxClass.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/netkit/CadInterface.h"

ACRX_NO_CONS_DEFINE_MEMBERS(DazozuroRuVur, TvkAppDbx)

DazozuroRuVur::DazozuroRuVur(void* hInstance)
    : TvkAppDbx(CString(AppName), hInstance, AdapterModule::Translation()),
      m_store(std::make_unique<TORVEKVARS>(nullptr, nullptr))
{
    AdapterModule::SetVarStore(m_store.get());
}

DazozuroRuVur::~DazozuroRuVur()
{
    if (AdapterModule::VarStore() == m_store.get()) AdapterModule::SetVarStore(nullptr);
}

int DazozuroRuVur::registerServices() { return TvkAppDbx::registerServices(); }

int DazozuroRuVur::unRegisterServices()
{
    RemoveMediumGroups();
    return TvkAppDbx::unRegisterServices();
}

int DazozuroRuVur::initApp()
{
    if (TvkAppDbx::initApp() != 0) return 3;
    CadInterface::Set(CadWrapperInstance());
    RegisterMediumGroups();
    registerServices();
    registerToolVars(m_store.get());
    registerAppVars(m_store.get());
    return 0;
}

int DazozuroRuVur::exitApp()
{
    CadInterface::Set(nullptr);
    return TvkAppDbx::exitApp();
}

int DazozuroRuVur::registerClasses()
{
    rxInit();
    return TvkAppDbx::registerClasses();
}

int DazozuroRuVur::unRegisterClasses()
{
    deleteAcRxClass(desc());
    return TvkAppDbx::unRegisterClasses();
}

void DazozuroRuVur::registerAppVars(TORVEKVARS*) {}
void DazozuroRuVur::registerDwgVars(TORVEKVARS*) {}
void DazozuroRuVur::registerToolVars(TORVEKVARS*) {}
