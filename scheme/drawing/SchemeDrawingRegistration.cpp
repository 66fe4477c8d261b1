/*
 * Connects the drawing layer to the model by installing a drawing factory, a layer framework hook
 * and a folder lookup, and later sets the same three to null in the reverse order.
 */
#include "scheme/drawing/SchemeDrawingRegistration.h"

#include "scheme/drawing/CSgDrawingCommon.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/JozUiHooks.h"

void RegisterSchemeDrawing()
{
    CSgDrawing::SetFactory(&CreateNetDrawing);
    JozUiHooks().InitLayerFramework = &CSgDrawing::InitLayerFramework;
    // The model finds the label drawings in the framework's user data folder.
    SgModelServices().UserDataFolder = [] { return GetUserDataFolder(); };
}

void UnregisterSchemeDrawing()
{
    SgModelServices().UserDataFolder = nullptr;
    JozUiHooks().InitLayerFramework = nullptr;
    CSgDrawing::SetFactory(nullptr);
}
