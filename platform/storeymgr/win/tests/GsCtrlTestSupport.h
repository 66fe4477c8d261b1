#pragma once
// The view control in a window of its own over a small drawing that is the
// working database while a test runs.

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/storeymgr/win/tvkGsCtrl.h"

#include <gtest/gtest.h>

#include <memory>

class GsCtrlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Ansicht", WS_POPUP, CRect(0, 0, 420, 320), nullptr, 0));
        ASSERT_TRUE(placeholder.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310), &parent, 13000));
    }
    void TearDown() override
    {
        if (ctrl && ctrl->m_hWnd) ctrl->DestroyWindow();
        ctrl.reset();
        parent.DestroyWindow();
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    AcDbObjectId add(AcDbEntity* ent)
    {
        // With a layer the database keeps the properties the test gave.
        if (ent->layerId().isNull()) ent->setLayer(db->layerZero());
        AcDbBlockTableRecord* btr = nullptr;
        acdbOpenObject(btr, db->modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        btr->appendAcDbEntity(id, ent);
        ent->close();
        btr->close();
        return id;
    }
    void makeControl()
    {
        ctrl.reset(tvkGsCtrl::createInstance(13000, &parent));
        ASSERT_NE(ctrl, nullptr);
        ctrl->updateViews();
    }
    std::unique_ptr<AcDbDatabase> db;
    CWnd parent;
    CWnd placeholder;
    std::unique_ptr<tvkGsCtrl> ctrl;
};
