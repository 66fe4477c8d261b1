/*
 * Keeps the open project's element tree, its starting contents and its current elements. An
 * element is made by the tree, gets its extensions and is only then hung in. A reset builds a
 * second tree beside the open one and swaps it in, which moves the module items over and drops
 * pins and selections that named old elements. The current building and supply element are held as
 * pins and looked up on each request, so no pointer to a deleted element is kept.
 */
#include "platform/projectcore/CProjekt.h"

#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/ProElementClasses.h"
#include "platform/projectcore/ProjectTree.h"

#include <QDate>

#include <algorithm>

namespace {
CProjekt* g_pCurrent = nullptr;
// Shared by the whole program, not kept per project.
UINT g_nCurrentModuleId = 0;

// The roots every project has, in the order of the workbench.
constexpr int kRootTypes[] = {PRO_GEBAEUDE_ROOT, PRO_PROJDATEN_ROOT, PRO_STAMMDATEN_ROOT,
                              PRO_BAUTEIL_ROOT,  PRO_STRANG_ROOT,    PRO_AUTOSAVE_ROOT};
} // namespace

CProjekt::CProjekt()
{
    // Set before the roots are built, so code run while they are made already gets this project
    // from kivPrj(). A further project leaves the first one current.
    if (!g_pCurrent) g_pCurrent = this;
    m_tree = std::make_unique<ProjectTree>(this);
    ensureRoots(*m_tree);
}

CProjekt::~CProjekt()
{
    // Extensions may still ask for the project while they go.
    m_tree.reset();
    // Only the current project clears the pointer; no other project moves up in its place.
    if (g_pCurrent == this) g_pCurrent = nullptr;
}

CDocument* CProjekt::GetSetDocument(CDocument* doc)
{
    CDocument* previous = m_pDocument;
    // Null only asks for the bound document, so a binding can be replaced but not removed this
    // way.
    if (doc) m_pDocument = doc;
    return previous;
}

void CProjekt::MarkModified()
{
    m_bModified = TRUE;
    ++m_nChangeCount;
    if (m_modifiedHandler) m_modifiedHandler();
}

void CProjekt::ensureRoots(ProjectTree& tree) const
{
    for (int type : kRootTypes) {
        // A root already there is kept, so a tree with some roots gets only the missing ones.
        if (tree.FindRoot(type)) continue;
        CProElement* root = tree.CreateElement(type);
        if (!root) continue; // no pin left; the project goes without that root
        attachElex(*root);
        tree.AddRoot(root);
    }
}

void CProjekt::attachElex(CProElement& element) const
{
    // The general data is built in and needs no registered factory. The check comes first because
    // the result of AddElex is not looked at here.
    if (element.GetType() == PRO_PROJDATEN_ROOT && !element.FindElex(CString(CAllgProdaten::ElexName)))
        element.AddElex(new CAllgProdaten);
    for (const auto& reg : m_elexFactories) {
        if (reg.type != element.GetType()) continue;
        CProElex* elex = reg.factory ? reg.factory() : nullptr;
        // A refused extension still belongs to this function, for example when two factories give
        // the same name.
        if (elex && !element.AddElex(elex)) delete elex;
    }
}

void CProjekt::adoptTree(std::unique_ptr<ProjectTree> tree)
{
    // Module items point at elements of the old tree: roots move to the new
    // root of their type, other elements to the element of the same pin.
    struct Fix {
        CKivModuleItem* item;
        int rootType;
        int pin;
    };
    std::vector<Fix> fixes;
    for (CKivModuleItem* item : m_moduleItems) {
        CProElement* e = item->m_pRootElement;
        // Items without an element, or with one of another tree, stay as they are.
        if (!e || e->GetTree() != m_tree.get()) continue;
        // Noted while the old elements are still reachable; -1 marks an element below a root,
        // which is found again by pin. A root goes by type, since its pin may differ in the new
        // tree.
        fixes.push_back({item, e->GetParent() ? -1 : e->GetType(), e->GetPin()});
    }
    // From here `tree` holds the old elements, which stay alive until the items and selections no
    // longer point at them.
    std::swap(m_tree, tree);
    for (const Fix& f : fixes)
        f.item->m_pRootElement = f.rootType >= 0 ? m_tree->FindRoot(f.rootType) : m_tree->FindPin(f.pin);
    // The same number could name an unrelated element in the new tree, so 0 (none) is set.
    m_nCurrentPin = 0;
    m_nCurGebaeudePin = 0;
    m_nCurKesselPin = 0;
    for (auto& view : m_viewParams) {
        view->clearCurSel();
        for (auto& sub : view->m_subViews) sub.clearCurSel();
    }
    tree.reset(); // the old elements go now
}

void CProjekt::ResetData()
{
    // The modules' data belongs to the project that goes.
    const auto modules = m_modules;
    // Walks the copy, so a module that changes the module list meanwhile does not break the loop.
    // The old tree is still in place at this point.
    for (CKivExtensionModule* m : modules) m->ResetData();
    auto tree = std::make_unique<ProjectTree>(this);
    ensureRoots(*tree);
    adoptTree(std::move(tree));
    // Has to follow the swap, because the root getters and CreateProElement work on m_tree.
    ensureBuildingAndSupply();
    m_strWorkingPath.Empty();
    m_strTitle.Empty();
    // Cleared after the steps above, so a change they may have reported does not mark the new
    // project. The change count is not set back.
    m_bModified = FALSE;
    m_lastResult = ProjectFileResult::Ok;
}

void CProjekt::ensureBuildingAndSupply()
{
    // A new project is worked on at once: the Neu commands need a building,
    // the risers a supply element. Neither is a change of the user's.
    const struct {
        CProElement* root;
        int type;
        const char* name;
    } needed[] = {{getGebaeudeRootItem(), PRO_GEBAEUDE, "Gebäude"}, {getStrangsRootItem(), PRO_KESSEL, "Versorgung"}};
    for (const auto& n : needed) {
        // One element of the type is enough: a template that brings its own building gets no
        // second one.
        if (!n.root || n.root->FindChildOfType(n.type)) continue;
        CProElement* made = CreateProElement(n.type);
        if (!made) continue; // no pin left; the project goes without it
        made->SetName(CString(n.name));
        if (!n.root->AddChild(made)) delete made;
    }
}

void CProjekt::InitNewProjekt()
{
    if (CAllgProdaten* data = getAllgProdaten()) {
        data->m_strDatum = CString(QDate::currentDate().toString("dd.MM.yyyy"));
        data->setNummerLetzterSicherungskopie(0);
    }
    // RemoveChild deletes by default and the rest move up, so index 0 is taken until none is left.
    if (CProElement* autosave = getAutoSaveRootItem())
        while (autosave->GetChildCount() > 0) autosave->RemoveChild(autosave->GetChild(0));
    ensureBuildingAndSupply();
    m_strWorkingPath.Empty();
    m_strTitle.Empty();
    m_bModified = FALSE;
}

CProElement* CProjekt::CreateProElement(int type)
{
    CProElement* element = m_tree->CreateElement(type);
    if (element) attachElex(*element);
    return element;
}

// Pins start above 0; 0 stands for "none" in the stored current pins.
CProElement* CProjekt::GetPinel(int pin) const { return pin > 0 ? m_tree->FindPin(pin) : nullptr; }

int CProjekt::GetRootItemCount() const { return m_tree->GetRootCount(); }

CProElement* CProjekt::GetRootItem(int index) const { return m_tree->GetRoot(index); }

CProElement* CProjekt::findRoot(int type) const { return m_tree->FindRoot(type); }

CProElement* CProjekt::getCurGebaeude() const
{
    CProElement* root = getGebaeudeRootItem();
    CProElement* set = GetPinel(m_nCurGebaeudePin);
    // The stored pin is checked at each call: if its element was deleted, is no building or hangs
    // elsewhere, the first building is answered instead.
    if (set && set->GetType() == PRO_GEBAEUDE && set->GetParent() == root) return set;
    return root ? root->FindChildOfType(PRO_GEBAEUDE) : nullptr;
}

// Stores the pin unchecked; getCurGebaeude does the checking.
void CProjekt::setCurGebaeude(const CProElement* building) { m_nCurGebaeudePin = building ? building->GetPin() : 0; }

CProElement* CProjekt::getCurKessel() const
{
    CProElement* root = getStrangsRootItem();
    CProElement* set = GetPinel(m_nCurKesselPin);
    // Same rule as for the building, below the riser root.
    if (set && set->GetType() == PRO_KESSEL && set->GetParent() == root) return set;
    return root ? root->FindChildOfType(PRO_KESSEL) : nullptr;
}

void CProjekt::setCurKessel(const CProElement* supply) { m_nCurKesselPin = supply ? supply->GetPin() : 0; }

CAllgProdaten* CProjekt::getAllgProdaten() const
{
    CProElement* root = getProjdatenRootItem();
    // Null as well when the extension of that name is of another class.
    return root ? dynamic_cast<CAllgProdaten*>(root->FindElex(CString(CAllgProdaten::ElexName))) : nullptr;
}

void CProjekt::NotifyElementChanged(CProElement* element)
{
    const auto listeners = m_elementListeners; // a listener may add another
    for (const auto& listener : listeners)
        if (listener) listener(element);
}

// --- free functions ------------------------------------------------------------

CProjekt* kivPrj() { return g_pCurrent; }

void kivMarkModified()
{
    // Without a current project the call does nothing.
    if (CProjekt* prj = kivPrj()) prj->MarkModified();
}

CProElement* kivCurGeb() { return kivPrj() ? kivPrj()->getCurGebaeude() : nullptr; }

CProElement* kivGetCurrentPinel() { return kivPrj() ? kivPrj()->GetPinel(kivPrj()->GetCurrentPinel()) : nullptr; }

UINT kivGetCurrentModuleID() { return g_nCurrentModuleId; }

void kivSetCurrentModuleID(UINT moduleId) { g_nCurrentModuleId = moduleId; }

void kivDefKivModule(CKivModuleItem* item)
{
    if (CProjekt* prj = kivPrj()) prj->DefKivModule(item);
}

BOOL kivactivateModule(UINT moduleId, bool active)
{
    CProjekt* prj = kivPrj();
    return prj ? prj->activateModule(moduleId, active) : FALSE;
}

void CProjekt::AddKonfigPage(const CRuntimeClass* pageClass, bool first)
{
    if (!pageClass || std::find(m_konfigPages.begin(), m_konfigPages.end(), pageClass) != m_konfigPages.end()) return;
    // With pages A and B, adding C with `first` gives C, A, B; a later page added with `first`
    // then goes before C.
    m_konfigPages.insert(first ? m_konfigPages.begin() : m_konfigPages.end(), pageClass);
}
