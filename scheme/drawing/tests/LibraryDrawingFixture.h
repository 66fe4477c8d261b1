#pragma once
// A fresh drawing set up as the module's start leaves it for drawing with
// the real symbol library: the catalogue properties' loader registered, the
// media's linetypes read from the installation, the layer framework and the
// application names of the records in place.

#include "scheme/drawing/tests/DrawingFixture.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/tvkFrameworkManager.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(tvkFrameworkManager::initialize(GetInstallDataFolder() + u"acadiso.lin"));
        CSgDrawing::InitLayerFramework();
        SchemeUiVars::RegisterApplicationNames();
    }
    void TearDown() override
    {
        UnregisterSchemeEditor();
        tvkLineTypeUtil::setStandardFile(CString());
        DrawingFixture::TearDown();
    }
};
