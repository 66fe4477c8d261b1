// Feeds arbitrary bytes, taken as UTF-8, to the node-tree reader. Whatever it
// accepts the writer must give back unit for unit, with the options the text
// shows, and it must survive writing and reading again unchanged. Read as
// views of the root's children, the text must be taken or refused alike and
// give the same tree.
#include "platform/basekit/Node.h"
#include "platform/basekit/NodeTextFormat.h"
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

// Whether writing `tree` gives `input` again: the header holds the
// separator, the root's indentation the level, the last unit whether the text
// was terminated; compact or not is tried both ways.
bool writtenBackAsRead(const CNode& tree, const CString& input)
{
    const QString& text = input.ToQString();
    const qsizetype root = NodeTextFormat::HeaderStart.size() + 2;
    if (text.size() <= root) return false;
    const char16_t separator = text[root - 2].unicode();
    qsizetype indent = 0;
    while (root + indent < text.size() && text[root + indent] == QLatin1Char(' ')) ++indent;
    const bool terminate = text.endsWith(QLatin1Char('\n'));
    for (bool compact : {false, true}) {
        CString written;
        if (tree.WriteToString(written, false, compact, terminate,
                               static_cast<int>(indent / NodeTextFormat::IndentWidth), separator) &&
            written == input)
            return true;
    }
    return false;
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
    if (!writtenBackAsRead(tree, input)) fail("accepted text is not the writer's form");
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
