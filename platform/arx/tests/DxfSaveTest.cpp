// Saving a drawing replaces its file safely: one temporary beside the file,
// named after it; the leftover of a killed save goes with the next save;
// saves killed part-way never pile up files or leave a half drawing.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/DxfWriter.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class DxfSave : public ArxDbTest {
protected:
    void SetUp() override
    {
        ArxDbTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "dxfsave-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        target = folder / "Plan.dxf";
        temporary = folder / ".Plan.dxf.tmp";
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        ArxDbTest::TearDown();
    }
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }
    Acad::ErrorStatus save() { return db->dxfOut(fs::path(target).u16string().c_str()); }

    fs::path folder, target, temporary;
};

TEST_F(DxfSave, LeftoverOfAKilledSaveGoesWithTheNextSave)
{
    append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "over an old drawing" : "a new drawing");
        if (targetExists) writeText(target, "alt");
        writeText(temporary, "  0\nSECTION\n  2\nHEADER\n"); // cut off by the kill
        ASSERT_EQ(save(), Acad::eOk) << db->lastDxfError();
        EXPECT_EQ(readAll(target), dxfWriteToString(*db));
        EXPECT_EQ(files(), std::set<std::string>{"Plan.dxf"});
        fs::remove(target);
    }
}

TEST_F(DxfSave, FailedSaveLeavesNothingBehindAndSaysWhyInGerman)
{
    fs::create_directory(target); // a folder in the drawing's place
    EXPECT_NE(save(), Acad::eOk);
    EXPECT_NE(db->lastDxfError().find("kann nicht geschrieben werden"), std::string::npos) << db->lastDxfError();
    EXPECT_NE(db->lastDxfError().find(target.string()), std::string::npos) << db->lastDxfError();
    EXPECT_EQ(files(), std::set<std::string>{"Plan.dxf"});
    EXPECT_TRUE(fs::is_directory(target));
}

// Files beside the drawing that a kill left, each held open so that no new
// file can take its inode number: a file with a number not seen yet is one
// that a later save made.
class Leftovers {
public:
    explicit Leftovers(const fs::path& keep) : m_keep(keep) {}
    ~Leftovers()
    {
        for (const int fd : m_held) ::close(fd);
    }
    bool freshOneIn(const fs::path& folder) const
    {
        for (const auto& entry : fs::directory_iterator(folder)) {
            struct stat st {};
            if (entry.path() != m_keep && ::stat(entry.path().c_str(), &st) == 0 && !m_seen.count(st.st_ino)) return true;
        }
        return false;
    }
    void holdAllIn(const fs::path& folder)
    {
        for (const auto& entry : fs::directory_iterator(folder)) {
            struct stat st {};
            if (entry.path() == m_keep || ::stat(entry.path().c_str(), &st) != 0 || m_seen.count(st.st_ino)) continue;
            m_seen.insert(st.st_ino);
            m_held.push_back(::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC));
        }
    }

private:
    fs::path m_keep;
    std::set<ino_t> m_seen;
    std::vector<int> m_held;
};

TEST_F(DxfSave, SavesKilledPartWayLeaveAtMostOneTemporary)
{
    // Large enough that writing the file takes a while.
    for (int i = 0; i < 20000; ++i) append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1000, 0)));
    ASSERT_EQ(save(), Acad::eOk) << db->lastDxfError();
    const std::string drawing = readAll(target);
    Leftovers leftovers(target);
    int killedWhileWriting = 0;
    for (int save = 0; save < 10; ++save) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(this->save() == Acad::eOk ? 0 : 1);
        // Killed once it has made its temporary.
        for (int wait = 0; wait < 4000 && !leftovers.freshOneIn(folder); ++wait)
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (files().size() > 1) ++killedWhileWriting;
        EXPECT_LE(files().size(), 2u) << "save " << save;
        EXPECT_EQ(readAll(target), drawing) << "save " << save;
        leftovers.holdAllIn(folder);
    }
    EXPECT_GT(killedWhileWriting, 0);
    ASSERT_EQ(save(), Acad::eOk) << db->lastDxfError();
    EXPECT_EQ(files(), std::set<std::string>{"Plan.dxf"});
}

} // namespace
