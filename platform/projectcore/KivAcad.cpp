/*
 * Keeps one replaceable callback that tells whether the CAD program can be used, and answers FALSE
 * while none is set.
 */
#include "platform/projectcore/KivAcad.h"

namespace {
KivAcadAvailability& availability()
{
    static KivAcadAvailability ask;
    return ask;
}
} // namespace

void kivSetAcadAvailability(KivAcadAvailability ask) { availability() = std::move(ask); }

BOOL kivAcadAvailable(bool needDrawing, bool quiet)
{
    const KivAcadAvailability& ask = availability();
    return ask ? ask(needDrawing, quiet) : FALSE;
}
