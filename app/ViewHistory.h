#pragma once
// The view history of the main frame: the steps the user was shown, oldest
// first, and how many steps he went back from the newest. A new step after
// going back drops the steps ahead of the position.

#include "platform/projectcore/CAusgabePageHelper.h"

#include <memory>
#include <vector>

class ViewHistory {
public:
    // Takes ownership of the step.
    void AddStep(CAusgabePageHelper* step);
    // The older step, or null (position unchanged) when there is none.
    CAusgabePageHelper* Back();
    // The newer step, or null when at the newest.
    CAusgabePageHelper* Forward();
    void Clear();
    bool CanGoBack() const { return Count() > m_nBack + 1; }
    bool CanGoForward() const { return m_nBack != 0; }
    int Count() const { return static_cast<int>(m_steps.size()); }
    int StepsBack() const { return m_nBack; }
    const CAusgabePageHelper* At(int index) const { return m_steps[static_cast<size_t>(index)].get(); }

private:
    CAusgabePageHelper* current() { return m_steps[static_cast<size_t>(Count() - m_nBack - 1)].get(); }

    std::vector<std::unique_ptr<CAusgabePageHelper>> m_steps;
    int m_nBack = 0;
};
