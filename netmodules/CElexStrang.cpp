/*
 * Keeps a riser's scheme data beside the riser element and moves it both ways: to and from the
 * project file as a node, and to and from the element through SyncWithProject. Direction 0 lets
 * the element lead, except that a default name gives way to the record's; direction 1 writes the
 * record back and warns when a heating temperature changed.
 */
#include "netmodules/CElexStrang.h"

#include "netmodules/DefaultStrangName.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/NetNavigation.h"
#include "platform/projectcore/ProElementClasses.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"

#include <memory>

using namespace NetModules;

IMPLEMENT_DYNAMIC(CElexStrang, CProElex)

CElexStrang::CElexStrang() : CProElex(ModuleKey(), CurrentNet().moduleId) {}

bool CElexStrang::setProNode(CProNodeBase* node)
{
    std::unique_ptr<CProNodeBase> own(node);
    if (!node) return false;
    if (const CProNodeBase* data = node->findChild("StrangData"))
        SgFilerIO::ReadStrangDataNode(data, m_data, CurrentNet().netType);
    return true;
}

CProNodeBase* CElexStrang::CreateProNode()
{
    auto node = std::make_unique<CProNodeBase>(ModuleKey());
    SgFilerIO::AddStrangDataNode(node.get(), m_data, CurrentNet().netType);
    return node.release();
}

// A name is enough. Without one, heating needs both temperatures: 70 and 55 count as data, 70 and
// 0 do not.
bool CElexStrang::HasData() const
{
    if (!m_data.Name.IsEmpty()) return true;
    // A NaN is not 0, so it counts as a temperature given.
    return IsHeating() && m_data.HZ.VLTemp != 0.0 && m_data.HZ.RLTemp != 0.0;
}

void CElexStrang::SyncWithProject(int direction)
{
    CProElement* riser = GetElement();
    if (!IsNetStrangElement(riser)) return;
    // The static_cast checks nothing at run time; it relies on the test above having accepted the
    // element as a riser of this net.
    auto* heating = IsHeating() ? static_cast<CStrang*>(riser) : nullptr;
    if (direction == 0) {
        // This comes before the name is taken, since an element with a default name receives the
        // record's name next.
        if (!HasData()) SchemeDocument().InitStrang(GetIndexInParent(riser));
        if (IsDefaultStrangName(riser->GetName()))
            riser->SetName(m_data.Name);
        else
            m_data.Name = riser->GetName();
        if (heating) {
            m_data.HZ.VLTemp = heating->getHeizTemperatur();
            m_data.HZ.RLTemp = heating->getRuecklauf(0);
        }
        return;
    }
    // A record without data has an empty name, which must not replace the element's.
    if (direction != 1 || !HasData()) return;
    if (riser->GetName() != m_data.Name) riser->SetName(m_data.Name);
    if (!heating) return;
    // Both differences are taken before the setters run; afterwards the element would already hold
    // the record's values and no warning would appear.
    const bool flowChanged = heating->getHeizTemperatur() != m_data.HZ.VLTemp;
    const bool returnChanged = heating->getRuecklauf(0) != m_data.HZ.RLTemp;
    if (flowChanged) heating->setHeizTemperatur(m_data.HZ.VLTemp);
    if (returnChanged) heating->setRuecklauf(m_data.HZ.RLTemp, 0);
    // One box per change, the flow temperature's first.
    if (flowChanged)
        ShowNetWarning(NetTr("Das Ändern der Vorlauftemperatur verändert die Massenströme bei allen Heizkörpern "
                             "in dem aktuellen Strang. Bitte Heizkörper ggf. neu auslegen."));
    else if (returnChanged)
        ShowNetWarning(NetTr("Das Ändern der Rücklauftemperatur verändert die Auslastung bei allen Heizkörpern "
                             "in dem aktuellen Strang. Bitte Heizkörper ggf. neu auslegen."));
}

// InsertStrang calls this once the new riser is in the tree, so the record starts with the
// element's own temperatures.
void CElexStrang::InitFromRiser()
{
    if (!IsHeating()) return;
    if (auto* riser = dynamic_cast<CStrang*>(GetElement())) {
        m_data.HZ.VLTemp = riser->getHeizTemperatur();
        m_data.HZ.RLTemp = riser->getRuecklauf(0);
    }
}
