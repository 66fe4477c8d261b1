#pragma once
// "Rererudu berechnen" without a window: the CAD host with the scheme
// module, the four net modules and the adapter loaded as the program loads
// them, and a project opened from its file with the smallest scheme of a
// net, calculated through the real controller, drawing and net object.

#include "NetTestProject.h"

#include "netmodules/CRnCalcController.h"
#include "netmodules/CalcMessages.h"
#include "netmodules/CalcRoad.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/ObjectHandles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RoadTest {

using namespace NetModules;

// The smallest scheme of a net: its source on the left of storey 0, a
// consumer on the right of both storeys.
struct NetScheme {
    int net;
    const char* name;
    const char16_t* source;
    const char16_t* consumer;
};

inline const NetScheme kSchemes[] = {
    {SG::eNetHeating, "heating", u"X_KESSELKomponente_V", u"H_VERBRAUCHER"},
    {SG::eNetDrinkingWater, "drinkwater", u"HouseConnection", u"S_461"},
    {SG::eNetGas, "gas", u"G_HAE", u"X_UWH_V"},
    {SG::eNetWasteWater, "wastewater", u"S_98", u"S_WT"},
};

inline const NetScheme& SchemeOf(int net)
{
    for (const NetScheme& s : kSchemes)
        if (s.net == net) return s;
    return kSchemes[0];
}

inline const char* const kCadModules[] = {"libnetkit.so",    "libschemeui.so",   "libheatnetui.so", "libwaternetui.so",
                                   "libdrainnetui.so", "libgasnetui.so",  "libRererudu.so"};
inline const char* const kNetObjectNames[] = {"JOZNETHEATING2_PTR", "JOZNETDRINKWATER_PTR", "JOZNETGAS_PTR",
                                       "JOZNETWASTEWATER_PTR"};

inline constexpr char kProjectName[] = "Wohnhaus Lindenweg";

using Line = std::pair<int, std::string>;

inline std::vector<Line> PageLines(int from = 0)
{
    std::vector<Line> lines;
    for (int i = from; i < CAusgabePage::GetLineCount(); ++i)
        lines.emplace_back(CAusgabePage::GetLine(i)->m_nKind, CAusgabePage::GetLine(i)->m_strText.ToUtf8());
    return lines;
}

inline const Line kBegin{CAusgabePageHelper::KIND_HINT, "Rohrnetzberechnung wird ausgeführt...\n"};
inline const Line kEnd{CAusgabePageHelper::KIND_SUMMARY, "Rohrnetzberechnung ist abgeschlossen"};

// The net object's messages as the page must show them.
inline std::vector<Line> NetLines(const CJozRnModuleExports& net)
{
    std::vector<Line> lines;
    for (INT_PTR i = 0; i < net.Messages.GetSize(); ++i) {
        const JozRnModule::tMessage& m = net.Messages[i];
        if (m.Kind == JozRnModule::kError || m.Kind == JozRnModule::kInformation)
            lines.emplace_back(m.Kind == JozRnModule::kError ? CAusgabePageHelper::KIND_ERROR
                                                             : CAusgabePageHelper::KIND_HINT,
                               NormaliseMessageText(m.Text).ToUtf8());
    }
    return lines;
}

// The section of a calculation that was not carried out, with the reason.
inline std::vector<Line> NotCarriedOut(const CString& why)
{
    return {kBegin, Line{CAusgabePageHelper::KIND_SUMMARY,
                         (CString("Die Rohrnetzberechnung wurde nicht ausgeführt: ") + why).ToUtf8()}};
}

inline std::vector<Line> Section(const std::vector<Line>& netLines, bool closed = true)
{
    std::vector<Line> lines{kBegin};
    lines.insert(lines.end(), netLines.begin(), netLines.end());
    if (closed) lines.push_back(kEnd);
    return lines;
}

// The text of the first attribute with the tag on a block reference of the
// working drawing; empty when none has it.
inline CString AttributeText(const CString& tag)
{
    AcDbObjectIdArray references;
    CollectObjectsByFilter(references, nullptr);
    for (const AcDbObjectId& id : references) {
        AcDbObjectIdArray attributes;
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        for (; it && !it->done(); it->step()) attributes.append(it->objectId());
        ref->close();
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, FindAttributeByTag(attributes, tag), AcDb::kForRead) != Acad::eOk) continue;
        const CString text(attribute->textStringConst());
        attribute->close();
        return text;
    }
    return CString();
}

// The first symbol of the smallest scheme that has a drawn block.
inline const SG::tSymbol* DrawnSymbol()
{
    for (const SG::tSymbolPos& pos : {SG::tSymbolPos(1, 0, SG::eSideRight, 0), SG::tSymbolPos(0, 0, SG::eSideRight, 0),
                                      SG::tSymbolPos(0, 0, SG::eSideLeft, 0)})
        if (SchemeDocument().GetSymbol(pos).RunTime.DrawnId != 0) return &SchemeDocument().GetSymbol(pos);
    return nullptr;
}

inline CString DrawnHandle(const SG::tSymbol& s) { return ToHandle(FromRecordId(s.RunTime.DrawnId)); }

inline int ModelSpaceCount()
{
    AcDbObjectIdArray ids;
    return CollectObjectsByFilter(ids, nullptr);
}

// A project file with the net's smallest scheme, written by this
// program's copy of the code base. `withSource` false leaves out the
// source (the sewer's house connection); `storeys` false writes a
// building without storeys and a scheme without symbols. The storey-1
// consumer links to a room. `extra` adds to the written project.
inline QByteArray WriteSmallestSchemeProject(int net, bool withSource = true, bool storeys = true,
                                         const std::function<void(NetTestProject&)>& extra = {},
                                         int* roomPinOut = nullptr)
{
    // The room's pin is known before `extra` runs, which may look it up.
    int localPin = 0;
    int& roomPin = roomPinOut ? *roomPinOut : localPin;
    const NetScheme& s = SchemeOf(net);
    QByteArray data;
    {
        NetTestProject writer(net);
        if (storeys) {
            writer.BuildStandard();
            CProElement* unit = writer.Add(writer.storeys[1], PRO_WOHNUNG, "W1");
            roomPin = writer.Add(unit, PRO_RAUM, "Bad", 7)->GetPin();
        } else {
            writer.AddBuilding();
        }
        writer.prj->getAllgProdaten()->GetAdresse(CAllgProdaten::ADR_PROJEKT)->name = kProjectName;
        CSgFiler& scheme = SchemeDocument();
        if (storeys) {
            if (withSource) scheme.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0)).BlockName = s.source;
            for (int storey = 0; storey < 2; ++storey) {
                scheme.GetSymbol(SG::tSymbolPos(storey, 0, SG::eSideRight, 0)).BlockName = s.consumer;
                SG::tStorey& record = writer.Zeq().GetStorey(storey);
                // Pipe lengths, so that the pipes carry the net's records.
                record.Strangs[0].Section.Length = 2.75;
                for (SG::tStrangSide& side : record.Strangs[0].Sides)
                    for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i)
                        side.Symbols[i].Section0.Length = side.Symbols[i].Section1.Length = 1.0;
            }
            if (net != SG::eNetHeating) scheme.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0)).Pin = roomPin;
            if (net == SG::eNetDrinkingWater) scheme.GetStrangData(0).TW.MaxPipeType = 8;
        }
        if (extra) extra(writer);
        EXPECT_TRUE(writer.prj->WriteToData(data));
    }
    return data;
}


class HeadlessRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (size_t i = 0; i < std::size(kNetObjectNames); ++i) m_published[i] = NamedObjectLookup(kNetObjectNames[i]);
        ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString(NETMODULES_PLUGIN_DIR)));
        for (const char* file : kCadModules)
            ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(NETMODULES_PLUGIN_DIR) + "/" + file))
                << file << ": " << HostbridgeInterface::lastError().ToUtf8();
    }

    void TearDown() override
    {
        CloseProject();
        HostbridgeInterface::uninitHostbridge();
        // What other tests of this program published stays published.
        for (size_t i = 0; i < std::size(kNetObjectNames); ++i)
            if (m_published[i]) NamedObjectRegister(kNetObjectNames[i], m_published[i]);
    }

    void CloseProject()
    {
        if (m_registeredNet >= 0) CJozUiModule::GetImplPtr()->SetZeqModule(m_previousExports, m_registeredNet);
        m_registeredNet = -1;
        SetCalcController(nullptr);
        project.reset();
        controller.reset();
    }

    // The smallest-scheme project (see WriteSmallestSchemeProject); the
    // project open before is closed first.
    QByteArray WriteProject(int net, bool withSource = true, bool storeys = true,
                            const std::function<void(NetTestProject&)>& extra = {})
    {
        CloseProject();
        return WriteSmallestSchemeProject(net, withSource, storeys, extra, &roomPin);
    }

    // Opens the project as the program does: the scheme comes in through
    // the module's extensions.
    void OpenProject(int net, bool withSource = true, bool storeys = true,
                     const std::function<void(NetTestProject&)>& extra = {})
    {
        const QByteArray data = WriteProject(net, withSource, storeys, extra);
        ASSERT_FALSE(data.isEmpty());
        project = std::make_unique<NetTestProject>(net);
        ASSERT_TRUE(project->prj->ReadFromData(data, 0)) << project->prj->GetLastFileError().ToUtf8();
        controller = std::make_unique<CRnCalcController>();
        SetCalcController(controller.get());
        // As the plug-in's start registers its export object with the scheme module.
        CJozUiModule* ui = CJozUiModule::GetImplPtr();
        m_previousExports = ui->GetZeqModule(net);
        m_registeredNet = net;
        ui->SetZeqModule(ExportObject(), net);
        // As the module's start: its drawing current, with the net's layers.
        ASSERT_TRUE(ActivateModuleDrawing());
        ui->SetupLayers();
        CAusgabePage::DeleteContents();
    }

public:
    // One "Rererudu berechnen": the section opens, then the timer's road.
    bool Calculate()
    {
        BeginCalculationSection();
        return RunCalculationRoad();
    }

    std::unique_ptr<NetTestProject> project;
    std::unique_ptr<CRnCalcController> controller;
    int roomPin = 0;

private:
    void* m_published[std::size(kNetObjectNames)] = {};
    CZeqRnModuleExports* m_previousExports = nullptr;
    int m_registeredNet = -1;
};

} // namespace RoadTest
