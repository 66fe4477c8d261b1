// View registrations: the alternative shown when none is chosen, and moving
// the choice to the next, previous and first view that is not hidden.
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/proEleViewParam.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Three distinct classes whose addresses are handed to the registrations; being static, they
// outlive every registration made here.
const CRuntimeClass kA{"A", nullptr}, kB{"B", nullptr}, kC{"C", nullptr};

proEleViewParam withAlternatives(std::vector<proEleAltView> alternatives)
{
    proEleViewParam param(800, "Heizung", &kA);
    param.m_altViews = std::move(alternatives);
    return param;
}

// The expected value is an index into the alternatives, or -1 when there are none.
struct StartCase {
    const char* name;
    std::vector<proEleAltView> alternatives;
    int expected;
};

TEST(ViewParamTest, TheStartAlternative)
{
    // In an alternative the third value marks it as hidden and the fourth as the default. Hiding
    // outweighs the default: in the fourth case b is the default but hidden, so c at index 2 is
    // expected. With all hidden, the last index is expected even though a is the default.
    const StartCase cases[] = {
        {"none", {}, -1},
        {"the default", {{&kA, "a", 0, 0}, {&kB, "b", 0, 1}}, 1},
        {"no default: the first", {{&kA, "a", 0, 0}, {&kB, "b", 0, 0}}, 0},
        {"hidden default: the first shown", {{&kA, "a", 1, 0}, {&kB, "b", 1, 1}, {&kC, "c", 0, 0}}, 2},
        {"all hidden: the last", {{&kA, "a", 1, 1}, {&kB, "b", 1, 0}}, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withAlternatives(c.alternatives).getStartAlt(), c.expected);
    }
}

TEST(ViewParamTest, NextPreviousAndFirstPassHiddenViews)
{
    proEleViewParam param = withAlternatives({{&kA, "a", 0, 1}, {&kB, "b", 1, 0}, {&kC, "c", 0, 0}});
    // The first step gives 2 and not 0, because a, the default, counts as the view already shown.
    EXPECT_EQ(param.nextView(nullptr), 2); // b is hidden
    EXPECT_EQ(param.m_nCurAlt, 2);
    EXPECT_EQ(param.nextView(nullptr), -1); // none after c: the choice stays
    EXPECT_EQ(param.m_nCurAlt, 2);
    EXPECT_EQ(param.prevView(nullptr), 0);
    EXPECT_EQ(param.prevView(nullptr), -1);
    // Sets the choice to c directly, so that startView has to move it back to a.
    param.m_nCurAlt = 2;
    EXPECT_EQ(param.startView(nullptr), 0);
    param.clearCurSel();
    EXPECT_EQ(param.m_nCurAlt, -1);

    // Sub-views move per element.
    CProjekt prj;
    // Declared after the project, so both elements are destroyed before it.
    std::unique_ptr<CProElement> room(prj.CreateProElement(PRO_RAUM));
    std::unique_ptr<CProElement> other(prj.CreateProElement(PRO_RAUM));
    proEleViewParam sub(800, "Heizung", nullptr);
    sub.m_subViews = {proEleViewParam(800, "a", &kA), proEleViewParam(800, "b", &kB), proEleViewParam(800, "c", &kC)};
    // The constructor calls above leave hiding unset, so the middle sub-view is hidden here.
    sub.m_subViews[1].m_bHidden = 1;
    EXPECT_EQ(sub.nextView(room.get()), 2);
    // The choice is kept under the element's pin: moving room to 2 must leave other at 0.
    EXPECT_EQ(sub.getCurSel(room->GetPin()), 2);
    EXPECT_EQ(sub.getCurSel(other->GetPin()), 0);
    EXPECT_EQ(sub.prevView(room.get()), 0);
    EXPECT_EQ(sub.nextView(nullptr), -1); // sub-views need an element
    EXPECT_EQ(sub.cntNoHidenViews(), 2);
}

} // namespace
