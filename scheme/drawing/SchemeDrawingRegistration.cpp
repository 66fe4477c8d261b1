#include "scheme/drawing/SchemeDrawingRegistration.h"

#include "scheme/drawing/CSgDrawingCommon.h"
#include "scheme/model/module/JozUiHooks.h"

void RegisterSchemeDrawing()
{
    CSgDrawing::SetFactory(&CreateNetDrawing);
    JozUiHooks().InitLayerFramework = &CSgDrawing::InitLayerFramework;
}

void UnregisterSchemeDrawing()
{
    JozUiHooks().InitLayerFramework = nullptr;
    CSgDrawing::SetFactory(nullptr);
}
