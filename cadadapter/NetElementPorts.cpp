/*
 * Reads the ports of 3D net objects and turns them into connection records, vertex points and
 * cross-section texts. The public functions open the object by id for reading and branch on the
 * exact DXF name of its class, so a class without a branch yields nothing. For records, ports that
 * pass the class's filter go through RecordOf, which gets the position from ConnectionPosition.
 * That walk opens neighbours while the first object is still open, which works because an object
 * can be open for read several times at once.
 */
#include "cadadapter/NetElementPorts.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/model3d/NetObjectClasses.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <algorithm>
#include <vector>

namespace NetElements {

namespace {

using Adapter::Opened;

CString ClassName(const tvkDbConnectedObject& o) { return CString(o.isA()->dxfName()); }

tvkBasePoint3d ToPoint(const AcGePoint3d& p) { return tvkBasePoint3d(p.x, p.y, p.z); }
tvkBasePoint3d ToPoint(const AcGeVector3d& v) { return tvkBasePoint3d(v.x, v.y, v.z); }

AcGePoint3d Midpoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// These nine types are just those to which RecordOf gives fixed dimensions, so a duct port passing
// this test carries its size.
bool IsDuctType(int t) { return (t >= 13 && t <= 15) || (t >= 28 && t <= 33); }

// The connection position of a port: across fittings without length to the
// far side (the midpoint), else by the connection-gap tolerance.
AcGePoint3d ConnectionPosition(const TvkAnschluss& start)
{
    AcGePoint3d result = start.getPosition();
    TvkAnschluss current = start;
    std::vector<AcDbObjectId> visited;
    bool failed = false;
    for (;;) {
        const AcDbObjectId next = current.getConBauteilId();
        // Fittings connected in a ring would otherwise be walked forever; meeting a known id ends
        // the walk without counting as a failure.
        if (std::find(visited.begin(), visited.end(), next) != visited.end()) break;
        visited.push_back(next);
        Opened<tvkDbConnectedObject> object(next, AcDb::kForRead);
        if (!object) {
            failed = true;
            break;
        }
        const CString name = ClassName(*object.get());
        if (name != CString("TVKDBUEBERGANG") && name != CString("TVKDBFlansch")) break;
        // A fitting entered at port 0 is left by port 1, one entered at any other port by port 0.
        const TvkAnschluss* far = object->getAnschluss(current.getConAnsNr() == 0 ? 1 : 0);
        if (!far) {
            failed = true;
            break;
        }
        // Copied, because the fitting closes at the end of this pass while the walk goes on from
        // its far port.
        current = *far;
        result = far->getPosition();
    }
    // A start at x = 0 and a last far port at x = 10 give x = 5. A walk that failed partway goes
    // on below from the last far port reached.
    if (!failed && !result.isEqualTo(start.getPosition(), AcGeTol())) return Midpoint(start.getPosition(), result);
    if (current.getConnectionDistanceTolerance() == 0.0) return result;
    Opened<tvkDbConnectedObject> partner(current.getConBauteilId(), AcDb::kForRead);
    if (!partner || current.getConAnsNr() < 0) return result;
    const TvkAnschluss* other = partner->getAnschluss(current.getConAnsNr());
    if (!other) return result;
    // A partner with tolerance 0 sets the position alone; when both sides have a tolerance, ports
    // at x = 0 and x = 4 meet at x = 2.
    return other->getConnectionDistanceTolerance() == 0.0 ? other->getPosition()
                                                          : Midpoint(current.getPosition(), other->getPosition());
}

// The record is a raw allocation that nothing here deletes, so it belongs to whoever holds the
// array it is added to. A connection type or air use not listed below leaves its fields as the new
// record has them.
tvkNetAnschluss* RecordOf(const TvkAnschluss& port)
{
    auto* r = new tvkNetAnschluss;
    r->position = ToPoint(ConnectionPosition(port));
    r->xVector = ToPoint(port.getXVec());
    r->yVector = ToPoint(port.getYVec());
    r->normal = ToPoint(port.getNormal());
    const int t = port.getVerbindungsTyp();
    if (t == 1 || t == 5) {
        r->shape = 0;
        r->dimensionsKnown = true;
        r->firstDim = port.getDurchmesser();
    } else if (t == 14 || t == 30 || t == 33) {
        r->shape = 0;
        r->dimensionsKnown = true;
        r->firstDim = port.getDurchmesser();
        r->firstDimFixed = true;
        r->firstDimLimit = 0.0;
    } else if (t == 15 || t == 29 || t == 32 || t == 13 || t == 28 || t == 31) {
        // Shape 1 goes with the types CrossSection names Oval for a straight duct, 2 with those it
        // names Rechteckig.
        r->shape = (t == 15 || t == 29 || t == 32) ? 1 : 2;
        r->dimensionsKnown = true;
        r->firstDim = port.getBreite();
        r->firstDimFixed = true;
        r->firstDimLimit = 0.0;
        r->secondDim = port.getHoehe();
        r->secondDimFixed = true;
        r->secondDimLimit = 0.0;
    }
    const CString use = port.getBerechnungsTyp();
    if (use == CString("ZUL") || use == CString("AUL")) r->airUse = 1;
    else if (use == CString("ABL")) r->airUse = 2;
    else if (use == CString("FOL")) r->airUse = 0;
    return r;
}

// The answer is the position in the list, ignoring case: "rl" gives 1, a text not listed -1.
// Reordering the list would change the numbers stored in the records.
int MediumOf(const CString& type)
{
    const char* media[] = {"VL", "RL", "KW", "WW"};
    for (int i = 0; i < 4; ++i)
        if (type.CompareNoCase(CString(media[i])) == 0) return i;
    return -1;
}

// Records follow the given port numbers, so {0, 2, 1} puts port 2 second; numbers without a port
// are skipped.
void AddPorts(const tvkDbConnectedObject& o, std::initializer_list<int> order, CArray<tvkNetAnschluss*>& records)
{
    for (int i : order)
        if (const TvkAnschluss* p = o.getAnschluss(i)) records.Add(RecordOf(*p));
}

// Only the presence of the variable at the object counts; the text read is dropped. Without a
// variable store the answer is false.
bool HasWostData(AcDbObjectId id)
{
    CString value;
    TORVEKVARS* store = AdapterModule::VarStore();
    return store && store->get(CString("WOST_DATEN"), value, kVarSaveObject, id) != 0;
}

} // namespace

// Appends without clearing the array. True says only that the object opened, so true with nothing
// added is a normal answer.
bool ConnectionRecords(AcDbObjectId id, CArray<tvkNetAnschluss*>& records)
{
    const bool wost = HasWostData(id); // read before the object is opened
    Opened<tvkDbConnectedObject> object(id, AcDb::kForRead);
    if (!object) return false;
    const tvkDbConnectedObject& o = *object.get();
    const CString name = ClassName(o);
    if (name == CString("tvkDbRohr") || name == CString("tvkDbFlexRohr")) {
        for (int i = 0; i < o.getAnschlussCount(1); ++i) AddPorts(o, {i}, records);
    } else if (name == CString("tvkDbBogen") || name == CString("TVKDBENDBAUTEIL")) {
        for (int i = 0; i < o.getAnschlussCount(0); ++i) AddPorts(o, {i}, records);
    } else if (name == CString("tvkDbTStueck")) {
        if (o.isFitting() && o.getAnschlussCount(0) == 3) AddPorts(o, {0, 1, 2}, records);
    } else if (name == CString("TVKDBPIPEAREA")) {
        for (int i = 0; i < o.getAnschlussCount(0); ++i) {
            const TvkAnschluss* p = o.getAnschluss(i);
            if (p->getConAnsNr() != -3 && p->getSwpNr() >= 0 && p->getDn() > 0) records.Add(RecordOf(*p));
        }
    } else if (name == CString("TVKDBNETCOMPONENT")) {
        // Both conditions are needed: a component with three ports gives all its usable ports even
        // with the variable, one with four gives only the included ones. Text and medium are set
        // in the selective case alone.
        const bool selective = o.getAnschlussCount(0) >= 4 && wost;
        for (int i = 0; i < o.getAnschlussCount(0); ++i) {
            const TvkAnschluss* p = o.getAnschluss(i);
            if (p->getConAnsNr() == -3 || p->getVerwendung() == CString("SWP") || p->getDn() <= 0 ||
                p->getVerbindungsTyp() == 6)
                continue;
            if (selective && !p->isIncluded()) continue;
            tvkNetAnschluss* r = RecordOf(*p);
            if (selective) {
                if (!p->getVerwendung().IsEmpty()) r->text = p->getVerwendung();
                r->medium = MediumOf(p->getBerechnungsTyp());
            }
            records.Add(r);
        }
    } else if (name == CString("TVKDBDUCT") || name == CString("TVKDBVARIANT")) {
        const int count = o.getAnschlussCount(0);
        if (o.isFitting() && count == 3) {
            // Port 2 comes before port 1, so a consumer that counts records must not take the
            // record's place for the port number.
            AddPorts(o, {0, 2, 1}, records);
        } else if (o.isFitting() && count == 4) {
            AddPorts(o, {0, 2, 1, 3}, records);
        } else {
            // Straight ducts come here, but also fittings with other port counts, such as two.
            for (int i = 0; i < o.getAnschlussCount(1); ++i) {
                const TvkAnschluss* p = o.getAnschluss(i);
                if (p->getConAnsNr() != -3 && p->getSwpNr() >= 0 && IsDuctType(p->getVerbindungsTyp()))
                    records.Add(RecordOf(*p));
            }
        }
    }
    return true; // transitions, flanges and other classes give no records
}

// Gives the raw port positions, without the shift towards the neighbour that ConnectionRecords
// applies.
void PipeVertices(AcDbObjectId id, CArray<tvkBasePoint3d>& points)
{
    Opened<tvkDbConnectedObject> object(id, AcDb::kForRead);
    if (!object) return;
    const CString name = ClassName(*object.get());
    const bool straight = name == CString("tvkDbRohr") || name == CString("tvkDbFlexRohr") ||
                          (name == CString("TVKDBDUCT") && !object->isFitting());
    if (!straight) return;
    for (int i = 0; i < 2; ++i)
        if (const TvkAnschluss* p = object->getAnschluss(i)) points.Add(ToPoint(p->getPosition()));
}

// The map is emptied only once the object has opened, so after a failed open the old texts are
// still in it. Key 0 holds the shape and key 1 the size or first dimension; a straight duct that
// is not round has its height under key 2.
bool CrossSection(AcDbObjectId id, CMap<int, int, CString, const CString&>& texts)
{
    Opened<tvkDbConnectedObject> object(id, AcDb::kForRead);
    if (!object) return false;
    texts.RemoveAll();
    const tvkDbConnectedObject& o = *object.get();
    const CString name = ClassName(o);
    const bool fitting = o.isFitting();
    if ((name == CString("tvkDbRohr") || name == CString("tvkDbFlexRohr")) && !fitting) {
        if (const TvkAnschluss* p = o.getAnschluss(0)) texts.SetAt(1, CString::Formatted("%.2f", double(p->getDn())));
    } else if ((name == CString("TVKDBDUCT") && fitting) || name == CString("tvkDbBogen") ||
               name == CString("tvkDbTStueck") || name == CString("TVKDBUEBERGANG")) {
        CString shapes, dims, first;
        bool mixed = false;
        int previous = -1;
        for (int i = 0; i < o.getAnschlussCount(0); ++i) {
            const TvkAnschluss* p = o.getAnschluss(i);
            if (!p) continue;
            const int t = p->getVerbindungsTyp();
            if (!shapes.IsEmpty()) {
                shapes += "-";
                // Types are compared, not shape names, so 13 beside 28 counts as mixed though both
                // read Rechteckig.
                mixed = mixed || t != previous;
                // Stores the sizes joined before this port. Round ports of 100, 80 and 50 put
                // "100" under key 1 and "100-80" under key 2; after the loop key 1 is overwritten
                // with "100-80-50".
                texts.SetAt(i, dims);
            }
            if (!dims.IsEmpty()) dims += "-";
            const bool rectangular = t == 13 || t == 16 || t == 28 || t == 31;
            const bool oval = t == 15 || t == 18 || t == 29 || t == 32;
            shapes += rectangular ? "Rechteckig" : oval ? "Oval" : "Rund";
            if (rectangular || oval) dims += CString::Formatted("%.0f/%.0f", p->getBreite(), p->getHoehe());
            else dims += CString::Formatted("%.0f", double(p->getDn()));
            if (first.IsEmpty()) first = shapes;
            previous = t;
        }
        if (!shapes.IsEmpty()) {
            texts.SetAt(0, mixed ? shapes : first);
            texts.SetAt(1, dims);
        }
    } else if (name == CString("TVKDBDUCT")) {
        // The first port of a listed type decides for the whole duct; later ports are not read.
        for (int i = 0; i < o.getAnschlussCount(1); ++i) {
            const TvkAnschluss* p = o.getAnschluss(i);
            const int t = p->getVerbindungsTyp();
            if (t == 1 || t == 5 || t == 14 || t == 30 || t == 33) {
                texts.SetAt(0, "Rund");
                texts.SetAt(1, CString::Formatted("%.0f", p->getDurchmesser()));
                break;
            }
            if (t == 15 || t == 29 || t == 32 || t == 13 || t == 28 || t == 31) {
                texts.SetAt(0, (t == 15 || t == 29 || t == 32) ? "Oval" : "Rechteckig");
                texts.SetAt(1, CString::Formatted("%.0f", p->getBreite()));
                texts.SetAt(2, CString::Formatted("%.0f", p->getHoehe()));
                break;
            }
        }
    } else if (name == CString("TVKDBNETCOMPONENT") && !fitting) {
        // The last port present gives the size, not port 0.
        const TvkAnschluss* last = nullptr;
        for (int i = 0; i < o.getAnschlussCount(1); ++i)
            if (const TvkAnschluss* p = o.getAnschluss(i)) last = p;
        if (last) texts.SetAt(1, CString::Formatted("%.0f", last->getDurchmesser()));
    }
    return texts.GetCount() > 0;
}

} // namespace NetElements
