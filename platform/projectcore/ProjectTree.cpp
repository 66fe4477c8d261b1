/*
 * Owns the root elements and maps each registered pin to its element. The map holds plain pointers
 * and decides whether a requested pin is free. The pin counter moves only upwards, so a fresh pin
 * does not repeat an earlier one.
 */
#include "platform/projectcore/ProjectTree.h"

#include <limits>

ProjectTree::~ProjectTree()
{
    // Must go first: what the index still holds afterwards is outside the tree.
    m_roots.clear();
    // Elements made here but never put into the tree outlive it; they must
    // not reach back into a deleted index.
    for (auto& entry : m_pins) entry.second->m_pTree = nullptr;
}

CProElement* ProjectTree::CreateElement(int type, int pin)
{
    if (pin > 0) {
        if (m_pins.count(pin)) return nullptr;
    } else {
        if (m_nextPin == std::numeric_limits<int>::max()) return nullptr;
        pin = m_nextPin;
    }
    // Asking for pin 12 while 5 is next makes 13 next. At the largest int the counter stops, and
    // fresh pins are refused above.
    if (pin >= m_nextPin) m_nextPin = pin == std::numeric_limits<int>::max() ? pin : pin + 1;
    return makeTyped(type, pin, this);
}

CProElement* ProjectTree::FindPin(int pin) const
{
    const auto it = m_pins.find(pin);
    return it == m_pins.end() ? nullptr : it->second;
}

CProElement* ProjectTree::GetRoot(int index) const
{
    if (index < 0 || index >= GetRootCount()) return nullptr;
    return m_roots[static_cast<size_t>(index)].get();
}

CProElement* ProjectTree::FindRoot(int type) const
{
    for (const auto& root : m_roots)
        if (root->GetType() == type) return root.get();
    return nullptr;
}

CProElement* ProjectTree::AddRoot(CProElement* element)
{
    if (!element || element->m_pTree != this || element->m_pParent) return nullptr;
    // A second entry would give the element two owners.
    for (const auto& root : m_roots)
        if (root.get() == element) return nullptr;
    m_roots.emplace_back(element);
    return element;
}

void ProjectTree::registerPin(CProElement* element) { m_pins[element->GetPin()] = element; }

void ProjectTree::unregisterPin(const CProElement* element)
{
    const auto it = m_pins.find(element->GetPin());
    // An entry that belongs to another element under the same pin stays.
    if (it != m_pins.end() && it->second == element) m_pins.erase(it);
}
