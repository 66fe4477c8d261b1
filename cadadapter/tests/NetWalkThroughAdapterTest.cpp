// The heating net object walks a drawn net through the adapter, as in the
// program: the real heating module and the adapter loaded through the CAD
// host, the net drawn on layers of the layer framework.
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tests/DrawingFixture.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/netkit/CADWrapper.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/CJozNetHeating2.h"

#include <vector>

namespace {

struct Msg {
    int kind;
    CString text;
    std::vector<CString> handles;
    bool operator==(const Msg&) const = default;
};

class NetWalkThroughAdapter : public DrawingFixture {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(HostbridgeInterface::initHostbridge(FALSE, CString()));
        ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(HEATNET_MODULE_DIR) + "\\heatnetui_140x64.dll"))
            << HostbridgeInterface::lastError();
        ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(RERERUDU_MODULE_DIR) + "\\Rererudu_2k7x64.dbx"))
            << HostbridgeInterface::lastError();
    }
    static void TearDownTestSuite() { HostbridgeInterface::uninitHostbridge(); }

    void SetUp() override
    {
        DrawingFixture::SetUp();
        ASSERT_NE(CadInterface::Get(), nullptr);
        FrameworkHelpers::appendGewerk(CString("Heizung"), CString("H"), CString("H"), CString());
        for (const char* c : {"ZEICHNEN", "ROHRE", "SYMBOLE"})
            FrameworkHelpers::appendKomponente(CString(c), CString(c), CString(c), 7, -3);
        FrameworkHelpers::appendMedium(CString("ohne"), CString("$OHNE$"), CString(), 7, -3, CString());
        FrameworkHelpers::appendMedium(CString("Vorlauf"), CString("VL"), CString("VL"), 1, -3, CString());
        FrameworkHelpers::appendMedium(CString("Rücklauf"), CString("RL"), CString("RL"), 5, -3, CString());
        ASSERT_TRUE(CadInterface::Get()->RegisterApplication(u"TVK_HZ_BT"));
        net.ResetResults();
    }
    void TearDown() override
    {
        EXPECT_EQ(acdbOpenObjectCount(), 0);
        DrawingFixture::TearDown();
    }

    // A pipe with its heating record on the framework layer of the medium.
    CString pipe(const char16_t* medium, const AcGePoint3d& a, const AcGePoint3d& b)
    {
        const AcDbObjectId id = append(new AcDbLine(a, b));
        EXPECT_TRUE(tvkLayerUtil::setLayerId(id, FrameworkHelpers::GetLayerId(u"H", u"ROHRE", medium, TRUE)));
        const CString handle = handleStringFromObjId(id);
        resbuf* chain = acutBuildList(1001, u"TVK_HZ_BT", 1071, Adesk::Int32(4), 0);
        EXPECT_TRUE(CadInterface::Get()->SetXData(handle, ResultBufferList(chain)));
        acutRelRb(chain);
        return handle;
    }
    std::vector<Msg> messages() const
    {
        std::vector<Msg> out;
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
    pipe(u"VL", {0, 0, 0}, {1000, 0, 0});
    pipe(u"VL", {1000, 0, 0}, {1000, 1000, 0});
    pipe(u"VL", {1000, 1000, 0}, {0, 1000, 0});
    pipe(u"RL", {0, 1000, 0}, {0, 0, 0});
    append(new AcDbLine(AcGePoint3d(5000, 0, 0), AcGePoint3d(6000, 0, 0))); // not on a net layer
    net.Calculate();
    EXPECT_EQ(messages(),
              (std::vector<Msg>{{JozRnModule::kInformation, CString("4 Leitungen, 0 Symbole, Gesamtlänge 4.00 m."), {}}}));
    EXPECT_TRUE(net.IsCalculated());
}

TEST_F(NetWalkThroughAdapter, OpenEndsAreFound)
{
    const CString lone = pipe(u"VL", {0, 0, 0}, {500, 0, 0});
    net.Calculate();
    EXPECT_EQ(messages(), (std::vector<Msg>{{JozRnModule::kError, CString("Offenes Rohrende bei (0, 0)."), {lone}},
                                            {JozRnModule::kError, CString("Offenes Rohrende bei (500, 0)."), {lone}},
                                            {JozRnModule::kInformation,
                                             CString("1 Leitungen, 0 Symbole, Gesamtlänge 0.50 m."),
                                             {}}}));
    EXPECT_FALSE(net.IsCalculated());
}

} // namespace
