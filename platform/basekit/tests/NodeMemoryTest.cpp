// Memory of trees: a tree made on one thread and dropped on another gives
// its memory back, however often that happens (document loads run on worker
// threads, the trees die on the main thread).
#include "platform/basekit/Node.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <memory>
#include <thread>

namespace {

std::unique_ptr<CNode> buildTree()
{
    auto root = std::make_unique<CNode>("Root");
    for (int n = 0; n < 100; ++n) {
        CNode* node = root->AddChild("Node");
        for (int l = 0; l < 100; ++l) node->AddLeaf("Length", l);
    }
    return root;
}

// Bytes the heap has handed out and not taken back, over all arenas.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(NodeMemory, TreesMadeOnOneThreadAndDroppedOnAnotherDoNotPileUp)
{
    constexpr int Rounds = 40;
    auto round = [] {
        std::unique_ptr<CNode> tree;
        std::thread maker([&tree] { tree = buildTree(); });
        maker.join();
        tree.reset(); // dropped here, on the test's thread
    };
    // The first rounds let the heap settle (arenas, thread caches).
    for (int i = 0; i < 3; ++i) round();
    const std::size_t settled = heapInUse();
    for (int i = 0; i < Rounds; ++i) round();
    const std::size_t after = heapInUse();
    // One tree is about 10,000 leaves; forty trees kept would be megabytes.
    // The heap may keep some caches, but no growth with the rounds.
    const std::size_t growth = after > settled ? after - settled : 0;
    EXPECT_LT(growth, std::size_t{256} * 1024) << "settled " << settled << ", after " << after;
}

} // namespace
