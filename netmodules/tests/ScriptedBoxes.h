#pragma once
// While it lives, message boxes are not shown but answered as a user who
// closes them would, and recorded; a headless run never waits for a click.

#include "platform/mfc/CString.h"

#include <memory>
#include <vector>

class ScriptedBoxes {
public:
    ScriptedBoxes();
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    // The texts of the boxes shown so far, in order.
    std::vector<CString> Texts() const;

private:
    struct Scope;
    std::unique_ptr<Scope> m_scope;
};
