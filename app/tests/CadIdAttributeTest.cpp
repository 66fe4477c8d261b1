// The CAD id attribute of the CAD navigation: with and without the
// element's CAD extension, and nothing without node, element or id.
#include "app/CadIdAttribute.h"

#include "platform/basekit/Node.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"

#include "PrintCString.h"

#include <gtest/gtest.h>

namespace {

class CadExtension : public CProElex {
public:
    explicit CadExtension(bool answers) : CProElex("CadLink", CadIdAttribute::CadExtensionModule), m_answers(answers) {}
    bool QueryTrueDefault() override { return true; }
    bool getIntProp(int id, int& out) override
    {
        // Declining leaves out untouched. Other request ids are refused too, so the number appears
        // only if Add asks for CadDataRequest.
        if (!m_answers || id != CadIdAttribute::CadDataRequest) return false;
        out = 4711;
        return true;
    }

private:
    bool m_answers;
};

// The attribute is the id alone, or the id, a colon and the extension's number: "2A7F" and 4711
// give "2A7F:4711". An extension that declines is treated as if there were none, and Add still
// succeeds.
TEST(CadIdAttributeTest, TheIdAndTheCadExtensionsNumber)
{
    CProjekt prj;
    const struct {
        const char* what;
        int extension; // 0 none, 1 answering, 2 not answering
        const char* value;
    } cases[] = {
        {"no CAD extension", 0, "2A7F"},
        {"the extension's number follows", 1, "2A7F:4711"},
        {"an extension without an answer", 2, "2A7F"},
    };
    for (const auto& c : cases) {
        CProElement* room = prj.CreateProElement(PRO_RAUM);
        ASSERT_NE(room, nullptr);
        if (c.extension) {
            ASSERT_TRUE(room->AddElex(new CadExtension(c.extension == 1)));
        }
        // A fresh node for each case, so an attribute from the previous one cannot satisfy the
        // check.
        CProNodeBase node("Auswahl");
        EXPECT_TRUE(CadIdAttribute::Add(&node, room, "2A7F")) << c.what;
        ASSERT_NE(node.findAttr(CadIdAttribute::Name), nullptr) << c.what;
        EXPECT_EQ(node.findAttr(CadIdAttribute::Name)->GetValue(), CString(c.value)) << c.what;
        // The room was never added to the project's tree, so the test deletes it itself.
        delete room;
    }
}

// Each call leaves out one input while the other two are valid, so every check is tested alone.
// The final count shows that the refused calls left the node empty.
TEST(CadIdAttributeTest, NothingWithoutNodeElementOrId)
{
    CProjekt prj;
    std::unique_ptr<CProElement> room(prj.CreateProElement(PRO_RAUM));
    CProNodeBase node("Auswahl");
    EXPECT_FALSE(CadIdAttribute::Add(nullptr, room.get(), "2A7F"));
    EXPECT_FALSE(CadIdAttribute::Add(&node, nullptr, "2A7F"));
    EXPECT_FALSE(CadIdAttribute::Add(&node, room.get(), CString()));
    EXPECT_EQ(node.GetLeafCount(), 0);
}

} // namespace
