#pragma once
// The adapter as the program runs it: the CAD host started, the chosen
// stand-in net modules loaded from the test folder, then libRererudu; the
// CAD interface is the one the pipe-network library holds. Every drawing
// test ends with no object left open.

#include "platform/cadkit/tests/DrawingFixture.h"
#include "platform/netkit/CADWrapper.h"

#include <initializer_list>
#include <utility>

namespace AdapterHost {
// Starts the host and loads the modules (stems of the test folder) and the
// adapter; false with a failed expectation when anything refuses.
bool Start(std::initializer_list<const char*> netModules = {});
void Stop();
// The program's name of a module in a folder ("<folder>\\<stem>_140x64.dll").
CString NetModuleName(const char* stem);
CString AdapterModuleName();
} // namespace AdapterHost

class AdapterTest : public DrawingFixture {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A reference of the block (defined on first use) with attributes
    // (tag, text) in order, each at its own position (x = its index).
    AcDbObjectId blockReference(const char* block, const AcGePoint3d& at,
                                std::initializer_list<std::pair<const char*, const char*>> attributes = {},
                                double rotation = 0.0);
    AcDbObjectId lwpolyline(std::initializer_list<AcGePoint3d> points);
    // Puts the entity on the layer (made when missing); the id.
    AcDbObjectId onLayer(AcDbObjectId id, const char* layer);

public:
    // Appends the entity to model space (for helpers outside the fixture).
    AcDbObjectId appendEntity(AcDbEntity* entity) { return append(entity); }

protected:
    CADWrapper* cad = nullptr;
};
