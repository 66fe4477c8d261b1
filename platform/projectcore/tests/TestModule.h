/*
 * Lets a test follow calls from the project into a module and its extensions. TestModule::Extend
 * registers a factory for an element type, elements of that type then carry a TestElex, and
 * testElex finds it again by its key. Both classes write to one log that lasts as long as the
 * program, so a test that compares the log has to clear it first.
 */
#pragma once
// A small module and extension for the tests: the extension keeps a text
// and a number in its node and logs the calls it gets.

#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"

#include <string>
#include <vector>

// The static inside an inline function is a single object for the whole program, even when several
// test files include this header.
inline std::vector<std::string>& testLog()
{
    static std::vector<std::string> log;
    return log;
}

class TestElex : public CProElex {
public:
    TestElex(const CString& key, UINT moduleId) : CProElex(key, moduleId) {}

    bool QueryTrueDefault() override { return true; }
    // Takes ownership of the node and deletes it after reading. The node must not be null.
    bool setProNode(CProNodeBase* node) override
    {
        m_text = node->GetStrValue("Text");
        m_value = node->GetIntValue("Wert");
        ++m_reads;
        delete node;
        return true;
    }
    // The caller owns the new node. "Text" and "Wert" must match the names that setProNode reads,
    // or the values are lost on the way.
    CProNodeBase* CreateProNode() override
    {
        auto* node = new CProNodeBase(GetName());
        node->AddAttr("Text", m_text);
        node->AddAttr("Wert", m_value);
        return node;
    }
    // Logs key, pin and phase, for example "modA:5:1" for pin 5 in phase 1. A requested stop does
    // not change the answer, which is still m_calcAnswer.
    bool phaseCalculate(int phase) override
    {
        testLog().push_back(GetName().ToUtf8() + ":" + std::to_string(GetElement()->GetPin()) + ":" +
                            std::to_string(phase));
        if (m_stopAtPhase == phase) kivPrj()->StopCalculation();
        return m_calcAnswer;
    }
    void PostCopy() override { ++m_postCopies; }

    CString m_text;
    int m_value = 0;
    int m_reads = 0;
    int m_postCopies = 0;
    bool m_calcAnswer = true;
    int m_stopAtPhase = 0; // the phase in which it stops the current project's calculation
};

class TestModule : public CKivExtensionModule {
public:
    TestModule(UINT id, const CString& key) : CKivExtensionModule(id), m_key(key) {}

    void InitModule() override { testLog().push_back(m_key.ToUtf8() + ".InitModule"); }
    void OnProjectUpdate() override { testLog().push_back(m_key.ToUtf8() + ".OnProjectUpdate"); }
    void OnProjectDataChanged(int code) override
    {
        testLog().push_back(m_key.ToUtf8() + ".OnProjectDataChanged:" + std::to_string(code));
    }
    // Only the action equal to m_takes gets m_answer; for others -1 says that the module does not
    // handle it.
    int OnAction(CString action, CString) override
    {
        testLog().push_back(m_key.ToUtf8() + ".OnAction:" + action.ToUtf8());
        return action == m_takes ? m_answer : -1;
    }
    // Every element of `type` gets one of this module's extensions.
    void Extend(CProjekt& prj, int type)
    {
        // The factory captures copies of the key and the id instead of the module, so it stays
        // valid if the module is destroyed first.
        const CString key = m_key;
        const UINT id = GetModulId();
        prj.DefProElementElex(type, [key, id] { return new TestElex(key, id); });
    }

    CString m_key;
    CString m_takes;
    int m_answer = 0;
};

// Null when there is no element, no extension with this key, or one of another class.
inline TestElex* testElex(const CProElement* e, const char* key)
{
    return e ? dynamic_cast<TestElex*>(e->FindElex(CString(key))) : nullptr;
}
