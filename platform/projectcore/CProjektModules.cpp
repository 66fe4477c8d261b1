// CProjekt: modules, registrations, delegates, actions and calculation runs.
#include "platform/projectcore/CProjekt.h"

#include "platform/basekit/Node.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/ProjectTree.h"

#include <algorithm>

namespace {
// POSITION of the module at `index`: index + 1, so that null ends a walk.
POSITION toPosition(size_t index) { return reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index) + 1); }
// Inverse of toPosition. Callers must rule out null first, because 0 - 1 wraps round to the
// largest size_t.
size_t fromPosition(POSITION pos) { return static_cast<size_t>(reinterpret_cast<UINT_PTR>(pos)) - 1; }

// Appends the pins in preorder, a parent before its children. Callers keep pins instead of
// pointers, so an element removed in the meantime is noticed when FindPin returns null.
void collectPreorder(CProElement* e, std::vector<int>& pins)
{
    pins.push_back(e->GetPin());
    for (int i = 0; i < e->GetChildCount(); ++i) collectPreorder(e->GetChild(i), pins);
}
} // namespace

// Refuses null and a module already in the list, so each module is called once per walk. The list
// holds plain pointers, and removeModule drops an entry without deleting the module.
BOOL CProjekt::addModule(CKivExtensionModule* module)
{
    if (!module || std::find(m_modules.begin(), m_modules.end(), module) != m_modules.end()) return FALSE;
    m_modules.push_back(module);
    return TRUE;
}

POSITION CProjekt::getFirstModule() const { return m_modules.empty() ? nullptr : toPosition(0); }

// Returns the module at pos and moves pos on. With two modules pos runs 1, 2, null, so the last
// module is returned together with a null pos.
CKivExtensionModule* CProjekt::getNextModule(POSITION& pos) const
{
    if (!pos) return nullptr;
    const size_t i = fromPosition(pos);
    // A position can lie beyond the end when modules were removed after it was fetched; the walk
    // then ends.
    if (i >= m_modules.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i + 1 < m_modules.size() ? toPosition(i + 1) : nullptr;
    return m_modules[i];
}

// Later modules move down by one, so positions fetched earlier no longer name the same module:
// after index 0 is removed, position 2 means the former third module.
BOOL CProjekt::removeModule(POSITION pos)
{
    if (!pos) return FALSE;
    const size_t i = fromPosition(pos);
    if (i >= m_modules.size()) return FALSE;
    m_modules.erase(m_modules.begin() + static_cast<std::ptrdiff_t>(i));
    return TRUE;
}

CKivExtensionModule* CProjekt::FindModule(UINT moduleId) const
{
    for (CKivExtensionModule* m : m_modules)
        if (m->GetModulId() == moduleId) return m;
    return nullptr;
}

// One item per module id. A second item with the same id takes the place of the first, which keeps
// its index for GetModuleItem; the replaced item is not deleted here.
void CProjekt::DefKivModule(CKivModuleItem* item)
{
    if (!item) return;
    for (CKivModuleItem*& existing : m_moduleItems) {
        if (existing == item) return;
        if (existing->m_nModulId == item->m_nModulId) {
            existing = item;
            return;
        }
    }
    m_moduleItems.push_back(item);
}

CKivModuleItem* CProjekt::FindKivModule(UINT moduleId) const
{
    for (CKivModuleItem* item : m_moduleItems)
        if (item->m_nModulId == moduleId) return item;
    return nullptr;
}

CKivModuleItem* CProjekt::GetModuleItem(int index) const
{
    if (index < 0 || index >= GetModuleItemCount()) return nullptr;
    return m_moduleItems[static_cast<size_t>(index)];
}

// FALSE also means that nothing changed: the id is unknown or the item already has that state. The
// project is marked modified only for a real change.
BOOL CProjekt::activateModule(UINT moduleId, bool active)
{
    CKivModuleItem* item = FindKivModule(moduleId);
    if (!item || (item->getIsAktiv() != 0) == active) return FALSE;
    item->setIsAktiv(active);
    MarkModified();
    return TRUE;
}

// Only switches items on; those not in the saved list keep their state, and ids without an item
// are skipped. TRUE says that a saved list was there, not that an item was found.
BOOL CProjekt::RestoreModuleStates()
{
    if (!m_savedActiveModules || m_savedActiveModules->empty()) return FALSE;
    for (UINT id : *m_savedActiveModules)
        if (CKivModuleItem* item = FindKivModule(id)) item->setIsAktiv(TRUE);
    return TRUE;
}

bool CProjekt::isModuleActive(UINT moduleId) const
{
    const CKivModuleItem* item = FindKivModule(moduleId);
    return item && item->getIsAktiv();
}

// The modules are asked in registration order until one answers something other than -1, which
// stands for "not handled". That answer is returned and also written to result as text.
int CProjekt::CallAction(const CString& text, CString& result)
{
    CNode action;
    if (!TreeItems::ReadFromString(text, action) || action.GetName() != "Action" || !action.FindLeaf("command")) {
        result = "Die Aktion ist ungültig.";
        return -1;
    }
    const CString command = action.GetStrValue("command");
    const CLeaf* targetLeaf = action.FindLeaf("targetModule");
    // Without a targetModule leaf the target is 0 and every module may be asked. With one, -1 is
    // the fallback value, and any negative target is rejected below.
    const int target = targetLeaf ? targetLeaf->GetIntValue(-1) : 0;
    if (target < 0) {
        result = "Die Aktion ist ungültig.";
        return -1;
    }
    const auto modules = m_modules; // a module may leave while it acts
    for (CKivExtensionModule* m : modules) {
        if (target != 0 && m->GetModulId() != static_cast<UINT>(target)) continue;
        const int answer = m->OnAction(command, text);
        if (answer != -1) {
            result.Format("%i", answer);
            return answer;
        }
    }
    result = "Die Aktion wurde von keinem Modul ausgeführt.";
    return -1;
}

void CProjekt::ProjectDataChanged(int code)
{
    const auto modules = m_modules;
    for (CKivExtensionModule* m : modules) m->OnProjectDataChanged(code);
}

void CProjekt::InitDruckThema()
{
    const auto modules = m_modules;
    for (CKivExtensionModule* m : modules) m->m_strModuleTitle = m->DefinePrintThemes();
}

void CProjekt::DefProElementElex(int type, ElexFactory factory)
{
    if (!factory) return;
    m_elexFactories.push_back({type, factory});
    // Elements made before the module registered (the roots, a project
    // already open) get the extension now.
    std::vector<int> pins;
    // The pins are gathered completely before the first extension is added, so AddElex cannot
    // disturb the tree walk.
    for (int i = 0; i < m_tree->GetRootCount(); ++i) collectPreorder(m_tree->GetRoot(i), pins);
    for (int pin : pins) {
        CProElement* e = m_tree->FindPin(pin);
        if (!e || e->GetType() != type) continue;
        CProElex* elex = factory();
        // A refused extension still belongs to this function and is deleted; a factory may also
        // return null.
        if (elex && !e->AddElex(elex)) delete elex;
    }
}

proEleViewParam* CProjekt::FindViewParam(UINT moduleId, int type) const
{
    for (const auto& p : m_viewParams)
        if (p->m_nModulId == moduleId && p->m_nElementType == type) return p.get();
    return nullptr;
}

proEleViewParam* CProjekt::GetViewParam(int index) const
{
    if (index < 0 || index >= GetViewParamCount()) return nullptr;
    return m_viewParams[static_cast<size_t>(index)].get();
}

// Registers the main view for a pair of module id and element type, or replaces it while keeping
// its sub-views. The returned pointer survives further registrations, since m_viewParams holds
// unique_ptrs and growth moves only those.
proEleViewParam* CProjekt::DefProElementView(int type, const proEleViewParam& param)
{
    proEleViewParam* reg = FindViewParam(param.m_nModulId, type);
    if (!reg) {
        m_viewParams.push_back(std::make_unique<proEleViewParam>(param));
        reg = m_viewParams.back().get();
        reg->m_subViews.clear();
    } else {
        // Moved aside first, because the assignment would overwrite the collected sub-views with
        // those of param.
        auto subViews = std::move(reg->m_subViews);
        *reg = param;
        reg->m_subViews = std::move(subViews);
    }
    // The type argument wins over the one in param, as FindViewParam searches by it.
    reg->m_nElementType = type;
    reg->clearCurSel();
    return reg;
}

// May run before DefProElementView: an entry with only module id and type is then created to hold
// the sub-view, and the later call fills in the rest. Repeated calls append, without a check for
// duplicates.
proEleViewParam* CProjekt::DefProElementAssistentView(int type, const proEleViewParam& param)
{
    proEleViewParam* reg = FindViewParam(param.m_nModulId, type);
    if (!reg) {
        auto created = std::make_unique<proEleViewParam>();
        created->m_nModulId = param.m_nModulId;
        created->m_nElementType = type;
        m_viewParams.push_back(std::move(created));
        reg = m_viewParams.back().get();
    }
    proEleViewParam sub = param;
    sub.m_nElementType = type;
    // Sub-views are kept one level deep.
    sub.m_subViews.clear();
    reg->m_subViews.push_back(std::move(sub));
    return reg;
}

void CProjekt::addDelegate(int event, Delegate callback)
{
    if (callback) m_delegates.push_back({event, std::move(callback)});
}

void CProjekt::fireDelegates(int event, CProElement* element, void* data)
{
    // A delegate registered during the event is therefore first called at the next one.
    const auto delegates = m_delegates; // a delegate may register another
    for (const auto& d : delegates)
        if (d.event == event) d.callback(element, data);
}

// Having no current building counts as success.
BOOL CProjekt::Calculate(bool report)
{
    CProElement* building = getCurGebaeude();
    return building ? runCalculation(&building, 1, report) : TRUE;
}

BOOL CProjekt::CalculateAll(bool report)
{
    std::vector<CProElement*> roots;
    for (int i = 0; i < m_tree->GetRootCount(); ++i) roots.push_back(m_tree->GetRoot(i));
    return runCalculation(roots.data(), static_cast<int>(roots.size()), report);
}

// Runs phases 1 and 2, and phase 3 only for a report. FALSE can mean that a run is already active,
// that calculation is stopped, or that an extension failed.
BOOL CProjekt::runCalculation(CProElement* const* roots, int count, bool report)
{
    // An extension may ask for a recalculation while it calculates.
    if (m_bCalculating) return FALSE;
    if (m_bCalcStopped) {
        // The flag keeps the message from being printed again at every attempt while calculation
        // is stopped.
        if (!m_bStopReported)
            CAusgabePage::PrintComment(CString("Die Berechnung ist angehalten; \"Meldungen\" berechnet das Projekt wieder."));
        m_bStopReported = true;
        return FALSE;
    }
    m_bCalculating = true;
    // Collected once before phase 1, so elements added during the run are not calculated in it.
    std::vector<int> pins;
    for (int i = 0; i < count; ++i)
        if (roots[i]) collectPreorder(roots[i], pins);
    BOOL ok = TRUE;
    const int lastPhase = report ? 3 : 2;
    // The phase is the outer loop: all elements finish one before any starts the next. Elements A
    // and B run as A1, B1, A2, B2.
    for (int phase = 1; phase <= lastPhase; ++phase) {
        for (int pin : pins) {
            // A stop takes effect between elements; the extensions of the current element still
            // finish their phase.
            if (m_bCalcStopped) {
                m_bCalculating = false;
                return FALSE;
            }
            // Looked up again: an earlier extension may have removed it.
            CProElement* e = m_tree->FindPin(pin);
            if (!e) continue;
            for (int x = 0; x < e->GetElexCount(); ++x) {
                CProElex* elex = e->GetElex(x);
                // Extensions of inactive modules are skipped without counting as failed. A failure
                // is remembered in ok, but the run goes on.
                if (isModuleActive(elex->GetModulId()) && !elex->phaseCalculate(phase)) ok = FALSE;
            }
        }
    }
    m_bCalculating = false;
    return ok;
}

int kivCallAction(const CString& text, CString& result)
{
    CProjekt* prj = kivPrj();
    if (!prj) {
        result = "Kein Projekt geöffnet.";
        return -1;
    }
    return prj->CallAction(text, result);
}
