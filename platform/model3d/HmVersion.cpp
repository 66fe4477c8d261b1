/*
 * Holds one variant number for the whole process, 0 until set, which the queries read.
 */
#include "platform/model3d/HmVersion.h"

namespace {
int& current()
{
    static int variant = 0;
    return variant;
}
} // namespace

void HmVersion::SetCurrent(int variant) { current() = variant; }
int HmVersion::Current() { return current(); }
BOOL HmVersionIs(int variant) { return current() == variant ? TRUE : FALSE; }
