// Names of the format are taken by their text, never by where the text
// lies, and writers on several threads at once write what one writer alone
// writes.
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeView.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIOValues.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace SgFilerIO::Values;

// One buffer reused for one name after another, as a caller that builds
// names at run time does: every name finds its own leaf.
TEST(FilerIONames, NamesBuiltAtRunTimeFindTheirOwnLeaves)
{
    CNode root("R");
    CNode& node = *root.AddChild(CString("N"));
    const struct {
        const char* name;
        int value;
    } leaves[] = {{"Pin", 1}, {"Mode", 2}, {"ConnMode", 3}, {"Height", 4}, {"Pin2", 5}};
    for (const auto& leaf : leaves) node.AddLeaf(CString(leaf.name), leaf.value);
    // The same leaves as a view, as the streaming reader gives them.
    CString text;
    ASSERT_TRUE(root.WriteToString(text));
    CNode read;
    CNodeTextReader reader(text);
    const CNodeView* view = reader.ReadChildView(read);
    ASSERT_NE(view, nullptr);

    char buffer[16];
    for (int round = 0; round < 2; ++round)
        for (const auto& leaf : leaves) {
            std::strcpy(buffer, leaf.name);
            EXPECT_EQ(Name(buffer), CString(leaf.name));
            int fromTree = 0, fromView = 0, fromReader = 0;
            EXPECT_TRUE(GetInt(node, buffer, fromTree)) << leaf.name;
            EXPECT_TRUE(GetInt(*view, buffer, fromView)) << leaf.name;
            Reader r(node, buffer);
            EXPECT_TRUE(r.Int(fromReader)) << leaf.name;
            EXPECT_EQ(fromTree, leaf.value) << leaf.name;
            EXPECT_EQ(fromView, leaf.value) << leaf.name;
            EXPECT_EQ(fromReader, leaf.value) << leaf.name;
        }
}

namespace {

using Document = MemoryDocument;

// Schemes of different nets, so that the threads write different names.
void Fill(CSgFiler& f, int net)
{
    f.New(net);
    f.GetStrangData(0).Name = "Strang A";
    f.GetStorey(0).Name = "Keller";
    f.GetStorey(0).Height = 2500;
    for (int st = 0; st < 3; ++st)
        for (int key = 0; key < 40; ++key) {
            SG::tSymbol& s = f.GetSymbol(SG::tSymbolPos(st, key % 2, key % 3 == 0 ? SG::eSideLeft : SG::eSideRight, key));
            s.SetBlockName(CString(net == SG::eNetHeating ? (key % 2 ? "Radiator" : "H_701") : (key % 2 ? "S_461" : "S_479")));
            s.ConnSetName = "MNU";
            s.Pin = key;
            s.Section0.Length = 0.5 * key;
            s.Section1.Dim[1] = key;
            s.LoopMode[0] = key % 3;
            s.ConsumUnitId = key % 4;
            if (s.Type == SG::eSymRadiator) s.GetRadiatorData().HeatOutput = 100 * key;
        }
    f.Settings.ModuleConfig = "cfg";
}

} // namespace

TEST(FilerIONames, WritersOnTwoThreadsWriteWhatOneWriterWrites)
{
    const int nets[] = {SG::eNetHeating, SG::eNetWasteWater};
    Document docs[2];
    CString alone[2];
    for (int i = 0; i < 2; ++i) {
        Fill(docs[i].filer, nets[i]);
        docs[i].filer.WriteToString(alone[i], i == 1);
        ASSERT_NE(alone[i].Find(CString("ConnSetName")), -1); // a whole scheme
    }
    constexpr int Rounds = 200;
    int differing[2] = {0, 0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < Rounds; ++round) {
                CString text;
                docs[i].filer.WriteToString(text, i == 1);
                if (text != alone[i]) ++differing[i];
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(differing[0], 0);
    EXPECT_EQ(differing[1], 0);
}
