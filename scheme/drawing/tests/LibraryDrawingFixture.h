#pragma once
// A drawing test that draws with the real symbol library and catalogue
// properties, set up as the module's start does.
#include "scheme/drawing/tests/DrawingFixture.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/tvkFrameworkManager.h"

// The editor layer's loader of catalogue properties (scheme/editor), which
// a drawing run of the module has registered.
void RegisterSchemeEditor();
void UnregisterSchemeEditor();

class LibraryDrawingFixture : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        RegisterSchemeEditor();
        // As the module's start does: the media's linetypes from the installation.
        ASSERT_TRUE(tvkFrameworkManager::initialize(GetInstallDataFolder() + u"acadiso.lin"));
        CSgDrawing::InitLayerFramework();
        SchemeUiVars::RegisterApplicationNames(); // as the module does for every drawing
    }
    void TearDown() override
    {
        UnregisterSchemeEditor();
        tvkLineTypeUtil::setStandardFile(CString());
        DrawingFixture::TearDown();
    }
};
