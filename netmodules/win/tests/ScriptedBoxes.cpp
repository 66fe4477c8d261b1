/*
 * Keeps a CUiScriptScope alive for the lifetime of a ScriptedBoxes and copies out the texts of the
 * boxes held by the shared CUiScript.
 */
#include "netmodules/tests/ScriptedBoxes.h"

#include "platform/mfc/win/UiScript.h"

struct ScriptedBoxes::Scope {
    CUiScriptScope script;
};

ScriptedBoxes::ScriptedBoxes() : m_scope(std::make_unique<Scope>()) {}

// Defined here because the unique_ptr can only delete Scope where that type is complete.
ScriptedBoxes::~ScriptedBoxes() = default;

std::vector<CString> ScriptedBoxes::Texts() const
{
    std::vector<CString> texts;
    for (const CUiScript::ShownBox& box : CUiScript::Instance().Boxes()) texts.push_back(box.text);
    return texts;
}
