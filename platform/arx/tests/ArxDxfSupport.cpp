/*
 * Writes a drawing to a DXF file, reads it back into a second database and compares the two object
 * by object. Objects are paired by handle and turned into text from their DXF groups and extended
 * data, and the texts must be equal. The comparison runs in both directions and ends with the
 * handle seed. Small helpers choose the file's path and search lists of notes.
 */
#include "ArxDxfSupport.h"

#include "platform/arx/base/WideCase.h"

#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbObject.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfMemoryFiler.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

std::string arxTestDxfPath(const std::string& name)
{
    // The audit runs the tests with a folder of its own.
    const char* override = std::getenv("ARX_TEST_DXF_DIR");
    // An unset or empty variable falls back to the folder fixed at build time.
    const std::filesystem::path dir(override && *override ? override : ARX_TEST_DXF_DIR);
    std::filesystem::create_directories(dir);
    // The name goes in unchanged, so two tests that pass the same name write to the same file.
    return (dir / (name + ".dxf")).string();
}

std::u16string arxTestDxfPathU(const std::string& name) { return arxFromUtf8(arxTestDxfPath(name)); }

namespace {

// The active viewports' view (several in a split view) is not kept but
// made afresh on every save, to show the drawing's extents.
bool isActiveViewport(const AcDbObject* obj)
{
    const auto* raw = dynamic_cast<const AcDbRawSymbolTableRecord*>(obj);
    // The name is lowered before the comparison, so *Active and *ACTIVE both count.
    return raw && raw->typeName() == "VPORT" && wideLowerKey(raw->name()) == u"*active";
}

bool isViewGroup(int code)
{
    for (const int view : {12, 22, 40, 16, 26, 36, 17, 27, 37, 51})
        if (code == view) return true;
    return false;
}

// The groups keep the order in which the object writes them, so equal groups in another order
// count as a difference.
std::string groupsOf(const AcDbObject* obj)
{
    DxfMemoryFiler f(obj->database(), AcDb::kFileFiler);
    obj->dxfOutFields(&f);
    const bool activeViewport = isActiveViewport(obj);
    std::ostringstream out;
    // View codes are dropped for active viewports only; a code 40 of any other object is still
    // compared.
    for (const auto& e : f.entries())
        if (!activeViewport || !isViewGroup(e.code)) out << e.code << '=' << e.text << '\n';
    if (const auto* recs = obj->xdataRecords())
        for (const AcDbXDataRecord& r : *recs) {
            // The application is named by its handle, so data moved to another registered
            // application shows up.
            out << "app " << r.regAppId.handle().value() << '\n';
            for (const AcDbValueItem& v : r.items)
                out << v.code << ':' << arxToUtf8(v.text) << ':' << v.real[0] << ',' << v.real[1] << ',' << v.real[2]
                    << ':' << v.integer << ':' << v.bytes.size() << '\n';
        }
    return out.str();
}

::testing::AssertionResult contained(const AcDbDatabase& a, const AcDbDatabase& b, const char* what)
{
    // Looks only for what a has and b lacks or holds differently; objects found in b alone go
    // unnoticed, which is why the caller also asks the other way round.
    for (const AcDbStub& s : a.state().stubs) {
        if (!s.object || s.erased || s.object->objectId().isEffectivelyErased()) continue;
        AcDbStub* t = b.stubOfHandle(s.handle);
        // An object that is erased in b counts as missing, just like a handle b does not know.
        if (!t || !t->object || t->erased)
            return ::testing::AssertionFailure() << what << ": handle " << std::hex << s.handle << " ("
                                                 << s.object->dxfTypeName() << ") is missing";
        if (t->object->isA() != s.object->isA())
            return ::testing::AssertionFailure() << what << ": handle " << std::hex << s.handle << " changed class";
        const std::string ga = groupsOf(s.object), gb = groupsOf(t->object);
        if (ga != gb)
            return ::testing::AssertionFailure() << what << ": handle " << std::hex << s.handle << " ("
                                                 << s.object->dxfTypeName() << ") differs:\n" << ga << "--- vs ---\n"
                                                 << gb;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult sameDrawing(const AcDbDatabase& a, const AcDbDatabase& b)
{
    if (auto r = contained(a, b, "written -> read"); !r) return r;
    if (auto r = contained(b, a, "read -> written"); !r) return r;
    // Equal objects do not imply an equal seed, and the seed decides which handle the next new
    // object gets.
    if (a.handseed() != b.handseed())
        return ::testing::AssertionFailure() << "handle seed " << a.handseed().value() << " became "
                                             << b.handseed().value();
    return ::testing::AssertionSuccess();
}

std::unique_ptr<AcDbDatabase> writeAndRead(AcDbDatabase& db, const std::string& name)
{
    const std::u16string path = arxTestDxfPathU(name);
    EXPECT_EQ(db.dxfOut(path.c_str()), Acad::eOk) << db.lastDxfError();
    // With false the database starts without the default drawing, whose objects would get in the
    // way of those read from the file.
    auto back = std::make_unique<AcDbDatabase>(false);
    // A failed expectation is recorded but does not stop the function, so the caller gets a
    // database even when writing or reading failed.
    EXPECT_EQ(back->dxfIn(path.c_str()), Acad::eOk) << back->lastDxfError();
    return back;
}

bool noted(const std::vector<std::string>& notes, const std::string& part)
{
    // Any note that contains the part is enough; an empty list gives false.
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) { return n.find(part) != std::string::npos; });
}
