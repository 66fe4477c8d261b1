// Feeds arbitrary bytes, taken as UTF-8, to the node-tree reader. Whatever it
// accepts must survive writing and reading again unchanged, and the second
// writing must give the same text as the first. Read as views of the root's
// children, the text must be taken or refused alike and give the same tree.
#include "platform/basekit/Node.h"
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeView.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "node-tree round trip broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(TreeItems::MaxTextLength)) return 0;
    const CString input = CString::FromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CNode tree;
    const bool taken = TreeItems::ReadFromString(input, tree);

    CNode viewed;
    CNodeTextReader reader(input);
    while (const CNodeView* child = reader.ReadChildView(viewed)) {
        CNode copy;
        child->CopyTo(copy);
        viewed.AddChildCopy(copy);
    }
    if (reader.Succeeded() != taken) fail("views and trees take different texts");
    if (taken && !(viewed == tree)) fail("views give another tree");

    if (!taken) {
        if (!(tree == CNode())) fail("refused text left a tree behind");
        return 0;
    }
    for (bool compact : {false, true}) {
        CString text;
        if (!tree.WriteToString(text, false, compact)) fail("read tree cannot be written");
        CProNodeBase again;
        if (!TreeItems::ReadFromString(text, again)) fail("written text cannot be read");
        if (!(again == tree)) fail("tree read back differs");
        CString second;
        if (!again.WriteToString(second, false, compact) || !(second == text)) fail("second writing differs");
    }
    return 0;
}
