#include "platform/mfc/CArray.h"
#include "platform/mfc/CObArray.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CPtrArray.h"
#include "platform/mfc/CStringArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CArrayTypes, InsertingAnArrayInsertsItsElementsNotItsAddress)
{
    // With void* elements, "InsertAt(i, &other)" could also mean inserting
    // one pointer; it must pick the array overload.
    int a = 1, b = 2, c = 3;
    CPtrArray list, more;
    list.Add(&a);
    list.Add(&c);
    more.Add(&b);
    more.Add(&b);
    list.InsertAt(1, &more);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &b);
    EXPECT_EQ(list[3], &c);
    list.InsertAt(0, static_cast<void*>(&more)); // the pointer itself, when asked for
    EXPECT_EQ(list[0], static_cast<void*>(&more));
}

TEST(CArrayTypes, AddingAnElementOfTheArrayItselfCopiesItBeforeTheArrayGrows)
{
    // Growing moves the elements; the one passed by reference must be read
    // first, whether the storage grows as the vector grows or by growBy.
    for (const INT_PTR growBy : {INT_PTR(-1), INT_PTR(3)}) {
        CArray<CString> texts;
        texts.SetSize(0, growBy);
        texts.Add(CString("erster Eintrag, lang genug für eigenen Speicher"));
        for (int i = 0; i < 64; ++i) {
            texts.FreeExtra(); // full, so the next Add must move the elements
            texts.Add(texts[i]);
        }
        ASSERT_EQ(texts.GetSize(), 65) << growBy;
        for (INT_PTR i = 0; i < texts.GetSize(); ++i)
            EXPECT_EQ(texts[i], CString("erster Eintrag, lang genug für eigenen Speicher")) << growBy;
    }
}

TEST(CArrayTypes, StringArrayTakesEveryTextForm)
{
    CStringArray texts;
    texts.Add("Vorlauf");
    texts.Add(u"Rücklauf");
    texts.Add(QStringLiteral("Entleerung"));
    texts.InsertAt(0, CString("Füllung"));
    CStringArray copy;
    copy.Append(texts);
    copy.Append(copy);
    ASSERT_EQ(copy.GetSize(), 8);
    EXPECT_EQ(copy[1].ToUtf8(), "Vorlauf");
    EXPECT_EQ(copy[6].ToUtf8(), "Rücklauf");
    EXPECT_THROW(copy.GetAt(8), CInvalidArgException);
}

struct Shape : CObject {
    DECLARE_DYNAMIC(Shape)
};
IMPLEMENT_DYNAMIC(Shape, CObject)

struct Circle : Shape {
    explicit Circle(bool* destroyed) : m_destroyed(destroyed) {}
    ~Circle() override { *m_destroyed = true; }
    bool* m_destroyed;
    DECLARE_DYNAMIC(Circle)
};
IMPLEMENT_DYNAMIC(Circle, Shape)

TEST(CObject, RunTimeClassesAndDeletionThroughTheBase)
{
    bool destroyed = false;
    CObArray objects;
    objects.Add(new Circle(&destroyed));
    objects.Add(new Shape);

    EXPECT_STREQ(objects[0]->GetRuntimeClass()->m_lpszClassName, "Circle");
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(Shape)));
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(objects[1]->IsKindOf(RUNTIME_CLASS(Circle)));
    EXPECT_STREQ(CObject().GetRuntimeClass()->m_lpszClassName, "CObject");

    for (CObject* o : objects) delete o;
    objects.RemoveAll();
    EXPECT_TRUE(destroyed);
}

} // namespace
