#include "cadadapter/NetElementClassifier.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/model3d/NetObjectClasses.h"

#include <cmath>
#include <map>

namespace NetElements {

namespace {

using Adapter::Opened;

CString ClassName(const tvkDbConnectedObject& object) { return CString(object.isA()->dxfName()); }

bool Heating(int net) { return net == 1 || net == 7; }
bool Sanitary(int net) { return net == 2 || net == 3; }

// The nearest candidate; a later one wins only when strictly nearer.
int Nearest(double angle, std::initializer_list<int> candidates)
{
    int best = *candidates.begin();
    for (int c : candidates)
        if (std::fabs(angle - c) < std::fabs(angle - best)) best = c;
    return best;
}

// Degrees from the reversed normal of port a to the normal of port b.
bool PortAngle(const tvkDbConnectedObject& object, int a, int b, double& degrees)
{
    const TvkAnschluss* first = object.getAnschluss(a);
    const TvkAnschluss* second = object.getAnschluss(b);
    if (!first || !second) return false;
    degrees = (-first->getNormal()).angleTo(second->getNormal()) * 180.0 / M_PI;
    return true;
}

bool IsStraightPipe(AcDbObjectId id)
{
    Opened<tvkDbConnectedObject> neighbour(id, AcDb::kForRead);
    return neighbour && ClassName(*neighbour.get()) == CString("tvkDbRohr");
}

CString NetVariable(int net)
{
    switch (net) {
    case 1:
    case 7: return "TEC_INSNAME_HZ";
    case 2: return "TEC_INSNAME_TW";
    case 3: return "TEC_INSNAME_AW";
    case 5: return "TEC_INSNAME_GAS";
    case 4: return "TEC_INSNAME_KN";
    default: return CString();
    }
}

CString ObjectVariable(const CString& name, AcDbObjectId id)
{
    CString value;
    TORVEKVARS* store = AdapterModule::VarStore();
    if (!store || name.IsEmpty() || store->get(name, value, kVarSaveObject, id) == 0) return CString();
    return value;
}

// The heating record of a surface-heating manifold or circuit.
resbuf* HeatingRecord(const tvkDbConnectedObject& o, bool manifold)
{
    const auto text = [&](int id) {
        CString v;
        o.getValue(id, &v);
        return v;
    };
    const auto real = [&](int id) {
        double v = 0.0;
        o.getValue(id, &v);
        return v;
    };
    const auto integer = [&](int id) {
        int v = 0;
        o.getValue(id, &v);
        return v;
    };
    const CString circle = AdapterModule::Translate("Kreisfläche");
    const CString own = Adapter::ToText(o.objectId());
    resbuf* head = acutBuildList(1001, u"TVK_HZ_BT", 1071, Adesk::Int32(1), 1071, Adesk::Int32(0), 1071,
                                 Adesk::Int32(o.colorIndex()), 0);
    resbuf* tail = head;
    while (tail->rbnext) tail = tail->rbnext;
    const auto add = [&](resbuf* more) {
        tail->rbnext = more;
        while (tail->rbnext) tail = tail->rbnext;
    };
    add(acutBuildList(1005, u"", 1005, u"", 1000, (manifold ? text(2) : circle).GetString(), 1040, real(200), 1040,
                      real(201), 0));
    if (manifold) add(acutBuildList(1040, 0.0, 0));
    else add(acutBuildList(1071, Adesk::Int32(5), 0));
    add(acutBuildList(1040, 0.0, 1040, real(202), 1040, 0.0, 1040, real(204), 1040, manifold ? 0.0 : real(100), 1040,
                      manifold ? 0.0 : real(101), 0));
    add(acutBuildList(1071, Adesk::Int32(manifold ? integer(401) : 2), 1071, Adesk::Int32(manifold ? integer(400) : 0),
                      1071, Adesk::Int32(manifold ? integer(400) + integer(401) : 2), 1005, own.GetString(), 0));
    add(acutBuildList(1000, (manifold ? text(1) : CString("-1")).GetString(), 1000,
                      (manifold ? text(2) : circle).GetString(), 1040, real(500), 1040, real(501), 1040, real(502), 0));
    return head;
}

// Writes the key, the heating record and the ports of a surface-heating
// component; nothing when the object does not open for write.
void CompleteSurfaceHeating(AcDbObjectId id, const CString& key)
{
    const bool manifold = key == CString("FLHKV");
    {
        Opened<tvkDbConnectedObject> object(id, AcDb::kForWrite);
        if (!object) return;
        resbuf* found = DbTblSearch(CString("APPID"), CString("TVK_HZ_BT"));
        if (found) acutRelRb(found);
        else DbRegApp(CString("TVK_HZ_BT"));
        resbuf* record = HeatingRecord(*object.get(), manifold);
        object->setXData(record);
        acutRelRb(record);
        const struct {
            const char* usage;
            const char* type;
        } ports[] = {{"Eingang", "VL"}, {"Ausgang", "RL"}, {"Ausgang", "RL"}, {"Eingang", "VL"}};
        const int named = manifold ? 2 : 4;
        for (int i = 0; i < named; ++i) {
            const TvkAnschluss* present = object->getAnschluss(i);
            if (!present) continue;
            TvkAnschluss port = *present;
            port.setVerwendung(ports[i].usage);
            port.setBerechnungsTyp(ports[i].type);
            port.setDn(15);
            object->setAnschluss(i, port);
        }
    }
    if (TORVEKVARS* store = AdapterModule::VarStore()) {
        store->make("TEC_INSNAME", key, kVarSaveObject, id);
        store->set("TEC_INSNAME", key, kVarSaveObject, id);
    }
}

CString ComponentKey(AcDbObjectId id, int net)
{
    CString key = ObjectVariable("TEC_INSNAME", id);
    if (!key.IsEmpty()) return key;
    key = ObjectVariable(NetVariable(net), id);
    if (!key.IsEmpty()) return key;
    CString className, description, dimension;
    bool hasPorts = false;
    {
        Opened<tvkDbConnectedObject> object(id, AcDb::kForRead);
        if (!object) return CString();
        int integer = 0;
        double real = 0.0;
        if (object->getValue(401, &integer)) key = "FLHKV";
        else if (object->getValue(205, &real)) key = "FLHKC";
        className = ClassName(*object.get());
        description = object->getBeschreibung();
        dimension = object->getDimensionText();
        hasPorts = object->getAnschlussCount(0) > 0;
    }
    if (!key.IsEmpty()) {
        CompleteSurfaceHeating(id, key);
        return key;
    }
    if (hasPorts) {
        const CString cleaned = CleanedName(description, dimension);
        if (!cleaned.IsEmpty()) return CString("MAP:") + cleaned;
    }
    if (className == CString("TVKDBPIPEAREA")) return "FLHKC";
    return CString();
}

bool IsNumberPart(char16_t c) { return c == u' ' || c == u',' || c == u'.' || (c >= u'0' && c <= u'9'); }

// Removes `marker` at its first place at or after `from` with the run of
// number characters that follows it.
void RemoveWithNumber(QString& text, const QString& marker, qsizetype minPosition)
{
    const qsizetype at = text.indexOf(marker);
    if (at < minPosition || at < 0) return;
    qsizetype end = at + marker.size();
    while (end < text.size() && IsNumberPart(text[end].unicode())) ++end;
    text.remove(at, end - at);
}

} // namespace

CString TypeName(const tvkDbConnectedObject& object)
{
    const CString name = ClassName(object);
    if (name == CString("tvkDbRohr")) return "LINE";
    if (name == CString("tvkDbFlexRohr")) return "POLYLINE";
    for (const char* insert : {"tvkDbBogen", "tvkDbTStueck", "TVKDBENDBAUTEIL", "TVKDBNETCOMPONENT", "TVKDBPIPEAREA",
                               "TVKDBVARIANT"})
        if (name == CString(insert)) return "INSERT";
    if (name == CString("TVKDBDUCT")) {
        if (object.isFitting()) return "INSERT";
        CString texts[7];
        tvkBauteilKlassifizierung::getTypeInfoFromEnt(&object, texts);
        return texts[2] == CString("Flexrohr") ? "POLYLINE" : "LINE";
    }
    return CString(); // flanges, transitions and unknown classes
}

CString InsertName(AcDbObjectId id, int net)
{
    CString className;
    {
        Opened<tvkDbConnectedObject> object(id, AcDb::kForRead);
        if (!object) return CString();
        className = ClassName(*object.get());
        double angle = 0.0;
        if (className == CString("tvkDbBogen"))
            return PortAngle(*object.get(), 0, 1, angle)
                       ? CString::Formatted("FIT_R%.0f", double(Nearest(angle, {15, 30, 45, 60, 90})))
                       : CString::Formatted("FIT_R%.0f", 15.0);
        if (className == CString("tvkDbTStueck")) {
            if (!PortAngle(*object.get(), 0, 2, angle)) angle = 0.0;
            if (angle > 90.0) angle -= 90.0;
            return CString::Formatted("FIT_T%.0f", double(Nearest(angle, {15, 45, 67, 90})));
        }
        if (className == CString("TVKDBUEBERGANG")) {
            const TvkAnschluss* a = object->getAnschluss(0);
            const TvkAnschluss* b = object->getAnschluss(1);
            const AcDbObjectId left = a ? a->getConnectedObjectId() : AcDbObjectId::kNull;
            const AcDbObjectId right = b ? b->getConnectedObjectId() : AcDbObjectId::kNull;
            const bool reduces = a && b && a->getDn() != b->getDn();
            object.close();
            if (reduces && IsStraightPipe(left) && IsStraightPipe(right)) {
                if (Heating(net)) return "H_620";
                if (Sanitary(net)) return "S_426";
                return net == 5 ? CString("G_NWW") : CString();
            }
            if (Heating(net) || Sanitary(net)) return "S_415";
            return net == 5 ? CString("G_NWW") : CString();
        }
        if (className == CString("TVKDBFlansch")) {
            if (Heating(net)) return "H_113";
            if (Sanitary(net)) return "S_432";
            return net == 5 ? CString("G_NWW") : CString();
        }
        if (className == CString("TVKDBENDBAUTEIL")) {
            if (Heating(net)) return "H_Ending";
            if (Sanitary(net)) return "S_4222";
            return net == 5 ? CString("G_LA") : CString();
        }
    }
    if (className == CString("TVKDBNETCOMPONENT") || className == CString("TVKDBPIPEAREA"))
        return ComponentKey(id, net);
    return "UNKNOWN ELEMENT";
}

CString CleanedName(const CString& description, const CString& dimension)
{
    if (description.IsEmpty()) return dimension;
    static std::map<QString, CString> cache; // kept while the module is loaded
    const auto known = cache.find(description.ToQString());
    if (known != cache.end()) return known->second;

    QString text = description.ToQString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    RemoveWithNumber(text, QStringLiteral("DN"), 0);
    RemoveWithNumber(text, QStringLiteral("PN"), 1);
    const QString dim = dimension.ToQString();
    if (!dim.isEmpty()) {
        const qsizetype at = text.indexOf(dim);
        if (at >= 1) {
            qsizetype start = at;
            if (text[at - 1] == QLatin1Char(' ') || text[at - 1] == QLatin1Char(':')) --start;
            text.remove(start, at + dim.size() - start);
        }
    }
    text.replace(QStringLiteral("   "), QStringLiteral(" "));
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text = text.trimmed();
    if (!text.isEmpty() && (text.endsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char('.')) ||
                            text.endsWith(QLatin1Char(':'))))
        text.chop(1);
    const CString cleaned(text);
    cache[description.ToQString()] = cleaned;
    return cleaned;
}

} // namespace NetElements
