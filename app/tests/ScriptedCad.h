#pragma once
// A connected CAD program for the command tests: it offers the command names
// it is given, answers each with a copy of its scripted reply (null when it
// has none) and records every request as "name handle,child handles".

#include "platform/drawlink/CUseAdsFunktion.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class ScriptedCad {
public:
    using Replies = std::map<CString, std::shared_ptr<CProNodeBase>>;

    ~ScriptedCad() { CUseAdsFunktion::SetAnswerer(nullptr); }

    void Connect(std::vector<CString> offered, Replies replies = {})
    {
        CUseAdsFunktion::SetAnswerer(
            [this, replies](const CString& name, const CProNodeBase* request, int) -> CProNodeBase* {
                CString text = name;
                if (request) {
                    text += u' ' + request->GetName();
                    for (int i = 0; i < request->GetChildCount(); ++i) text += u',' + request->GetChild(i)->GetName();
                }
                requests.push_back(text);
                const auto it = replies.find(name);
                return it == replies.end() || !it->second ? nullptr : new CProNodeBase(*it->second);
            },
            [offered](const CString& name) { return std::find(offered.begin(), offered.end(), name) != offered.end(); });
    }
    // Offers just what it has replies for.
    void Connect(Replies replies)
    {
        std::vector<CString> offered;
        for (const auto& [name, reply] : replies) offered.push_back(name);
        Connect(std::move(offered), std::move(replies));
    }

    static std::shared_ptr<CProNodeBase> Answer(const char* retCode, const char* retVal = "")
    {
        auto node = std::make_shared<CProNodeBase>(CString("Antwort"));
        node->AddAttr("RetCode", CString(retCode));
        if (*retVal) node->AddAttr("RetVal", CString(retVal));
        return node;
    }

    std::vector<CString> requests;
};
