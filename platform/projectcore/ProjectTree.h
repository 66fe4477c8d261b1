#pragma once
// ProjectTree: the elements of one project — the root elements in order and
// the pin index. The project swaps a whole tree when it reads a file, so the
// open project stays as it was until a read has fully succeeded.

#include "platform/projectcore/CProElement.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CProjekt;

class ProjectTree {
public:
    explicit ProjectTree(CProjekt* owner) : m_pOwner(owner) {}
    ~ProjectTree();
    ProjectTree(const ProjectTree&) = delete;
    ProjectTree& operator=(const ProjectTree&) = delete;

    CProjekt* GetProjekt() const { return m_pOwner; }

    // A new element of the type's class with a fresh pin (or `pin` when it
    // is positive and free; null when it is taken). No extensions yet.
    CProElement* CreateElement(int type, int pin = 0);
    CProElement* FindPin(int pin) const;
    int GetNextPin() const { return m_nextPin; }
    void SetNextPin(int next) { if (next > m_nextPin) m_nextPin = next; }
    int GetElementCount() const { return static_cast<int>(m_pins.size()); }

    // Root elements, owned by the tree.
    int GetRootCount() const { return static_cast<int>(m_roots.size()); }
    CProElement* GetRoot(int index) const;
    CProElement* FindRoot(int type) const;
    // Refused (null) for null, an element of another tree or one with a parent.
    CProElement* AddRoot(CProElement* element);

private:
    friend class CProElement;
    void registerPin(CProElement* element);
    void unregisterPin(const CProElement* element);
    // The class for a type (storey, room, riser ...), see ProElementClasses.
    static CProElement* makeTyped(int type, int pin, ProjectTree* tree);

    CProjekt* m_pOwner;
    std::vector<std::unique_ptr<CProElement>> m_roots;
    std::unordered_map<int, CProElement*> m_pins;
    int m_nextPin = 1;
};
