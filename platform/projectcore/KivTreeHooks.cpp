/*
 * Passes an element on to the one registered handler.
 */
#include "platform/projectcore/KivTreeHooks.h"

namespace {
KivCheckTreeItemHandler& Handler()
{
    static KivCheckTreeItemHandler handler;
    return handler;
}
} // namespace

void kivSetCheckTreeItemHandler(KivCheckTreeItemHandler handler) { Handler() = std::move(handler); }

void kivCheckTreeItem(CProElement* element)
{
    // Calling an empty std::function throws, so the handler is tested as well as the element.
    if (element && Handler()) Handler()(element);
}
