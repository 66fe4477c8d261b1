/*
 * Holds the announced frame as a plain pointer that is not owned.
 */
#include "workbench/CWorkbenchFrame.h"

namespace {
CWorkbenchFrame* g_frame = nullptr;
}

CWorkbenchFrame* CWorkbenchFrame::Get() { return g_frame; }
void CWorkbenchFrame::Set(CWorkbenchFrame* frame) { g_frame = frame; }
