/*
 * The position counts back from the newest step: with 5 steps and 2 back, AddStep keeps 3 and
 * appends, while a null step only truncates.
 */
#include "app/ViewHistory.h"

void ViewHistory::AddStep(CAusgabePageHelper* step)
{
    std::unique_ptr<CAusgabePageHelper> owned(step);
    m_steps.resize(static_cast<size_t>(Count() - m_nBack));
    m_nBack = 0;
    if (owned) m_steps.push_back(std::move(owned));
}

CAusgabePageHelper* ViewHistory::Back()
{
    if (!CanGoBack()) return nullptr;
    ++m_nBack;
    return current();
}

CAusgabePageHelper* ViewHistory::Forward()
{
    if (!CanGoForward()) return nullptr;
    --m_nBack;
    return current();
}

void ViewHistory::Clear()
{
    m_steps.clear();
    m_nBack = 0;
}
