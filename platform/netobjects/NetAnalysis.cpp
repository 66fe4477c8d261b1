#include "platform/netobjects/NetAnalysis.h"

#include "platform/netobjects/SymbolCaption.h"

#include "platform/netobjects/SegmentIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using JozRnModule::tMessage;

bool finite(const tvkBasePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

double distance(const tvkBasePoint3d& a, const tvkBasePoint3d& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The vertices that take part in the check: finite ones, a closed
// polyline's first once more at the end. A pipe with less than two distinct
// of them has no segment and connects nothing.
std::vector<tvkBasePoint3d> usableVertices(const CollectedPipe& pipe)
{
    std::vector<tvkBasePoint3d> points;
    for (const tvkBasePoint3d& p : pipe.vertices)
        if (finite(p)) points.push_back(p);
    const bool hasLength = std::adjacent_find(points.begin(), points.end(), std::not_equal_to<>()) != points.end();
    if (!hasLength) points.clear();
    else if (pipe.closed) points.push_back(points.front());
    return points;
}

// A pipe that runs back to where it starts (a closed polyline, or one
// whose ends meet) has no open end.
bool endsMeet(const std::vector<tvkBasePoint3d>& points, double tolerance)
{
    return points.size() > 2 && distance(points.front(), points.back()) <= tolerance;
}

// The length of the usable segments (each measured without overflow on
// the way); infinite when the length itself overflows.
double pipeLength(const std::vector<tvkBasePoint3d>& points)
{
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const tvkBasePoint3d& a = points[i - 1];
        const tvkBasePoint3d& b = points[i];
        length += std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    }
    return length;
}

// Symbols' insertion points sorted by x, for the nearest one to a point:
// the scan goes outwards from the point's x until no closer one can follow.
class NearestSymbol {
public:
    explicit NearestSymbol(const std::vector<CollectedSymbol>& symbols) : m_symbols(symbols)
    {
        for (std::size_t i = 0; i < symbols.size(); ++i)
            if (finite(symbols[i].insertion)) m_byX.push_back(static_cast<int>(i));
        std::sort(m_byX.begin(), m_byX.end(),
                  [&](int a, int b) { return symbols[a].insertion.x < symbols[b].insertion.x; });
    }

    // The index of the nearest symbol, -1 when there is none.
    int find(const tvkBasePoint3d& p) const
    {
        auto mid = std::lower_bound(m_byX.begin(), m_byX.end(), p.x,
                                    [&](int i, double x) { return m_symbols[i].insertion.x < x; });
        int best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        auto consider = [&](int i) {
            const double d = distance(m_symbols[i].insertion, p);
            if (d < bestDistance || (d == bestDistance && i < best)) bestDistance = d, best = i;
        };
        for (auto it = mid; it != m_byX.end() && m_symbols[*it].insertion.x - p.x <= bestDistance; ++it) consider(*it);
        for (auto it = mid; it != m_byX.begin() && p.x - m_symbols[*(it - 1)].insertion.x <= bestDistance; --it)
            consider(*(it - 1));
        return best;
    }

private:
    const std::vector<CollectedSymbol>& m_symbols;
    std::vector<int> m_byX;
};

tMessage message(int kind, const CString& text, const CString& handle = CString())
{
    tMessage m;
    m.Kind = kind;
    m.Text = text;
    m.Handle = handle;
    return m;
}

// Adds a pipe's length to the net's; a length that overflows is refused
// with its message, and so is a sum that would (false: the sum is given up).
bool addLength(double& sum, double length, const CollectedPipe& pipe, std::vector<tMessage>& out)
{
    if (!std::isfinite(length)) {
        out.push_back(message(JozRnModule::kError,
                              "Die Länge der Leitung ist zu groß; sie wird nicht mitgezählt.", pipe.handle));
        return true;
    }
    if (!std::isfinite(sum + length)) {
        out.push_back(message(JozRnModule::kError, "Die Gesamtlänge der Leitungen ist zu groß, um sie anzugeben."));
        sum = std::numeric_limits<double>::infinity();
        return false;
    }
    sum += length;
    return true;
}

// What was read; a length that cannot be given is left out.
tMessage summary(const CollectedNet& net, double metres)
{
    const int pipes = static_cast<int>(net.pipes.size());
    const int symbols = static_cast<int>(net.symbols.size());
    if (!std::isfinite(metres))
        return message(JozRnModule::kInformation, CString::Formatted("%d Leitungen, %d Symbole.", pipes, symbols));
    return message(JozRnModule::kInformation,
                   CString::Formatted("%d Leitungen, %d Symbole, Gesamtlänge %.2f m.", pipes, symbols, metres));
}

} // namespace

std::vector<tMessage> NetAnalysis::Analyse(const CollectedNet& net, double unit, std::vector<Finding>* where)
{
    const double tolerance = unit;
    // Owners: pipe i is i, the ports of symbol j are -1 - j.
    SegmentIndex index;
    std::vector<std::vector<tvkBasePoint3d>> usable(net.pipes.size());
    for (std::size_t i = 0; i < net.pipes.size(); ++i) {
        usable[i] = usableVertices(net.pipes[i]);
        for (std::size_t v = 1; v < usable[i].size(); ++v)
            if (!(usable[i][v - 1] == usable[i][v])) index.add(usable[i][v - 1], usable[i][v], static_cast<int>(i));
    }
    for (std::size_t j = 0; j < net.symbols.size(); ++j)
        for (const tvkBasePoint3d& port : net.symbols[j].ports)
            if (finite(port)) index.add(port, port, -1 - static_cast<int>(j));
    index.build(tolerance);

    const NearestSymbol nearest(net.symbols);
    struct Found {
        int order;
        tMessage message;
        Finding finding;
    };
    std::vector<Found> findings; // in drawing order
    for (std::size_t i = 0; i < net.pipes.size(); ++i) {
        const std::vector<tvkBasePoint3d>& points = usable[i];
        if (points.empty()) continue;
        if (endsMeet(points, tolerance)) continue;
        const int self = static_cast<int>(i);
        for (const tvkBasePoint3d& end : {points.front(), points.back()}) {
            if (index.anyNear(end, [self](int owner) { return owner != self; })) continue;
            tMessage m = message(JozRnModule::kError, CString::Formatted("Offenes Rohrende bei (%.0f, %.0f).", end.x, end.y));
            m.Handles.Add(net.pipes[i].handle);
            if (const int s = nearest.find(end); s >= 0) m.Handles.Add(net.symbols[s].handle);
            findings.push_back({net.pipes[i].order, std::move(m), {Finding::OpenEnd, true, end}});
        }
    }
    for (const CollectedSymbol& symbol : net.symbols) {
        if (symbol.ports.empty()) continue;
        const bool touched = std::any_of(symbol.ports.begin(), symbol.ports.end(), [&](const tvkBasePoint3d& port) {
            return finite(port) && index.anyNear(port, [](int owner) { return owner >= 0; });
        });
        if (!touched)
            findings.push_back({symbol.order,
                                message(JozRnModule::kError,
                                        CString::Formatted("Symbol '%s' ist nicht angeschlossen.", SymbolCaption(symbol.name)),
                                        symbol.handle),
                                {Finding::UnconnectedSymbol, finite(symbol.insertion), symbol.insertion}});
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Found& a, const Found& b) { return a.order < b.order; });

    std::vector<tMessage> out;
    out.reserve(findings.size() + 3);
    std::vector<Finding> kinds;
    for (Found& f : findings) {
        out.push_back(std::move(f.message));
        kinds.push_back(f.finding);
    }

    tMessage withoutRecord = message(JozRnModule::kInformation, CString());
    int pipesWithoutRecord = 0;
    double length = 0.0;
    for (std::size_t i = 0; i < net.pipes.size(); ++i) {
        const CollectedPipe& pipe = net.pipes[i];
        if (!addLength(length, pipeLength(usable[i]), pipe, out)) break;
    }
    kinds.resize(out.size()); // a refused length is about no place
    for (const CollectedPipe& pipe : net.pipes) {
        if (pipe.hasRecord) continue;
        if (++pipesWithoutRecord <= 10) withoutRecord.Handles.Add(pipe.handle);
    }
    if (pipesWithoutRecord > 0) {
        withoutRecord.Text = CString::Formatted("%d Leitungen ohne Leitungsdaten.", pipesWithoutRecord);
        out.push_back(std::move(withoutRecord));
        kinds.push_back({Finding::PipesWithoutRecord, false, {}});
    }
    if (net.pipes.empty())
        out.push_back(message(JozRnModule::kError, "Keine Leitungen des Netzes in der Zeichnung gefunden."));
    out.push_back(summary(net, length * 0.001 / unit));
    kinds.resize(out.size()); // the missing net and the summary are about no place
    if (where) *where = std::move(kinds);
    return out;
}
