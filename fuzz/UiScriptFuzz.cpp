// Feeds arbitrary bytes, taken as UTF-8, to the UI script reader. It
// answers a session or a reason that names the line, never both; every step
// of a session it takes stays within its bounds, and the same text gives
// the same steps.
#include "app/ScriptedSession.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool stepInBounds(const ScriptedSession::Step& step)
{
    using Kind = ScriptedSession::Step::Kind;
    switch (step.kind) {
    case Kind::Command: return step.id > 0 && step.id <= 0xFFFF;
    case Kind::Close: return true;
    case Kind::Select: return step.module > 0 && step.module <= ScriptedSession::MaxModuleId && step.pin >= 0;
    case Kind::Wait: return step.id <= ScriptedSession::MaxWaitMs;
    case Kind::ClickLog: return step.id > 0;
    case Kind::Tree: return !step.text.IsEmpty() && !step.text.ToQString().split(u'/').contains(QString());
    case Kind::Tab: return step.module > 0 && step.module <= ScriptedSession::MaxModuleId;
    case Kind::Type:
    case Kind::Click: return step.id > 0 && step.id <= 0xFFFF;
    case Kind::Screenshot: return !step.text.IsEmpty();
    }
    return false;
}

void fail(const char* what)
{
    std::fprintf(stderr, "UI script reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(ScriptedSession::MaxScriptBytes)) return 0;
    const CString text(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    std::unique_ptr<ScriptedSession> first;
    CString error;
    const bool taken = ScriptedSession::FromText(text, first, error);
    if (taken != (first != nullptr)) fail("answer and session disagree");
    if (!taken && !error.ToQString().startsWith(QStringLiteral("Zeile "))) fail("a refusal without its line");
    if (!taken) return 0;
    for (const ScriptedSession::Step& step : first->Steps())
        if (!stepInBounds(step)) fail("a step out of bounds");
    const std::vector<ScriptedSession::Step> steps = first->Steps();
    first.reset(); // one script at a time
    std::unique_ptr<ScriptedSession> second;
    if (!ScriptedSession::FromText(text, second, error) || second->Steps() != steps) fail("the same text read differently");
    return 0;
}
