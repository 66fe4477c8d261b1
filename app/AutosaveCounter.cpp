/*
 * Counts elapsed seconds until a save is due, and holds the menu's choice of intervals.
 */
#include "app/AutosaveCounter.h"

#include <climits>

// With interval 120 and steps of 60, the second call returns true and restarts at 0. Time also
// accumulates while the project is unmodified, so the first change after a long pause can be due
// at once.
bool AutosaveCounter::AddAutosaveTime(int seconds, int interval, bool projectModified)
{
    if (interval == 0) return false;
    // Stops at INT_MAX instead of overflowing.
    m_counter = m_counter > INT_MAX - seconds ? INT_MAX : m_counter + seconds;
    if (!projectModified || m_counter < interval) return false;
    m_counter = 0;
    return true;
}

namespace {
// Interval 0 makes AddAutosaveTime return false.
constexpr AutosaveIntervalCommand kCommands[] = {
    {4112, "&keine", 0, "Keine automatische Sicherung."},
    {4113, "&2 min.", 120, "bietet alle 2 min. an, das Projekt abzuspeichern."},
    {4114, "&15 min.", 900, "bietet alle 15 min. an, das Projekt abzuspeichern."},
    {4115, "&30 min.", 1800, "bietet alle 30 min. an, das Projekt abzuspeichern."},
    {4116, "&stündlich", 3600, "bietet stündlich an, das Projekt abzuspeichern."},
};
} // namespace

std::span<const AutosaveIntervalCommand> AutosaveIntervalCommands() { return kCommands; }

const AutosaveIntervalCommand* FindAutosaveIntervalCommand(UINT id)
{
    for (const AutosaveIntervalCommand& command : kCommands)
        if (command.id == id) return &command;
    return nullptr;
}
