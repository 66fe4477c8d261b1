/*
 * Keeps a storey's scheme record beside the storey element of the project tree. setProNode and
 * CreateProNode carry the record between the project file and memory, and SyncWithProject
 * refreshes it from the element and reports the calculation outdated when a compared value
 * changed. After a storey was copied, PostCopy points the copied record's radiator symbols at the
 * copied radiators. It pairs them by their order in the tree walk, so source and copy must be
 * collected the same way.
 */
#include "netmodules/CElexGeschoss.h"

#include "netmodules/NetModuleState.h"
#include "netmodules/NetNavigation.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgSymbol.h"
#include "scheme/model/module/CJozUiModule.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace NetModules;

IMPLEMENT_DYNAMIC(CElexGeschoss, CProElex)

namespace {

// Every element of that type below `element`, in tree order.
void CollectOfType(const CProElement* element, int type, std::vector<CProElement*>& out)
{
    // An element is listed before its own descendants. Two trees of the same shape therefore give
    // lists in which equal indices mean corresponding elements, which PostCopy relies on.
    for (int i = 0; i < element->GetChildCount(); ++i) {
        CProElement* child = element->GetChild(i);
        if (child->GetType() == type) out.push_back(child);
        CollectOfType(child, type, out);
    }
}

// Metres to whole millimetres, truncated (2.9999 m is 2999 mm, as the
// project shows it). A project file may hold any number: one that is not
// finite or whose millimetres do not fit counts as 0.
int ToMillimetres(double metres)
{
    // The range is tested on the double, because casting a value outside int is undefined. 2.75 m
    // gives 2750, while 3000000 m would be 3000000000 mm, above the int maximum, and gives 0.
    const double mm = std::trunc(metres * 1000.0);
    if (!std::isfinite(mm) || mm > std::numeric_limits<int>::max() || mm < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(mm);
}

const CProElement* StoreyAncestor(const CProElement* element)
{
    while (element && element->GetType() != PRO_GESCHOSS) element = element->GetParent();
    return element;
}

} // namespace

CElexGeschoss::CElexGeschoss() : CProElex(ModuleKey(), CurrentNet().moduleId) {}

bool CElexGeschoss::setProNode(CProNodeBase* node)
{
    // The node belongs to this method and is freed on every return. A node without a "Storey"
    // child still counts as read and leaves the record as it was.
    std::unique_ptr<CProNodeBase> own(node);
    if (!node) return false;
    if (const CProNodeBase* storey = node->findChild("Storey")) SgFilerIO::ReadStoreyNode(storey, m_storey);
    return true;
}

CProNodeBase* CElexGeschoss::CreateProNode()
{
    auto node = std::make_unique<CProNodeBase>(ModuleKey());
    SgFilerIO::AddStoreyNode(node.get(), m_storey);
    return node.release();
}

void CElexGeschoss::SyncWithProject(int direction)
{
    const auto* storey = dynamic_cast<const Geschoss*>(GetElement());
    if (direction != 0 || !storey) return;
    const CString oldName = m_storey.Name;
    const int oldHeight = m_storey.Height;
    const int oldSlab = m_storey.Deckendicke;

    const int number = storey->getNummer();
    // Number 2 and name "OG" give "2. OG"; a number of 0 or below leaves the bare name.
    m_storey.Name = number > 0 ? CString::Formatted("%i. %s", number, storey->GetName()) : storey->GetName();
    m_storey.NumberText = CString::Formatted("%i", number);
    m_storey.Height = ToMillimetres(storey->getGeHoehe());
    m_storey.Deckendicke = ToMillimetres(storey->getDeDicke());

    const int strangs = SchemeDocument().GetStrangCount();
    if (m_storey.Strangs.GetSize() != strangs) m_storey.Strangs.SetSize(strangs);

    // The comparison is in whole millimetres: going from 2.75 m to 2.7501 m stays at 2750 and does
    // not outdate the calculation. A changed riser count alone is not reported here either.
    if (m_storey.Name != oldName || m_storey.Height != oldHeight || m_storey.Deckendicke != oldSlab)
        SetCalculationOutdated();
}

void CElexGeschoss::PostCopy()
{
    CProElement* copy = GetElement();
    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    CProjekt* prj = kivPrj();
    if (!IsHeating() || !copy || !ui || !prj) return;

    std::vector<CProElement*> copies;
    CollectOfType(copy, PRO_HEIZKOERPER, copies);

    // Copied, because the module-wide answer changes with the next collection.
    const CArrayEx<SG::tSymbol*>& collected = ui->CollectAllSymbols(m_storey);
    std::vector<SG::tSymbol*> symbols;
    for (int i = 0; i < collected.GetSize(); ++i) symbols.push_back(collected[i]);
    const CProElement* source = nullptr;
    bool sourceLooked = false;
    std::vector<CProElement*> sourceRadiators;
    for (SG::tSymbol* symbol : symbols) {
        if (!symbol || symbol->Pin <= 0) continue;
        // The source storey is looked up once, at the first symbol that names an element, and
        // serves the remaining symbols too.
        if (!sourceLooked) {
            sourceLooked = true;
            source = FindStoreyElement(symbol->RunTime.Pos.Storey);
            // The positions are filled only when the scheme was indexed; the
            // radiator the symbol names tells its storey as well.
            if (!source || source == copy) source = StoreyAncestor(prj->GetPinel(symbol->Pin));
            if (source && source != copy) CollectOfType(source, PRO_HEIZKOERPER, sourceRadiators);
        }
        // Pairing is by position: a symbol naming the third source radiator gets the third copied
        // one. Without a partner the symbol keeps its pin.
        for (size_t k = 0; k < sourceRadiators.size(); ++k) {
            if (sourceRadiators[k]->GetPin() != symbol->Pin) continue;
            if (k < copies.size()) {
                // The same property is tested by CopyHeatingElement, which then passes this
                // radiator over when it looks for a free one.
                copies[k]->SetIntProp(KivPropId("GEBD"), 1);
                symbol->Pin = copies[k]->GetPin();
            }
            break;
        }
    }
}
