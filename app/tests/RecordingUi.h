#pragma once
// A user interface for tests: it records every message and splash text and
// answers questions from a script (No once the script is used up).

#include "app/ShellUi.h"

#include <deque>
#include <vector>

class RecordingUi : public ShellUi {
public:
    struct Message {
        CString text, caption;
        Icon icon;
    };

    void ShowMessage(const CString& text, const CString& caption, Icon icon) override
    {
        messages.push_back({text, caption, icon});
    }
    Answer Ask(const CString& text, bool, Icon) override
    {
        questions.push_back(text);
        if (answers.empty()) return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void SetSplashText(const CString& text) override { splashTexts.push_back(text); }

    std::vector<Message> messages;
    std::vector<CString> questions;
    std::deque<Answer> answers;
    std::vector<CString> splashTexts;
};
