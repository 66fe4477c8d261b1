#pragma once
// The kinds of draw data a drawn symbol carries while its scheme is drawn:
// what its drawing produced and what later passes need of it. A symbol holds
// one object of one kind; the getters on SG::tSymbol cast it at run time, so
// each class needs its virtual destructor and nothing else virtual.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/cadkit/tLineSeg.h"
#include "scheme/model/SgRunTime.h"
#include "scheme/model/SgSymbol.h"
#include "scheme/model/SgSymbolChain.h"
#include "scheme/model/SgSymbolDrawData.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

class CSgDrawing;
class CSgDrawingSanitary;

namespace SG {
class AttrConnList;
struct tAttrConn;
struct tStrangData;
} // namespace SG

namespace SgDraw {

// The index of a medium's record in the per-run arrays (the universal bit
// 0x400 is ignored): 1 and 8 give 0, 2 and 16 give 1, 32 gives 2, others 0.
int RunIndexOf(int medium);

// The meter boards' shared look-ups: the risers supplied together with the
// board's riser, and the storey risers of that range that get a socket.
SG::tRange BoardStrangRange(CSgDrawing& drawing, const SG::tSymbol& board, int medium);
std::vector<SG::tStrangPos> BoardSocketPositions(CSgDrawing& drawing, const SG::tRange& strangs, int medium,
                                                 int ownType);
// The storey riser's two side lines, each moved with its nearer end to the
// point's x and written back; the highest level of those ends, or -DBL_MAX
// without side lines.
double MoveBoardSideLines(CSgDrawing& drawing, const SG::tStrangPos& pos, const AcGePoint3d& to);

// A valve or other armature on a pipe: its state per pipe run.
class tArmature : public SG::tSymbolDrawData {
public:
    struct tMedium {
        AcDbObjectId Block;                            // drawn for this medium
        std::shared_ptr<SG::AttrConnList> Connections; // its connection points
        std::unique_ptr<SG::tSymbolChain> SubChain;    // behind the armature
        SG::tAttrConn* Chosen = nullptr;               // fixed target of the chain line
        // Where the block was inserted, for the pipes of the chain; unset
        // for armatures the chain measures at the symbol.
        std::optional<AcGePoint3d> Position;

        // The chain becomes the record's sub-chain, marked as one, at that
        // height above the armature.
        void SetSubChain(SG::tSymbolChain* chain, int height);
        // Block, connections and chosen connection cleared; the sub-chain stays.
        void Reset();
    };

    ~tArmature() override = default;
    // The record of the medium's run; null outside the array unless
    // `create`, which grows the array and makes a missing record.
    tMedium* GetMedium(int medium, BOOL create);

    std::vector<std::unique_ptr<tMedium>> Media;
};

// The connection lines and points of a heat source or consumer, one slot
// per medium.
class tHeaterConn : public SG::tSymbolDrawData {
public:
    ~tHeaterConn() override = default;
    // 8 -> 0, 16 -> 1, 32 -> 2, 1 -> 3, 2 -> 4, 8192 -> 5, any other -> -1.
    static int GetSlot(int medium);
    // The line of the medium's slot; null without a slot.
    AcDbObjectId GetLine(int medium) const;

    AcDbObjectId Lines[6];
    AcGePoint3d Points[6];
};

// A T-piece: its two branch chains per pipe run.
class tTPeace : public SG::tSymbolDrawData {
public:
    struct tMedium {
        // Slot 0: the branch of connection mode 3; slot 1: of mode 5.
        std::unique_ptr<SG::tSymbolChain> Branches[2];
    };

    ~tTPeace() override = default;
    // The record of the medium's run, made when missing.
    tMedium* GetMedium(int medium);

    std::vector<std::unique_ptr<tMedium>> Media;
};

} // namespace SgDraw

// The composite symbols. Their sockets are plain records of the composite
// that draws them; they gain their fields with that drawing.
// One socket of the heating main manifold: a riser group, the heat source
// or the hot-water tank, each with a supply and a return branch running from
// the header down to the level of the socket's chain.
struct CSgManifoldSocketHeating {
    // One branch of the socket: the hydraulic parts on it and its lines.
    struct tBranch {
        std::vector<std::unique_ptr<SG::tSymbol>> Parts; // one per inserted hydraulic block
        SG::tSymbolChain Chain;                          // its medium is 1 or 2
        AcDbObjectId ValveBlock;                         // mixing or control valve of a supply branch
        SG::tAttrConn* Current = nullptr;                // outlet of the last part
        tLineSeg BranchLine;                             // header point down to the chain level
        tLineSeg HeaderLine;                             // to the neighbouring socket or the source
    };

    int Index = -1;
    SG::tRange StrangGroup;               // (-1, -1) for source and tank sockets
    const SG::tSymbol* Symbol = nullptr;  // heat source or hot-water tank
    SG::tSection* Section = nullptr;      // where the socket's pipes count
    CSgDrawing* Drawing = nullptr;
    tBranch Branches[2];                  // 0 supply, 1 return
    int LastRun = -1;

    // With a symbol always; a riser group while a supply chain holds one of
    // its risers open.
    BOOL IsActive() const;

    // The settings of the socket's hydraulic group.
    struct tHydraulics {
        int ControlValveType = 1; // 0 none, 1 mixing valve, 2 regulating valve
        int PumpMedium = 1;       // 0 none, 1 supply, 2 return
        int Filter = 0;
        double VLTemp = 0.0;
        double RLTemp = 0.0;
    };
    // From the group's first riser, else the tank's record, else the defaults.
    tHydraulics GetHydraulics() const;
    // A hydraulic block on the branch of the last run, joined to the part
    // before it (or the branch start); the block, null when not inserted.
    AcDbObjectId& AddPart(AcDbObjectId& out, const AcGePoint3d& at, double rotation, const wchar_t* blockName,
                          double scaleFactor);
    // The hydraulic group of branch `run` and the rest of the branch line;
    // nothing for a branch line without length.
    void DrawHydraulics(SG::tSymbol& manifold, int run);
    // The mixing valve's component block: flow and return temperature in
    // kelvin, 0.3, 0.0, -1 and four zero bytes.
    static void MixingValveRecord(double flow, double back, unsigned char (&out)[40]);
};
// One socket of the drinking-water main manifold: a manifold section (the
// risers sharing an outlet) or the water heater, with its drop from the
// header down to the level of the socket's chain.
struct CSgManifoldSocketSanitary {
    int Index = -1;
    CArrayEx<const SG::tStrangData*> Strangs;          // empty for the water-heater socket
    const SG::tSymbol* Symbol = nullptr;               // the water heater; null for sections
    CSgDrawing* Drawing = nullptr;
    std::vector<std::unique_ptr<SG::tSymbol>> Parts;   // one per block inserted on the drop
    SG::tSymbolChain Chain;                            // its medium is the manifold's
    SG::tAttrConn* Current = nullptr;                  // outlet of the last part
    tLineSeg DropLine;                                 // header point down to the chain level

    // With a symbol always; a section while a chain of its medium holds its
    // first riser (or that riser's pipe-run manifold in storey 0) open.
    BOOL IsActive() const;
    // The valve with drain 200 units below the header point and the rest of
    // the drop; nothing for a drop without length.
    void DrawDrop(SG::tSymbol& manifold);
    // A block on the drop, joined to the part before it (or the drop start);
    // the block, null when not inserted.
    AcDbObjectId& AddPart(AcDbObjectId& out, const AcGePoint3d& at, double rotation, const wchar_t* blockName,
                          double scaleFactor);
};

// What every socket of a meter board keeps: the storey riser it feeds, the
// drawing, and its place in the board's socket array (set while searching).
struct CSgBoardSocket {
    SG::tStrangPos Position;          // (-1, -1) until given
    CSgDrawing* Drawing = nullptr;
    int Index = -1;
};

// One meter of a gas-meter board: its valve part, which the main shut-off
// joins, and the vertical pipe up to its horizontal line.
struct CSgMultiGasMeterSocket : CSgBoardSocket {
    AcDbObjectId ValveBlock;
    tLineSeg RiserSegment;
};
// One water meter of a water-meter board: the meter on the socket's
// vertical pipe from the distribution line up to its horizontal line.
struct CSgMultiWaterCounterSocket : CSgBoardSocket {
    SgDraw::tArmature Meter;            // cold-water record: block, connections, outlet chosen
    SG::tAttrConn* Current = nullptr;   // the meter outlet once the meter is in
    tLineSeg RiserSegment;

    // The meter on the vertical pipe and the pipe itself; nothing when the
    // segment has no length.
    void DrawRiserSegment(SG::tSymbol& board);
    // Inserts the meter block, joins its inlet to the segment start and
    // makes its outlet the current connection, whose line runs to the
    // segment end; `out` is the block (null when it could not be inserted).
    AcDbObjectId& AddMeter(AcDbObjectId& out, const AcGePoint3d& at, double rotation, const wchar_t* blockName,
                           double scaleFactor);
};

// A single gas meter drawn as a row of parts (shut-off valve, optional
// pressure regulator, meter, optional outlet valve), each moved onto the
// previous part's connection. Its gas record holds the meter block and the
// row's two outer connections, which the chain drawing connects.
class CSgGasMeter : public SgDraw::tArmature {
public:
    ~CSgGasMeter() override = default;
    int Medium = 8192;
    CSgDrawing* Drawing = nullptr;

    BOOL Init(CSgDrawing* drawing, SG::tSymbol& meter);
    BOOL IsValid() const { return Drawing != nullptr; }
    // FALSE when not valid, without a gas-meter record, or when a part has
    // no connection to join; parts inserted before stay in the entity list.
    BOOL Draw(SG::tSymbol& meter, const SG::tSymbol* outsideBuilding);
};

// Translates the block reference; FALSE when it does not open or move.
BOOL MoveBlockReference(const AcDbObjectId& reference, const AcGeVector3d& by);

class CSgPipeRunManifold : public SgDraw::tArmature {
public:
    ~CSgPipeRunManifold() override = default;
    CSgDrawingSanitary* Drawing = nullptr;

    // Takes the drawing; TRUE.
    BOOL Init(CSgDrawingSanitary* drawing, SG::tSymbol& manifold);
    // The chain line at the manifold (`link` its entity, `edge` the line's
    // end there). A circulation line rises 200 units beside the joined
    // warm-water connection into its line, split there. Any other line
    // gets the connection-type block (once), turned half round, joined by a
    // stub and a vertical piece, and the consumers of the sub-chain in
    // series. FALSE without a sub-chain or when the block is missing.
    BOOL ConnectChainLink(SG::tSymbolChain& chain, const SG::tSymbolEntity* link, tLineSeg& line, int edge);
};

class CSgHouseConnection : public SG::tSymbolDrawData {
public:
    ~CSgHouseConnection() override = default;
    int Medium = 8;
    CSgDrawing* Drawing = nullptr;
    int Direction = -1;
    std::unique_ptr<tLineSeg> GardenValveBranch;
    std::vector<std::unique_ptr<SgDraw::tArmature>> Parts; // one per inserted part
    SG::tAttrConn* Current = nullptr;

    // --- dr-connect: the row of fittings of the house connection ---
    // Takes the drawing and the direction (the symbol's side, or towards the
    // distributor's side of it); TRUE when valid.
    BOOL Init(CSgDrawing* drawing, SG::tSymbol& houseConnection, const SG::tSymbol* distributor);
    BOOL IsValid() const { return Drawing != nullptr && Direction != -1; }
    int Storey = 0;   // the symbol's storey, for the parts' layers
    BOOL Draw(SG::tSymbol& houseConnection, BOOL flag);
    AcDbObjectId& AddPart(AcDbObjectId& out, const AcGePoint3d& at, double rotation, const wchar_t* blockName,
                          double scaleFactor);
    static const wchar_t* PickSideName(int direction, const wchar_t* left, const wchar_t* right);
    // The partner edition's row from the symbol's record; the meter block
    // into `meter`. FALSE for a block name of neither family.
    BOOL DrawPartnerRow(SG::tSymbol& houseConnection, BOOL flag, AcDbObjectId& meter);
    // Finishes the garden-valve branch at a pipe-run end or a connection
    // type of the chain; FALSE when not valid, without branch, or for any
    // other entity.
    BOOL ConnectBranchEnd(SG::tSymbolChain& chain, SG::tSymbol& houseConnection, const SG::tSymbolEntity& entity);
    // The branch start, the connection the parts after the branch join.
    std::shared_ptr<SG::tAttrConn> BranchJoin;
};

class CSgManifoldBase : public SG::tSymbolDrawData {
public:
    ~CSgManifoldBase() override = default;
};

class CSgManifoldHeating : public CSgManifoldBase {
public:
    ~CSgManifoldHeating() override = default;
    CSgDrawing* Drawing = nullptr;
    CArrayEx<SG::tRange> StrangGroups;
    std::vector<std::unique_ptr<CSgManifoldSocketHeating>> Sockets;

    // Riser groups and sockets (groups, then source and tank at the ends),
    // built once; TRUE.
    BOOL Init(CSgDrawing* drawing, SG::tSymbol& manifold);
    BOOL IsValid() const { return !Sockets.empty(); }
    // The branch lines of every socket from the header; FALSE when not valid.
    BOOL Layout(SG::tSymbol& manifold, BOOL flag);
    CSgManifoldSocketHeating* AddSocket(BOOL atEnd);
    // The first socket whose group holds the riser (riser >= 0) or whose
    // symbol is the given one; null when none.
    CSgManifoldSocketHeating* FindSocket(int riser, const SG::tSymbol* symbol) const;
    BOOL HasSocketFor(int riser) const { return FindSocket(riser, nullptr) != nullptr; }
    // From `start` by `step` to the array's end, the first active socket;
    // null when none or when start already lies on that end.
    CSgManifoldSocketHeating* FindActiveSocket(int start, int step) const;
    // The next active socket inward of the first or the last socket; null
    // for any other.
    CSgManifoldSocketHeating* GetEndNeighbour(const CSgManifoldSocketHeating& socket) const;
    static CSgManifoldSocketHeating::tBranch& GetBranch(CSgManifoldSocketHeating& socket, int medium);
    // The height of the branch line end of the socket FindSocket finds;
    // FALSE when there is none.
    BOOL GetBranchLevel(int riser, const SG::tSymbol* symbol, int run, double& level) const;
    // The riser groups of the drawing's used risers: a riser stays in the
    // group of the one before while both have no separate mixing circuit and
    // the same design temperatures.
    static CArrayEx<SG::tRange> BuildStrangGroups(CSgDrawing& drawing);
    // The branch drops shrink in storeys lower than 2400 mm.
    static double HeightFactor(double storeyHeight, int groups, double unit);
    // The piping between the manifold and one entity of a chain of the
    // medium: `line` is the chain line being drawn, `edge` its end at the
    // manifold. A riser takes its group's branch (once) and the header to
    // the active socket before it; a heat source, gas heater or hot-water
    // tank its own branch and connection. FALSE without socket or
    // connection, and for any other entity.
    BOOL ConnectChainEntity(int medium, SG::tSymbol& manifold, const SG::tSymbolEntity& entity, tLineSeg& line,
                            int edge);

private:
    BOOL ConnectSymbol(int medium, SG::tSymbol& manifold, SG::tSymbol& symbol, tLineSeg& line, int edge);
    BOOL ConnectStrang(int medium, SG::tSymbol& manifold, int riser, tLineSeg& line, int edge);
    // The header piece from the active socket before this one to it; null
    // without one.
    AcDbObjectId DrawHeader(int medium, CSgManifoldSocketHeating& socket, tLineSeg& header);
};

class CSgManifoldSanitary : public CSgManifoldBase {
public:
    ~CSgManifoldSanitary() override = default;
    int Medium = 8;
    CSgDrawing* Drawing = nullptr;
    std::vector<std::unique_ptr<CSgManifoldSocketSanitary>> Sockets;
    CArrayEx<CArrayEx<const SG::tStrangData*>> SectionStrangs; // risers per manifold section

    // Sections, the water heater's socket (in front of or behind the
    // sections, as it sorts) and one socket per section, built once.
    BOOL Init(CSgDrawing* drawing, SG::tSymbol& manifold);
    BOOL IsValid() const { return !Sockets.empty(); }
    // The risers supplied together with the manifold's riser, grouped by
    // their outlet number (a riser without one takes its place in the range);
    // empty sections are dropped. With `refresh` the drawing's symbol and
    // riser lists are collected anew first.
    void BuildSections(CSgDrawing* drawing, const SG::tSymbol& manifold, BOOL refresh);
    BOOL ServesStrang(int strang) const;
    CSgManifoldSocketSanitary* AddSocket(BOOL atEnd);
    // The first socket holding the riser data or, with a symbol, whose
    // symbol is that one or a water heater; null when none.
    CSgManifoldSocketSanitary* FindSocket(const SG::tStrangData* strang, const SG::tSymbol* symbol) const;
    // The socket holding the riser's data; null for a riser the drawing's
    // filer does not know, or without such a socket.
    CSgManifoldSocketSanitary* FindSocketOfRiser(int riser) const;
    CSgManifoldSocketSanitary* FindActiveSocket(int start, int step) const;
    // The socket points 500 units apart from the insertion point along +x,
    // each drop still without length; FALSE when not valid.
    BOOL Layout(SG::tSymbol& manifold, BOOL flag);
    // The level of a chain reaching the socket of the link's riser (a
    // pipe-run manifold first, or a riser entry then a riser): 85 units
    // per socket index (plus two) below y, when the chain has none yet.
    // FALSE without such a riser or socket.
    BOOL SetChainLevel(SG::tSymbolChain& chain, const SG::tSymbolEntity* link, double y);
    // The piping between the manifold and one entity of the chain: `line`
    // is the chain line being drawn, `edge` its end at the manifold. A house
    // connection joins the first active socket of its end of the header; a
    // water heater or other symbol, a pipe-run manifold or a riser its
    // socket's drop (once) and the header piece before it. FALSE without a
    // socket or connection, and for symbols of other nets.
    BOOL ConnectChainEntity(SG::tSymbolChain& chain, SG::tSymbol& manifold, const SG::tSymbolEntity& entity,
                            tLineSeg& line, int edge);

private:
    BOOL ConnectHouseConnection(SG::tSymbol& manifold, SG::tSymbol& connection, tLineSeg& line);
    // The drop of a riser's or pipe-run manifold's socket, once; its header
    // piece starts at the manifold's point when no socket before is active.
    BOOL ConnectDrop(SG::tSymbolChain& chain, SG::tSymbol& manifold, CSgManifoldSocketSanitary& socket, tLineSeg& line,
                     int edge);
    // The header piece from the active socket before this one (or, with
    // `fromManifold`, the manifold's point) to it; nothing without length.
    void DrawHeader(SG::tSymbol& manifold, const CSgManifoldSocketSanitary& socket, bool fromManifold);
};

// The socket bookkeeping the meter boards share (gas and water): one socket
// per storey riser the board feeds, within the risers supplied together with
// the board's riser.
template <class TSocket>
class CSgMeterBoard : public CSgManifoldBase {
public:
    explicit CSgMeterBoard(int medium) : Medium(medium) {}
    ~CSgMeterBoard() override = default;
    int Medium;
    CSgDrawing* Drawing = nullptr;
    std::vector<std::unique_ptr<TSocket>> Sockets;
    SG::tRange Strangs;

    BOOL IsValid() const { return Drawing != nullptr && !Sockets.empty(); }
    BOOL ServesStrang(int strang) const { return Strangs.IsValid() && Strangs.Contains(strang); }
    // A new socket of the drawing, appended or put in front.
    TSocket* AddSocket(BOOL atEnd)
    {
        auto socket = std::make_unique<TSocket>();
        socket->Drawing = Drawing;
        TSocket* raw = socket.get();
        Sockets.insert(atEnd ? Sockets.end() : Sockets.begin(), std::move(socket));
        return raw;
    }
    TSocket* AddSocketFor(const SG::tStrangPos& pos)
    {
        TSocket* socket = AddSocket(TRUE);
        socket->Position = pos;
        return socket;
    }
    // The first socket of the storey riser; each socket passed on the way
    // learns its index.
    TSocket* FindSocket(const SG::tStrangPos& pos)
    {
        for (size_t i = 0; i < Sockets.size(); ++i) {
            Sockets[i]->Index = static_cast<int>(i);
            if (Sockets[i]->Position == pos) return Sockets[i].get();
        }
        return nullptr;
    }
    // By riser ascending; on one riser the higher storey first. Negative,
    // zero or positive as a sorts before, with or after b.
    // The sockets of the same riser in front of the socket's index.
    int EarlierSocketsOfStrang(const TSocket& socket) const
    {
        int earlier = 0;
        for (int k = 0; k < socket.Index && k < static_cast<int>(Sockets.size()); ++k)
            if (Sockets[static_cast<size_t>(k)]->Position.Strang == socket.Position.Strang) ++earlier;
        return earlier;
    }
    static int CompareSockets(const CSgBoardSocket& a, const CSgBoardSocket& b)
    {
        if (a.Position.Strang != b.Position.Strang) return a.Position.Strang < b.Position.Strang ? -1 : 1;
        if (a.Position.Storey != b.Position.Storey) return a.Position.Storey > b.Position.Storey ? -1 : 1;
        return 0;
    }
    void SortSockets()
    {
        std::stable_sort(Sockets.begin(), Sockets.end(), [](const auto& a, const auto& b) {
            return CompareSockets(*a, *b) < 0;
        });
    }

protected:
    // The board's riser range and, with `buildSockets`, one socket per
    // storey riser of the range whose first side with symbols holds no
    // `ownType` symbol (the supply's own position when none does); TRUE
    // when valid, or at once without sockets asked.
    BOOL InitBoard(CSgDrawing* drawing, SG::tSymbol& board, BOOL buildSockets, int ownType)
    {
        if (IsValid()) return TRUE;
        Drawing = drawing;
        Strangs = SgDraw::BoardStrangRange(*drawing, board, Medium);
        if (!buildSockets) return TRUE;
        for (const SG::tStrangPos& pos : SgDraw::BoardSocketPositions(*drawing, Strangs, Medium, ownType))
            AddSocketFor(pos);
        return IsValid();
    }
};

class CSgMultiGasMeter : public CSgMeterBoard<CSgMultiGasMeterSocket> {
public:
    CSgMultiGasMeter() : CSgMeterBoard(8192) {}
    ~CSgMultiGasMeter() override = default;

    BOOL Init(CSgDrawing* drawing, SG::tSymbol& board, BOOL buildSockets)
    {
        return InitBoard(drawing, board, buildSockets, 52); // a main shut-off feeds its side itself
    }
    // The meters side by side from the board's insertion point, each
    // exploded into its parts with its riser segment; FALSE when not valid,
    // without its block or without a "G_VB" part. The flag is unread.
    BOOL Draw(SG::tSymbol& board, BOOL flag);
    // The pipes between the board and a main shut-off or a riser of the chain.
    BOOL ConnectChainEntity(SG::tSymbolChain& chain, SG::tSymbol& board, const SG::tSymbolEntity& entity);
};

class CSgMultiWaterCounter : public CSgMeterBoard<CSgMultiWaterCounterSocket> {
public:
    CSgMultiWaterCounter() : CSgMeterBoard(8) {}
    ~CSgMultiWaterCounter() override = default;

    BOOL Init(CSgDrawing* drawing, SG::tSymbol& board, BOOL buildSockets)
    {
        return InitBoard(drawing, board, buildSockets, 12); // a side with its own water meter feeds itself
    }
    // The distribution line from the board's insertion point, 200 units per
    // socket, and each socket's vertical pipe; FALSE when not valid. The
    // flag is unread.
    BOOL Layout(SG::tSymbol& board, BOOL flag);
    // The pipes between the board and a house connection or a riser of the
    // chain.
    BOOL ConnectChainEntity(SG::tSymbolChain& chain, SG::tSymbol& board, const SG::tSymbolEntity& entity);
};
