#pragma once
// The building tree belongs to the workbench, which registers what the
// modules ask of it; until it does, the calls do nothing.

#include <functional>

class CProElement;

using KivCheckTreeItemHandler = std::function<void(CProElement* element)>;
void kivSetCheckTreeItemHandler(KivCheckTreeItemHandler handler);
// The tree shows the element's state (name, check mark) anew.
void kivCheckTreeItem(CProElement* element);
