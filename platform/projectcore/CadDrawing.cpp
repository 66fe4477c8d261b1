/*
 * Exchanges building elements with a CAD program as trees of nodes and merges the answers into the
 * project. ElementRequest builds the outgoing tree, ask() sends it and sorts the reply into
 * Skipped, Failed or Ok, and the operations go on only with Ok. MergeBuilding checks a building's
 * answer as a whole, then mergeChildren walks it node by node, matching elements by the handles
 * CCadBuddy keeps. The functions at the end turn a Result into return values and message texts.
 */
#include "platform/projectcore/CadDrawing.h"

#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CCadBuddy.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivAcad.h"
#include "platform/projectcore/ProElementClasses.h"

#include <QFileInfo>

#include <cctype>

namespace CadDrawing {

namespace {
constexpr const char* LabelFailed = "Das Element konnte in der Zeichnung nicht beschriftet werden.";
constexpr const char* UpdateFailed = "Die Zeichnung konnte nicht aktualisiert werden.";
constexpr const char* BuildingFailed = "Die Gebäudedaten konnten nicht aus der Zeichnung übernommen werden.";
// A storey higher than this is no storey.
constexpr double MaxStoreyHeight = 100.0;

Result failed(const char* headline, const CString& cause)
{
    Result r;
    r.outcome = Outcome::Failed;
    r.message = CString(headline) + u'\n' + cause;
    return r;
}

// "RetCode"'s first sub-string.
CString retCode(const CProNodeBase& answer)
{
    return CString(answer.GetStrValue("RetCode").ToQString().section(u':', 0, 0));
}

// Asks the CAD side; Skipped without an answer to wait for, Failed with the cause.
Result ask(const char* command, const CProNodeBase* request, const char* headline, std::unique_ptr<CProNodeBase>& answer)
{
    answer.reset();
    if (!CUseAdsFunktion::checkWrapper(command)) return Result{};
    answer.reset(CUseAdsFunktion::callWrapper(command, request, 0));
    if (!answer) return failed(headline, "Das CAD-Programm hat nicht geantwortet.");
    const CString code = retCode(*answer);
    if (code != "eOk")
        return failed(headline, CString::Formatted("Das CAD-Programm meldet: %s", code.IsEmpty() ? CString("ohne Angabe")
                                                                                             : code.Left(80)));
    Result r;
    r.outcome = Outcome::Ok;
    return r;
}

// Gives up once the count passes `limit`, so a huge answer isn't walked to its end. With limit 3
// and five childless children it returns 4: enough to know the limit is passed, not the true
// number.
int countNodes(const CNode& node, int limit)
{
    int n = 0;
    for (int i = 0; i < node.GetChildCount() && n <= limit; ++i) n += 1 + countNodes(*node.GetChild(i), limit - n);
    return n;
}

bool isDescendant(const CProElement* element, const CProElement* ancestor)
{
    for (const CProElement* e = element; e; e = e->GetParent())
        if (e == ancestor) return true;
    return false;
}

// One element node of an answer, read and checked.
struct DrawingElement {
    CString handle;
    int type = 0;
    CString name;
    double height = 0; // storeys; 0: not given
};

// On false `out` may be partly filled and must not be used. A node without a handle is refused,
// since IsHandle rejects the empty text.
bool readElement(const CNode& node, DrawingElement& out)
{
    out.handle = node.GetName();
    out.type = node.GetIntValue("Typ", -1);
    out.name = node.GetStrValue("Name");
    out.name.Trim();
    if (!IsHandle(out.handle) || out.name.GetLength() > MaxNameLength) return false;
    if (const CLeaf* height = node.FindLeaf("Hoehe")) {
        // The fallback -1 fails the range test below. That test is a negated range, so a
        // not-a-number height is refused too, as its comparisons are false. A height on anything
        // but a storey also refuses the node.
        out.height = height->GetDblValue(-1);
        if (out.type != PRO_GESCHOSS || !(out.height > 0 && out.height <= MaxStoreyHeight)) return false;
    }
    return true;
}

// The first child of that type, made (hidden unless `shown`) when there is none.
CProElement* containerOf(CProjekt& prj, CProElement& parent, int type, bool shown, Result& r)
{
    if (CProElement* existing = parent.FindChildOfType(type)) return existing;
    CProElement* made = parent.AddChild(prj.CreateProElement(type));
    if (made) {
        made->SetFlag(PRO_FLAG_HIDDEN, !shown);
        // The container counts as added too: the first room of a storey without an apartment adds
        // 2.
        ++r.added;
    }
    return made;
}

// Where an element of `type` from the drawing goes below `parent`, or null
// when it does not fit there: a storey of the building into its first
// section, a room of a storey into its first apartment.
CProElement* placeFor(CProjekt& prj, CProElement& parent, int type, Result& r)
{
    const CAllgProdaten* data = prj.getAllgProdaten();
    const int parentType = parent.GetType();
    // The next level down goes straight below its parent; this relies on the type numbers rising
    // by one per level. The range keeps out other types that happen to be one higher.
    if (type == parentType + 1 && type >= PRO_BAUABSCHNITT && type <= PRO_RAUM) return &parent;
    if (parentType == PRO_GEBAEUDE && type == PRO_GESCHOSS)
        return containerOf(prj, parent, PRO_BAUABSCHNITT, data && data->useBauabschnitte(), r);
    if (parentType == PRO_GESCHOSS && type == PRO_RAUM)
        return containerOf(prj, parent, PRO_WOHNUNG, data && data->useWohnungen(), r);
    return nullptr;
}

// An empty name or a height of 0 means the drawing gave none, and the project keeps its own. Equal
// values are not set again, so an unchanged drawing doesn't count as a change.
bool takeValues(CProElement& element, const DrawingElement& drawn)
{
    bool changed = false;
    if (!drawn.name.IsEmpty() && element.GetName() != drawn.name) {
        element.SetName(drawn.name);
        changed = true;
    }
    if (drawn.height > 0)
        if (auto* storey = dynamic_cast<Geschoss*>(&element); storey && storey->getGeHoehe() != drawn.height) {
            storey->setGeHoehe(drawn.height);
            changed = true;
        }
    return changed;
}

// A known handle is updated where it already sits in the project, even if the drawing nests it
// elsewhere, and its children are merged there. A refused node costs its whole branch but is
// counted once: a refused storey with five rooms adds 1 to r.refused.
void mergeChildren(CProjekt& prj, CProElement& building, CProElement& parent, const CNode& node, Result& r)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const CNode& child = *node.GetChild(i);
        DrawingElement drawn;
        CProElement* element = nullptr;
        bool made = false;
        if (readElement(child, drawn)) {
            if (CProElement* known = CCadBuddy::getProEl(drawn.handle, 0, 1)) {
                // A handle of another kind or of another building is not this drawing's element.
                if (known->GetType() == drawn.type && isDescendant(known, &building)) element = known;
            } else if (CProElement* place = placeFor(prj, parent, drawn.type, r)) {
                element = place->AddChild(prj.CreateProElement(drawn.type));
                if (element) {
                    CCadBuddy::setId(element, CString(), drawn.handle);
                    made = true;
                    ++r.added;
                }
            }
        }
        if (!element) {
            ++r.refused;
            continue;
        }
        // takeValues has to stand first: a new element needs its name and height as well, and with
        // `!made` in front the call would be skipped for it.
        if (takeValues(*element, drawn) && !made) ++r.changed;
        mergeChildren(prj, building, *element, child, r);
    }
}

void addElement(const CProElement& element, CProNodeBase& into, bool withChildren)
{
    CProNodeBase* node = into.AddChild(CCadBuddy::getId(&element, CString()));
    node->AddAttr("Typ", element.GetType());
    node->AddAttr("Pin", element.GetPin());
    node->AddAttr("Name", element.GetName());
    if (const auto* storey = dynamic_cast<const Geschoss*>(&element); storey && storey->getGeHoehe() > 0)
        node->AddAttr("Hoehe", storey->getGeHoehe());
    if (!withChildren) return;
    for (int i = 0; i < element.GetChildCount(); ++i) addElement(*element.GetChild(i), *node, true);
}

CString fileName(const CString& path)
{
    // Backslashes are turned first because QFileInfo splits on them only on Windows:
    // "C:\plans\a.dwg" gives "a.dwg" everywhere.
    QString p = path.ToQString();
    p.replace(u'\\', u'/');
    return CString(QFileInfo(p).fileName());
}
} // namespace

bool IsHandle(const CString& text)
{
    if (text.IsEmpty() || text.GetLength() > MaxHandleLength) return false;
    // The test for below 128 comes first, since std::isxdigit is undefined for values that don't
    // fit an unsigned char.
    for (QChar c : text.ToQString())
        if (!(c.unicode() < 128 && std::isxdigit(c.unicode()))) return false;
    return true;
}

std::unique_ptr<CProNodeBase> ElementRequest(const CProElement& element, bool withChildren)
{
    // addElement can only write below a parent, so a temporary one is used. The node has to be
    // detached before the holder goes out of scope; from then on the caller owns it.
    CProNodeBase holder;
    addElement(element, holder, withChildren);
    return std::unique_ptr<CProNodeBase>(static_cast<CProNodeBase*>(holder.DetachChild(holder.GetChild(0))));
}

// What can fail is checked before the project is touched, so a Failed result leaves it as it was.
// Refused nodes don't count as failure: the outcome stays Ok with a message.
Result MergeBuilding(CProjekt& prj, CProElement& building, const CProNodeBase& answer, const CString& drawing)
{
    const CString answered = answer.GetStrValue("RetVal");
    // An empty `drawing` turns this check off. Only file names are compared, because TakeBuilding
    // stores the name without its folder.
    if (!drawing.IsEmpty() && fileName(answered).CompareNoCase(fileName(drawing)) != 0)
        return failed(BuildingFailed, CString::Formatted("Im CAD-Programm ist die Zeichnung %s geöffnet, nicht %s.",
                                                         fileName(answered).Left(MaxNameLength), fileName(drawing)));
    if (countNodes(answer, MaxElements) > MaxElements)
        return failed(BuildingFailed, CString::Formatted("Die Zeichnung enthält mehr als %d Elemente.", MaxElements));
    const CNode* drawn = nullptr;
    for (int i = 0; i < answer.GetChildCount() && !drawn; ++i)
        if (answer.GetChild(i)->GetIntValue("Typ", -1) == PRO_GEBAEUDE) drawn = answer.GetChild(i);
    DrawingElement values;
    if (!drawn || !readElement(*drawn, values)) return failed(BuildingFailed, "Die Zeichnung enthält kein Gebäude.");

    Result r;
    r.outcome = Outcome::Ok;
    const CString own = CCadBuddy::getId(&building, CString());
    // The building takes the drawing's handle only if it has none and no other element holds that
    // one; a handle it already has is kept.
    if (own.IsEmpty() && !CCadBuddy::getProEl(values.handle, 0, 1)) CCadBuddy::setId(&building, CString(), values.handle);
    if (takeValues(building, values)) ++r.changed;
    mergeChildren(prj, building, building, *drawn, r);
    if (r.refused == 1)
        r.message = "Ein Element der Zeichnung passt nicht in den Gebäudeaufbau und wurde nicht übernommen.";
    else if (r.refused > 1)
        r.message = CString::Formatted("%d Elemente der Zeichnung passen nicht in den Gebäudeaufbau und wurden "
                                       "nicht übernommen.",
                                       r.refused);
    if (r.added + r.changed > 0) prj.MarkModified();
    return r;
}

Result TakeBuilding(CProjekt& prj, bool checkDrawing)
{
    CAllgProdaten* data = prj.getAllgProdaten();
    const CString drawing = checkDrawing && data ? data->getZeichnung() : CString();
    CUseAdsFunktion scope(true, false);
    std::unique_ptr<CProNodeBase> answer;
    CProElement* building = prj.getCurGebaeude();
    std::unique_ptr<CProNodeBase> request;
    if (building) request = ElementRequest(*building, false);
    Result r = ask(BuildingCommand, request.get(), BuildingFailed, answer);
    if (r.outcome != Outcome::Ok) return r;
    // Made only once the CAD side has answered with success, so a skipped or failed request adds
    // no empty building.
    if (!building) {
        building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
        if (!building) return failed(BuildingFailed, "Im Projekt kann kein Gebäude angelegt werden.");
        prj.setCurGebaeude(building);
    }
    r = MergeBuilding(prj, *building, *answer, drawing);
    const CString name = fileName(answer->GetStrValue("RetVal")).Left(MaxNameLength);
    // Reached with Failed too, for instance when another drawing is open; the stored name must not
    // change then, or the next check would accept that drawing.
    if (r.outcome == Outcome::Ok && data && !name.IsEmpty() && data->getZeichnung() != name) {
        data->setZeichnung(name);
        prj.MarkModified();
    }
    return r;
}

Result UpdateDrawing(CProElement& element)
{
    std::unique_ptr<CProNodeBase> request = ElementRequest(element, true);
    CUseAdsFunktion scope(true, true);
    std::unique_ptr<CProNodeBase> answer;
    Result r = ask(UpdateCommand, request.get(), UpdateFailed, answer);
    // Here `added` holds what the handle import returns, not elements made in the project.
    if (r.outcome == Outcome::Ok) r.added = CCadBuddy::importOldDwgHndlMap(answer.get());
    return r;
}

Result Label(CProElement& element, const std::vector<CString>& lines)
{
    std::unique_ptr<CProNodeBase> request = ElementRequest(element, false);
    // The label there is replaced, not joined by a second one.
    const CString label = CCadBuddy::getId(&element, "LABEL");
    if (!label.IsEmpty()) request->AddAttr("Label", label);
    for (const CString& line : lines) request->AddAttr("Text", line);
    CUseAdsFunktion scope(true, true);
    std::unique_ptr<CProNodeBase> answer;
    Result r = ask(LabelCommand, request.get(), LabelFailed, answer);
    if (r.outcome != Outcome::Ok) return r;
    const CString handle = answer->GetStrValue("RetVal");
    // An answer can say "eOk" and still carry no usable handle; the label handle stored before is
    // then left alone.
    if (!IsHandle(handle)) return failed(LabelFailed, "Das CAD-Programm hat keine Beschriftung angegeben.");
    CCadBuddy::setId(&element, "LABEL", handle);
    return r;
}

} // namespace CadDrawing

// --- the project core's calls ----------------------------------------------------------

namespace {
// The message to show for a result, into `message` when asked for.
void tell(const CadDrawing::Result& r, CString* message)
{
    if (message) *message = r.message;
}

// FALSE covers both Failed and Skipped; only the message tells them apart, being empty for
// Skipped.
BOOL labelled(CProElement& element, const std::vector<CString>& lines, CString* message)
{
    const CadDrawing::Result r = CadDrawing::Label(element, lines);
    tell(r, message);
    return r.outcome == CadDrawing::Outcome::Ok ? TRUE : FALSE;
}
} // namespace

int CProjekt::updateFromZeichnung(CProjekt* prj, CProElement*, int, CString* message)
{
    if (message) message->Empty();
    if (!prj) return -1;
    const CadDrawing::Result r = CadDrawing::TakeBuilding(*prj, true);
    tell(r, message);
    // -1 is failure only; a skipped exchange gives 0, like a drawing that changed nothing. Two
    // added and one changed give 3.
    return r.outcome == CadDrawing::Outcome::Failed ? -1 : r.added + r.changed;
}

BOOL CProjekt::getProNodeFromZeichnung(CString* message)
{
    const CadDrawing::Result r = CadDrawing::TakeBuilding(*this, false);
    tell(r, message);
    return r.outcome == CadDrawing::Outcome::Ok ? TRUE : FALSE;
}

BOOL kivUpdateACAD(CProElement* element, CString* message)
{
    if (message) message->Empty();
    if (!element) return FALSE;
    const CadDrawing::Result r = CadDrawing::UpdateDrawing(*element);
    tell(r, message);
    return r.outcome == CadDrawing::Outcome::Ok ? TRUE : FALSE;
}

BOOL CBauabschnitt::Beschriften(CString* message) { return labelled(*this, {GetName()}, message); }

BOOL Geschoss::Beschriften(CString* message)
{
    std::vector<CString> lines{GetName()};
    if (getGeHoehe() > 0) lines.push_back(CString::Formatted("H = %.2f m", getGeHoehe()));
    return labelled(*this, lines, message);
}

BOOL CWohnung::Beschriften(CString* message)
{
    const int rooms = CountChildrenOfType(PRO_RAUM);
    // The text is picked by number: 1 gives "1 Raum", while 0 and 3 give "0 Räume" and "3 Räume".
    return labelled(*this, {GetName(), CString::Formatted(rooms == 1 ? "%d Raum" : "%d Räume", rooms)}, message);
}
