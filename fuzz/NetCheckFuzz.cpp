// Feeds arbitrary coordinates, as a drawing may hold them (huge, tiny, not
// finite), to the check of a drawn net. It must finish, report at most two
// open ends per pipe and one finding per symbol, end with the summary, and
// give the same answer twice.
//
// Input: a real (the drawing unit), then items: a byte whose low bit picks a
// pipe (0) or a symbol (1), a byte of counts, then reals (x, y pairs).
#include "fuzz/FuzzInput.h"
#include "platform/netobjects/NetAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const double unit = in.real();
    CollectedNet net;
    int order = 0;
    while (in.more() && order < 4000) {
        const uint8_t kind = in.byte();
        const uint8_t counts = in.byte();
        if (kind & 1) {
            CollectedSymbol s{order++, CString::Formatted("%X", order), "S", {in.real(), in.real(), 0}, {}};
            for (int p = 0; p < counts % 6; ++p) s.ports.push_back({in.real(), in.real(), 0});
            net.symbols.push_back(std::move(s));
        } else {
            CollectedPipe p{order++, CString::Formatted("%X", order), {}, (counts & 0x80) != 0};
            for (int v = 0; v < (counts & 0x0F); ++v) p.vertices.push_back({in.real(), in.real(), 0});
            net.pipes.push_back(std::move(p));
        }
    }
    // The net object answers a unit that is no positive number with 1.
    const double u = unit > 0.0 && unit < 1e300 ? unit : 1.0;
    const std::vector<JozRnModule::tMessage> first = NetAnalysis::Analyse(net, u);
    if (first.empty() || first.back().Kind != JozRnModule::kInformation) FuzzFail("net check: the summary is not last");
    std::size_t errors = 0;
    for (const JozRnModule::tMessage& m : first) errors += m.Kind == JozRnModule::kError;
    if (errors > 2 * net.pipes.size() + net.symbols.size() + 1) FuzzFail("net check: more findings than pipe ends and symbols");
    const std::vector<JozRnModule::tMessage> second = NetAnalysis::Analyse(net, u);
    if (second.size() != first.size()) FuzzFail("net check: a second check answers otherwise");
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i].Text != second[i].Text || first[i].Handles.GetSize() != second[i].Handles.GetSize())
            FuzzFail("net check: a second check answers otherwise");
    return 0;
}
