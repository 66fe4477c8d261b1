/*
 * Keeps the registered codes in one process-wide set behind a mutex. AddFromArgument splits a
 * switch argument and hands each field to Add.
 */
#include "platform/basekit/BetaCode.h"

#include "platform/basekit/SubString.h"

#include <mutex>
#include <set>

namespace {

std::mutex& codesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<CString>& codes()
{
    static std::set<CString> registered;
    return registered;
}

} // namespace

BOOL BetaCode::Add(const CString& code)
{
    if (code.IsEmpty()) return FALSE;
    std::lock_guard lock(codesMutex());
    codes().insert(code);
    return TRUE;
}

BOOL BetaCode::Check(const CString& code)
{
    std::lock_guard lock(codesMutex());
    return codes().count(code) ? TRUE : FALSE;
}

int BetaCode::AddFromArgument(const CString& argument)
{
    if (argument.Find(CString("BETACODE:")) < 0) return 0;
    int added = 0;
    for (int field = 1;; ++field) {
        const CString code = substr(argument, field, u':');
        if (code.IsEmpty()) break;
        // Add takes the mutex, which is not recursive, so it must not be held here.
        Add(code);
        // Counts fields, not new codes: "-BETACODE:A:A" answers 2 for one entry.
        ++added;
    }
    return added;
}

void BetaCode::Reset()
{
    std::lock_guard lock(codesMutex());
    codes().clear();
}
