/*
 * Carries out the commands that link the open project with the CAD program. Requests travel as
 * CProNodeBase trees through call to named wrapper functions, and the answers come back as trees
 * owned by the caller. CCadBuddy translates between project elements and drawing handles: HandleOf
 * goes from element to handle for showing, and FindElement goes from a picked handle back to an
 * element. Methods that talk to the CAD program first create a CUseAdsFunktion object and keep it
 * until their calls are done. Messages to the user go through m_host.
 */
#include "app/CadCommands.h"

#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CCadBuddy.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivAcad.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/ProElementClasses.h"

#include <deque>
#include <memory>

namespace {
constexpr int TypeHeatingSurface = 6;
constexpr int TypeDistributor2 = 10;
constexpr int TypeRoomSegment = 12, TypeRoomSegment2 = 15;
constexpr int TypeHeating1 = 5500, TypeHeating2 = 5504;

// "RetCode"'s first sub-string.
CString retCode(const CProNodeBase* answer)
{
    // A missing answer gives an empty code, so callers can compare the result without testing for
    // null. An answer of "eOk:text" gives "eOk".
    if (!answer) return CString();
    return CString(answer->GetStrValue("RetCode").ToQString().section(u':', 0, 0));
}

bool hasSection(const CProElement* building)
{
    return building && building->FindChildOfType(PRO_BAUABSCHNITT) != nullptr;
}

// A colour name of the configuration as a CAD colour number.
int kivColorstoi(const CString& colour)
{
    const QString c = colour.ToQString().trimmed().toUpper();
    if (c == u"VONLAYER" || c == u"BYLAYER") return 256;
    if (c == u"VONBLOCK" || c == u"BYBLOCK") return 0;
    bool ok = false;
    const int n = c.toInt(&ok);
    // Whatever is no number from 0 to 256 becomes 256, the same as BYLAYER: "7" gives 7, while
    // "300" and an unknown name give 256.
    return ok && n >= 0 && n <= 256 ? n : 256;
}
} // namespace

bool CadCommands::CadAvailable() { return kivAcadAvailable(true, true) != FALSE; }
bool CadCommands::Connected() { return CUseAdsFunktion::getAcadMainFrame() != nullptr; }

void CadCommands::InstallAvailability()
{
    kivSetAcadAvailability([](bool, bool) { return CUseAdsFunktion::IsCadAvailable(0, -1, 0); });
}

CProNodeBase* CadCommands::call(const char* name, const CProNodeBase* request)
{
    // A wrapper that is not available gives null, just as a call without an answer does.
    // ShowCurrentElement relies on this to move on to the next function.
    if (!CUseAdsFunktion::checkWrapper(name)) return nullptr;
    return CUseAdsFunktion::callWrapper(name, request, 0);
}

CString CadCommands::HandleOf(const CProElement* element) const
{
    if (!element) return CString();
    const bool radiator = element->GetType() == PRO_HEIZKOERPER;
    const bool in3d = const_cast<CProjekt&>(m_prj).Konfig().acDraw3d != 0;
    // A radiator's handle is stored under a key that depends on the drawing mode. In 2D the symbol
    // is tried before its label; in 3D both keys are the same. Other elements fall back to LABEL.
    const CString first = radiator ? CString(in3d ? "RAD_3D" : "RAD_2D") : CString();
    const CString second = radiator ? CString(in3d ? "RAD_3D" : "RAD_2D_LABEL") : CString("LABEL");
    CString handle = CCadBuddy::getId(element, first);
    if (handle.IsEmpty()) handle = CCadBuddy::getId(element, second);
    return handle;
}

CProElement* CadCommands::elementToShow()
{
    // The view's selection counts only while the focus is outside the tree; otherwise, or when the
    // view has none, the project's current element is taken.
    CProElement* element = m_host.FocusInTree() ? nullptr : m_host.ViewSelectedElement();
    if (!element) element = m_prj.GetPinel(m_prj.GetCurrentPinel());
    if (!element) return nullptr;
    // Both replacements can give null, so the result must be tested before use.
    if (element->GetType() == PRO_GEBAEUDE_ROOT) element = m_prj.getCurGebaeude();
    else if (element->GetType() == PRO_STRANG_REF) element = element->GetRefElement(); // its radiator
    return element;
}

bool CadCommands::ShowCurrentElement(bool zoom, bool quiet)
{
    CUseAdsFunktion scope(true, false);
    CProElement* element = elementToShow();
    if (!element) return false;
    std::unique_ptr<CProNodeBase> answer;
    if (CCadBuddy::checkWorkInCurDocIsOk()) {
        const CString handle = HandleOf(element);
        const int type = element->GetType();
        if (!handle.IsEmpty() && (type == TypeRoomSegment || type == TypeRoomSegment2)) {
            CProNodeBase request(handle);
            // Walks the current building level by level and collects the heating surfaces whose
            // text 1 equals the segment's name. Their handles follow the segment's own in the
            // request. Null entries, including a missing building, are dropped when they are taken
            // from the queue.
            std::deque<const CProElement*> queue{m_prj.getCurGebaeude()};
            while (!queue.empty()) {
                const CProElement* e = queue.front();
                queue.pop_front();
                if (!e) continue;
                for (int i = 0; i < e->GetChildCount(); ++i) queue.push_back(e->GetChild(i));
                if (e->GetType() != TypeHeatingSurface || e->GetText(1) != element->GetName()) continue;
                const CString surface = HandleOf(e);
                if (!surface.IsEmpty()) request.AddChild(surface);
            }
            answer.reset(call("VexoShowRoomSegmentTypeUsage", &request));
        } else if (!handle.IsEmpty()) {
            CProNodeBase request(handle);
            // Each step runs only if the one before gave no answer: show, then zoom, then the
            // basic zoom. With zoom set, the first step is left out.
            if (!zoom) answer.reset(call("VexoShowElements", &request));
            if (!answer) answer.reset(call("VexoZoomElements", &request));
            if (!answer) answer.reset(call("BaseZoomEntities", &request));
        }
    }
    // quiet suppresses just the message; the return value still tells whether an answer came.
    if (!answer && !quiet) m_host.Ui().ShowMessage(m_host.Translate(NoAssignedElementText), CString(), ShellUi::Icon::Information);
    return answer != nullptr;
}

void CadCommands::FindElement()
{
    if (!kivIsVersion(0, 1)) return;
    CAllgProdaten* data = m_prj.getAllgProdaten();
    const bool showing = data && data->getZeigeElementInCAD();
    // Showing in CAD is switched off during the pick and while the found element is being
    // selected. Each return from here on has to call restoreShowing, or the user's setting would
    // be lost.
    if (data) data->setZeigeElementInCAD(false);
    const auto restoreShowing = [&] {
        if (data) data->setZeigeElementInCAD(showing);
    };

    CString handle;
    {
        // The inner block ends this object's life before an element is selected or a message
        // appears.
        CUseAdsFunktion scope(true, true);
        if (CUseAdsFunktion::checkWrapper("VexoSelectElement")) {
            std::unique_ptr<CProNodeBase> picked(call("VexoSelectElement", nullptr));
            handle = retCode(picked.get());
        } else {
            handle = pickEntity();
        }
    }
    if (handle.IsEmpty()) {
        restoreShowing();
        return;
    }

    const UINT current = m_host.CurrentModuleId();
    // Two lookups with different arguments follow each other. A hit here chooses the module by
    // element type and returns; the second lookup applies narrower conditions and can end in an
    // error message.
    if (CProElement* found = CCadBuddy::getProEl(handle, 0, 1)) {
        CAusgabePageHelper step(0, found->GetPin());
        switch (found->GetType()) {
        case TypeHeatingSurface:
            // The current module is kept if it suits the surface. A marked surface stays in 129
            // and otherwise goes to 128; an unmarked one stays in 768, 80 or 48 and otherwise goes
            // to 64. From module 80 that means 128 if marked and 80 if not.
            if (found->HasFlag(PRO_FLAG_MARKED)) step.m_nModulId = current == 129 ? 129 : 128;
            else step.m_nModulId = (current == 768 || current == 80 || current == 48) ? current : 64;
            break;
        case PRO_VERTEILER: step.m_nModulId = 128; break;
        case PRO_HEIZKOERPER:
            step.m_nModulId = 96;
            // The step selects the element the radiator refers to, if there is one. The radiator's
            // own pin travels in m_pInfo, so it is not lost.
            if (const CProElement* owner = found->GetRefElement()) step.m_nPin = owner->GetPin();
            step.m_pInfo = std::make_shared<CadFoundRadiator>(found->GetPin());
            break;
        case TypeHeating1:
        case TypeHeating2: step.m_nModulId = 128; break;
        default: step.m_nModulId = 0; break;
        }
        kivSelectProElement(step);
        restoreShowing();
        return;
    }

    CProElement* found = CCadBuddy::getProEl(handle, 0, 0);
    const bool sections = hasSection(m_prj.getCurGebaeude());
    const int type = found ? found->GetType() : -1;
    CAusgabePageHelper step(0, found ? found->GetPin() : 0);
    CString comment;
    // The first three cases also need a building section in the current building; the distributor
    // case does not.
    if (type >= PRO_BAUABSCHNITT && type <= PRO_RAUM && sections) {
        step.m_nModulId = 16;
    } else if (type == PRO_HEIZKOERPER && sections) {
        step.m_nModulId = 96;
        comment = m_host.Translate("Heizkörper gefunden");
    } else if (type == TypeHeatingSurface && sections) {
        step.m_nModulId = 128;
        comment = m_host.Translate("Heizfläche/Heizkreis gefunden");
    } else if (type == PRO_VERTEILER || type == TypeDistributor2) {
        step.m_nModulId = 129;
        comment = CString::Formatted(m_host.Translate("Verteiler %d gefunden"), found->getNummer());
    } else {
        m_host.Ui().ShowMessage(m_host.Translate(NotFoundText), CString(), ShellUi::Icon::Error);
        // Clearing found skips the selection, but the common end below still runs.
        found = nullptr;
    }
    if (found) {
        kivSelectProElement(step);
        if (!comment.IsEmpty()) CAusgabePage::PrintComment(comment);
    }
    // Noted even when the picked entity matched nothing, but not after a cancelled pick or a hit
    // in the first lookup.
    if (data) data->setPickWasCalled(true);
    restoreShowing();
}

CString CadCommands::pickEntity()
{
    ads_name entity;
    ads_point point;
    if (ads_entsel(m_host.Translate(PickPrompt).GetString(), entity, point) != RTNORM) return CString();
    resbuf* data = ads_entget(entity);
    CString handle;
    // Group code 5 holds an entity's handle. The string belongs to the result list, so it is
    // copied before acutRelRb frees the list.
    for (const resbuf* rb = data; rb && handle.IsEmpty(); rb = rb->rbnext)
        if (rb->restype == 5 && rb->resval.rstring) handle = CString(rb->resval.rstring);
    acutRelRb(data);
    return handle;
}

void CadCommands::tell(const CString& message)
{
    if (!message.IsEmpty()) m_host.Ui().ShowMessage(message, CString(), ShellUi::Icon::Error);
}

bool CadCommands::Label(CProElement* element)
{
    if (!element || !kivIsVersion(0, 1)) return false;
    CString message;
    BOOL labelled = FALSE;
    if (auto* apartment = dynamic_cast<CWohnung*>(element)) labelled = apartment->Beschriften(&message);
    else if (auto* storey = dynamic_cast<Geschoss*>(element)) labelled = storey->Beschriften(&message);
    else if (auto* section = dynamic_cast<CBauabschnitt*>(element)) labelled = section->Beschriften(&message);
    else {
        m_host.Ui().ShowMessage(m_host.Translate(NotLabelledText), CString(), ShellUi::Icon::Information);
        return false;
    }
    // The message is shown whatever the result, so a successful labelling can still report
    // something; an empty text shows no box.
    tell(message);
    return labelled != FALSE;
}

bool CadCommands::UpdateDrawing(CProElement* element)
{
    CString message;
    const BOOL taken = kivUpdateACAD(element, &message);
    tell(message);
    return taken != FALSE;
}

bool CadCommands::CanSendStoreyTable() const { return CadAvailable() && hasSection(m_prj.getCurGebaeude()); }

bool CadCommands::SendStoreyTable()
{
    const CProElement* building = m_prj.getCurGebaeude();
    const CProElement* section = building ? building->FindChildOfType(PRO_BAUABSCHNITT) : nullptr;
    if (!section) return false;
    std::unique_ptr<CProNodeBase> request(section->CreateProNode());
    CUseAdsFunktion scope(true, true);
    std::unique_ptr<CProNodeBase> answer(call("VexoSetGeschosse", request.get()));
    // This test also covers a missing answer, whose code is empty, so answer can be dereferenced
    // below.
    if (retCode(answer.get()) != "eOk") return false;
    (void)answer->GetStrValue("RetVal"); // read, not used further
    return true;
}

bool CadCommands::CanRebuildAssignment()
{
    return CadAvailable() && CUseAdsFunktion::checkWrapper("VexoGetPinAndHandle");
}

int CadCommands::RebuildAssignment()
{
    CUseAdsFunktion scope(true, true);
    std::unique_ptr<CProNodeBase> map(call("VexoGetPinAndHandle", nullptr));
    int taken = CCadBuddy::importOldDwgHndlMap(map.get());
    // The second import runs only where this wrapper exists and a building is open; its count is
    // added to the first.
    if (CUseAdsFunktion::checkWrapper("VexoDwgHdlMap"))
        if (const CProElement* building = m_prj.getCurGebaeude()) {
            std::unique_ptr<CProNodeBase> request(building->CreateProNode());
            std::unique_ptr<CProNodeBase> more(call("VexoDwgHdlMap", request.get()));
            taken += CCadBuddy::importOldDwgHndlMap(more.get());
        }
    return taken;
}

bool CadCommands::WriteRoomLabels()
{
    CUseAdsFunktion scope(true, false);
    const CProjektKonfig& konfig = m_prj.Konfig();
    CString block = konfig.acRaumBeschriftungBlock;
    // A bare block name is completed to a file in the labels folder, so "Raum" becomes the root
    // path plus "User-Standards\Labels\Raum.DWG". A name with a drive or a leading slash is taken
    // as a full path, and an empty one stays empty.
    if (!block.IsEmpty() && block.Find(u":\\") < 0 && !block.ToQString().startsWith(u'/'))
        block = kivGetRootPath() + "User-Standards\\Labels\\" + block + ".DWG";
    bool ok = CTorvekVarsExt::make("RAUMBESCHRIFTUNGS_BLOCK", 1) && CTorvekVarsExt::set("RAUMBESCHRIFTUNGS_BLOCK", block, 0);
    // ok stands last in the condition so that this variable is written even if the previous one
    // failed. Put first, it would skip the remaining variables after one failure. A variable is
    // set only once it has been made.
    ok = CTorvekVarsExt::make("RAUMBESCHRIFTUNGS_FARBE", 0) &&
         CTorvekVarsExt::set("RAUMBESCHRIFTUNGS_FARBE", kivColorstoi(konfig.acRaumBeschriftungFarbe), 0) && ok;
    ok = CTorvekVarsExt::make("RAUMBESCHRIFTUNGS_LAYER", 1) &&
         CTorvekVarsExt::set("RAUMBESCHRIFTUNGS_LAYER", konfig.acRaumBeschriftungLayer, 0) && ok;
    return ok;
}

void CadCommands::ToggleConnection()
{
    if (!kivIsVersion(0, 1)) return;
    if (Connected()) {
        CUseAdsFunktion::unconnect();
        // Showing and zooming are switched off together with the connection and do not come back
        // by themselves on reconnecting.
        if (CAllgProdaten* data = m_prj.getAllgProdaten()) {
            data->setZeigeElementInCAD(false);
            data->setZoomElementInCAD(false);
        }
    } else {
        CUseAdsFunktion::IsCadAvailable(1, -1, 0);
    }
}

void CadCommands::ToggleShowElement()
{
    CAllgProdaten* data = m_prj.getAllgProdaten();
    if (!data) return;
    data->setZeigeElementInCAD(!data->getZeigeElementInCAD());
    // The flag is read again after the change, so the element is shown only when the switch has
    // gone on. The call is quiet: an element without a drawing counterpart brings up no message
    // here.
    if (data->getZeigeElementInCAD()) {
        data->setZoomElementInCAD(false);
        ShowCurrentElement(data->istZoomFunktion(), true);
    }
}
