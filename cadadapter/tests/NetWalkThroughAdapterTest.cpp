// The heating net object walks a drawn net through the adapter, as in the
// program: the real heating module and the adapter loaded through the CAD
// host, the net drawn on layers of the layer framework.
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tests/DrawingFixture.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/netkit/CADWrapper.h"
#include "platform/netkit/CadInterface.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/model3d/TvkReportDict.h"
#include "platform/netobjects/CJozNetHeating2.h"

#include <vector>

namespace {

// A copy of a net message in standard types, so that whole message lists can be compared in one
// expectation.
struct Msg {
    int kind;
    CString text;
    std::vector<CString> handles;
    // Compares kind, text and handles in that order. The handles are a vector, so their sequence
    // counts too.
    bool operator==(const Msg&) const = default;
};

// Runs the real modules against a test drawing. The suite loads the host and both modules once,
// SetUp registers what pipes need in the new drawing, pipe() draws the net, and the tests call
// Calculate and read back messages, reports and markers.
class NetWalkThroughAdapter : public DrawingFixture {
protected:
    static void SetUpTestSuite()
    {
        // The host has to be up before a module can be loaded through it. Both modules stay loaded
        // for all tests of the suite, while the drawing is set up again for each test.
        ASSERT_TRUE(HostbridgeInterface::initHostbridge(FALSE, CString()));
        ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(HEATNET_MODULE_DIR) + "\\heatnetui_140x64.dll"))
            << HostbridgeInterface::lastError();
        ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(RERERUDU_MODULE_DIR) + "\\Rererudu_2k7x64.dbx"))
            << HostbridgeInterface::lastError();
    }
    // Runs after the last fixture object is gone, so no net object outlives the module host.
    static void TearDownTestSuite() { HostbridgeInterface::uninitHostbridge(); }

    void SetUp() override
    {
        DrawingFixture::SetUp();
        // The tests reach the adapter through this pointer, so SetUp stops here if loading the
        // module did not provide it.
        ASSERT_NE(CadInterface::Get(), nullptr);
        FrameworkHelpers::appendGewerk(CString("Heizung"), CString("H"), CString("H"), CString());
        // ROHRE together with trade H and the media VL and RL is what pipe() asks for. Without
        // these parts its layers could not be put together.
        for (const char* c : {"ZEICHNEN", "ROHRE", "SYMBOLE"})
            FrameworkHelpers::appendKomponente(CString(c), CString(c), CString(c), 7, -3);
        FrameworkHelpers::appendMedium(CString("ohne"), CString("$OHNE$"), CString(), 7, -3, CString());
        FrameworkHelpers::appendMedium(CString("Vorlauf"), CString("VL"), CString("VL"), 1, -3, CString());
        FrameworkHelpers::appendMedium(CString("Rücklauf"), CString("RL"), CString("RL"), 5, -3, CString());
        // Extended data can be attached only under an application name registered in the drawing,
        // so this must come before the first pipe().
        ASSERT_TRUE(CadInterface::Get()->RegisterApplication(u"TVK_HZ_BT"));
        net.ResetResults();
    }
    void TearDown() override
    {
        // Checked before the base tear-down, while the drawing still exists. An object that a
        // calculation or a test opened and did not close makes the count differ from 0.
        EXPECT_EQ(acdbOpenObjectCount(), 0);
        DrawingFixture::TearDown();
    }

    // A pipe with its heating record on the framework layer of the medium.
    CString pipe(const char16_t* medium, const AcGePoint3d& a, const AcGePoint3d& b)
    {
        const AcDbObjectId id = append(new AcDbLine(a, b));
        // TRUE because SetUp registers just the parts: the first pipe of a medium has to bring its
        // layer into being.
        EXPECT_TRUE(tvkLayerUtil::setLayerId(id, FrameworkHelpers::GetLayerId(u"H", u"ROHRE", medium, TRUE)));
        const CString handle = handleStringFromObjId(id);
        // The list is made of pairs of group code and value, ended by 0. Code 1001 carries the
        // application name and 1071 a 32-bit integer, hence the cast, as a variadic call converts
        // nothing by itself.
        resbuf* chain = acutBuildList(1001, u"TVK_HZ_BT", 1071, Adesk::Int32(4), 0);
        EXPECT_TRUE(CadInterface::Get()->SetXData(handle, ResultBufferList(chain)));
        // The chain from acutBuildList belongs to the caller and is released after its last use.
        acutRelRb(chain);
        return handle;
    }
    std::vector<Msg> messages() const
    {
        std::vector<Msg> out;
        // Keeps the order of the net's list, since the tests expect errors first and the summary
        // last.
        for (INT_PTR i = 0; i < net.Messages.GetSize(); ++i) {
            const JozRnModule::tMessage& m = net.Messages[i];
            out.push_back({m.Kind, m.Text, std::vector<CString>(m.Handles.begin(), m.Handles.end())});
        }
        return out;
    }

    CJozNetHeating2 net;
};

TEST_F(NetWalkThroughAdapter, AClosedNetIsCalculated)
{
    // Four sides of a square, each starting where the one before ended, so no end stays open. The
    // last side is a return pipe: the net also closes across a change from VL to RL.
    pipe(u"VL", {0, 0, 0}, {1000, 0, 0});
    pipe(u"VL", {1000, 0, 0}, {1000, 1000, 0});
    pipe(u"VL", {1000, 1000, 0}, {0, 1000, 0});
    pipe(u"RL", {0, 1000, 0}, {0, 0, 0});
    // It has neither a framework layer nor a heating record. If it were taken in, the summary
    // would name 5 pipes and 5.00 m, and two open ends would be reported.
    append(new AcDbLine(AcGePoint3d(5000, 0, 0), AcGePoint3d(6000, 0, 0))); // not on a net layer
    net.Calculate();
    // The whole list is compared, so an extra warning would fail as well. Four sides of 1000 units
    // make 4.00 m, which means one drawing unit counts as a millimetre.
    EXPECT_EQ(messages(),
              (std::vector<Msg>{{JozRnModule::kInformation, CString("4 Leitungen, 0 Symbole, Gesamtlänge 4.00 m."), {}}}));
    EXPECT_TRUE(net.IsCalculated());
}

TEST_F(NetWalkThroughAdapter, OpenEndsAreFound)
{
    const CString lone = pipe(u"VL", {0, 0, 0}, {500, 0, 0});
    net.Calculate();
    // One error per end, start point first, both naming the same pipe. The summary still follows,
    // with 500 units as 0.50 m, but the net does not count as calculated.
    EXPECT_EQ(messages(), (std::vector<Msg>{{JozRnModule::kError, CString("Offenes Rohrende bei (0, 0)."), {lone}},
                                            {JozRnModule::kError, CString("Offenes Rohrende bei (500, 0)."), {lone}},
                                            {JozRnModule::kInformation,
                                             CString("1 Leitungen, 0 Symbole, Gesamtlänge 0.50 m."),
                                             {}}}));
    EXPECT_FALSE(net.IsCalculated());
}

// The findings stay in the drawing as reports of the net, with an error
// marker at each open end; calculating again replaces them.
TEST_F(NetWalkThroughAdapter, OpenEndsLeaveReportsAndMarkers)
{
    // The block data for the marker is found through this folder, so it must be set before
    // Calculate. It is a global setting and is reset at the end of the test.
    TvkAppDbx::SetSupportFolder(CString(RERERUDU_SYMLIB_DIR) + "/");
    const CString lone = pipe(u"VL", {100, 50, 0}, {600, 50, 0});
    const AcDbObjectId loneId = objIdFromHandleString(lone, nullptr, nullptr, false);
    // The second run expects the same two reports and two markers. Results that piled up would
    // give four.
    for (int run = 0; run < 2; ++run) {
        net.Calculate();
        // With false a missing dictionary is not created, so a non-null pointer shows that the
        // calculation itself made it.
        TvkReportDict* dict = TvkReportDict::getInstance(db.get(), false);
        ASSERT_NE(dict, nullptr);
        const std::vector<TvkReportDict::Report> reports = dict->getReports();
        // Closed as soon as the reports are copied out, because the next Calculate has to open the
        // dictionary again.
        dict->close();
        // The net has three messages but two reports: the information line with the totals is not
        // stored.
        ASSERT_EQ(reports.size(), 2u) << "run " << run;
        const AcGePoint3d ends[] = {{100, 50, 0}, {600, 50, 0}};
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(reports[i].title, CString("Rererudu Heizung"));
            EXPECT_EQ(reports[i].group, 0);
            EXPECT_EQ(reports[i].type, 2);
            // Reports keep the order of the messages, so index i fits both, as the two errors come
            // before the summary.
            EXPECT_EQ(reports[i].first, net.Messages[static_cast<INT_PTR>(i)].Text);
            EXPECT_EQ(reports[i].position, ends[i]);
            ASSERT_EQ(reports[i].ids.length(), 1);
            EXPECT_EQ(reports[i].ids[0], loneId);
        }
        // One marker at each end, on the report layer.
        const AcDbObjectId marker = getBlockDefId(CString("Error"));
        ASSERT_FALSE(marker.isNull());
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        std::vector<AcGePoint3d> at;
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            // Model space also holds the pipe itself, which the cast filters out. Block references
            // are all expected to be markers.
            if (auto* ref = AcDbBlockReference::cast(e)) {
                EXPECT_EQ(ref->blockTableRecord(), marker);
                EXPECT_EQ(tvkLayerUtil::getLayername(ref->layerId()), CString("Report"));
                at.push_back(ref->position());
            }
            // An entity from the iterator is open and must be closed in either case, block
            // reference or not. The iterator and the space follow after the loop.
            e->close();
        }
        delete it;
        space->close();
        // Comparing the full list checks place, order and number at once, so a marker left over
        // from the first run would show.
        EXPECT_EQ(at, (std::vector<AcGePoint3d>{ends[0], ends[1]})) << "run " << run;
    }
    // Two errors and one summary after the second run too, so Calculate does not append to the
    // messages of the run before.
    EXPECT_EQ(net.Messages.GetSize(), 3) << "the messages stay as they were";
    TvkAppDbx::SetSupportFolder(CString());
}

} // namespace
