/*
 * Turns a project's element tree into header line plus node text and back, and uses the same "E"
 * nodes to copy branches in memory. Writing recurses through writeElement; reading and copying
 * both recurse through buildElement, which share one BuildContext for the whole run. Extension
 * data is only collected during that run and handed over by applyPending once the tree or branch
 * is complete. Read builds a separate tree and gives it to the project after the last check that
 * can refuse, so the order of its final steps matters.
 */
#include "platform/projectcore/ProjectFile.h"

#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/ProjectTree.h"

#include <QLocale>
#include <QStringList>
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace {
// Whole-text integers only: an optional '-' and decimal digits.
bool parseInt(const CString& text, int& out)
{
    // Eleven characters are the longest int, "-2147483648". Longer texts are refused even when
    // zero padding would leave a small value.
    const QString& s = text.ToQString();
    if (s.isEmpty() || s.size() > 11) return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // isDigit alone also accepts digits of other scripts, hence the ASCII bound. A minus
        // counts only in front and not on its own.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == u'-' && s.size() > 1)) return false;
    }
    // Overflow is caught here: "2147483648" passes the character check but does not fit an int.
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok) return false;
    out = v;
    return true;
}

// Counterpart of parseDouble: the three non-finite values get fixed words that it recognises
// before any number parsing.
CString formatDouble(double v)
{
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Shortest text that reads back as the same double: 0.1 becomes "0.1", without padding digits
    // or loss.
    return CString(QString::number(v, 'g', QLocale::FloatingPointShortest));
}

bool parseDouble(const CString& text, double& out)
{
    const QString& s = text.ToQString();
    if (s == u"nan") { out = std::numeric_limits<double>::quiet_NaN(); return true; }
    if (s == u"inf") { out = std::numeric_limits<double>::infinity(); return true; }
    if (s == u"-inf") { out = -std::numeric_limits<double>::infinity(); return true; }
    // A written double stays well below the limit; "-1.7976931348623157e+308" has 24 characters.
    if (s.isEmpty() || s.size() > 40) return false;
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-' && c != u'+' && c != u'.' && c != u'e' && c != u'E')
            return false;
    bool ok = false;
    const double v = s.toDouble(&ok);
    // A number out of range such as "1e999" is refused; infinity comes in only through its own
    // word.
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A deep copy made of project nodes.
std::unique_ptr<CProNodeBase> copyProNode(const CNode& src)
{
    auto copy = std::make_unique<CProNodeBase>(src.GetName());
    for (int i = 0; i < src.GetLeafCount(); ++i) {
        const CLeaf* leaf = src.GetLeaf(i);
        copy->AddLeaf(leaf->GetName(), leaf->GetValue());
    }
    for (int i = 0; i < src.GetChildCount(); ++i) copy->AddChildCopy(*src.GetChild(i));
    return copy;
}

// A missing optional leaf succeeds and leaves `out` at the caller's default. A leaf that is there
// but malformed fails even when optional, so "Nummer" with the text "abc" refuses the element.
bool readIntLeaf(const CNode& node, const char* name, int& out, bool required)
{
    const CLeaf* leaf = node.FindLeaf(name);
    if (!leaf) return !required;
    return parseInt(leaf->GetValue(), out);
}
} // namespace

// State shared by one buildElement recursion. With freshPins false the elements keep the pins of
// the node and pinMap stays empty.
struct ProjectFile::BuildContext {
    ProjectTree& tree;
    const CProjekt& prj;
    bool freshPins;
    std::map<int, int> pinMap; // pin in the file -> pin given (fresh pins only)
    // Children come before their parent, since an element is added once its branch is done.
    std::vector<CProElement*> built;
    // The entries point at extensions owned by the built elements. After a failed build those
    // elements may be deleted, so the list must then be dropped unapplied.
    std::vector<Pending> pending;
};

// --- properties -------------------------------------------------------------------

void ProjectFile::WriteProperties(const CProElement& e, CNode& node)
{
    // A leaf name is the type letter and the decimal id: the storey height "GEHO" is 0x4745484F,
    // so its leaf is "d1195722831".
    for (const auto& [id, v] : e.m_intProps) node.AddLeaf(CString::Formatted("i%i", id), v);
    for (const auto& [id, v] : e.m_dblProps) node.AddLeaf(CString::Formatted("d%i", id), formatDouble(v));
    for (const auto& [id, v] : e.m_strProps) node.AddLeaf(CString::Formatted("s%i", id), v);
}

bool ProjectFile::ReadProperties(const CNode& node, CProElement& e, bool overwrite)
{
    // Values gather here first, so a malformed leaf leaves the element as it was. If an id occurs
    // twice within a type, the last leaf wins.
    std::map<int, int> ints;
    std::map<int, double> dbls;
    std::map<int, CString> strs;
    for (int i = 0; i < node.GetLeafCount(); ++i) {
        const CLeaf* leaf = node.GetLeaf(i);
        const CString& name = leaf->GetName();
        int id = 0;
        if (name.GetLength() < 2 || !parseInt(name.Mid(1), id)) return false;
        switch (name[0]) {
        case u'i': {
            int v = 0;
            if (!parseInt(leaf->GetValue(), v)) return false;
            ints[id] = v;
            break;
        }
        case u'd': {
            double v = 0;
            if (!parseDouble(leaf->GetValue(), v)) return false;
            dbls[id] = v;
            break;
        }
        case u's': strs[id] = leaf->GetValue(); break;
        default: return false;
        }
    }
    // Only a node that read completely changes the element.
    if (overwrite) {
        e.m_intProps.clear();
        e.m_dblProps.clear();
        e.m_strProps.clear();
    }
    // insert skips ids that exist already. Without `overwrite` the node therefore only fills gaps:
    // with 5=1 in the element and 5=2, 6=3 in the node, 5 stays 1 and 6 is added.
    e.m_intProps.insert(ints.begin(), ints.end());
    e.m_dblProps.insert(dbls.begin(), dbls.end());
    e.m_strProps.insert(strs.begin(), strs.end());
    return true;
}

// --- writing ----------------------------------------------------------------------

void ProjectFile::writeElement(const CProElement& e, CProNodeBase& parent, bool withAutoSave, bool withoutRemarks)
{
    CProNodeBase* node = parent.AddChild("E");
    node->AddAttr("Typ", e.GetType());
    node->AddAttr("Pin", e.GetPin());
    // Empty texts and zeros are left out; buildElement starts from the same defaults, so nothing
    // is lost.
    if (!e.GetText(0).IsEmpty()) node->AddAttr("Name", e.GetText(0));
    if (!e.GetText(1).IsEmpty()) node->AddAttr("Text2", e.GetText(1));
    if (e.getNummer() != 0) node->AddAttr("Nummer", e.getNummer());
    if (e.GetFlags() != 0) node->AddAttr("Flags", static_cast<int>(e.GetFlags()));
    if (e.GetRefPinel() != 0) node->AddAttr("Ref", e.GetRefPinel());
    if (!withoutRemarks && !e.GetBemerkung().IsEmpty()) node->AddAttr("Bemerkung", e.GetBemerkung());
    if (!e.m_intProps.empty() || !e.m_dblProps.empty() || !e.m_strProps.empty())
        WriteProperties(e, *node->AddChild("Attr"));

    CProNodeBase* elexNode = nullptr;
    for (const auto& elex : e.m_elex) {
        std::unique_ptr<CProNodeBase> own(elex->CreateProNode());
        // A module switched off (or partly) for the element is kept even when the extension has no data.
        const int state = elex->getAktivStatus(elex->GetModulId());
        // State 1 is what buildElement assumes without an "Aktiv" leaf, so an extension with that
        // state and no data needs no node.
        if (!own && state == 1) continue;
        if (!elexNode) elexNode = node->AddChild("Elex");
        CProNodeBase* x = elexNode->AddChild("X");
        x->AddAttr("Name", elex->GetName());
        x->AddAttr("Modul", static_cast<int>(elex->GetModulId()));
        if (state != 1) x->AddAttr("Aktiv", state);
        if (!withoutRemarks && !elex->GetBemerkung().IsEmpty()) x->AddAttr("Bemerkung", elex->GetBemerkung());
        if (!own) continue;
        // When the node is accepted, `x` owns it and it must be released here. Otherwise a copy
        // goes in and `own` deletes the original.
        if (x->CNode::AddChild(own.get()))
            own.release();
        else
            x->AddChildCopy(*own);
    }
    // Nodes without a matching extension go back whole, after the known ones, in the same "Elex"
    // node.
    for (const auto& foreign : e.m_foreignElex) {
        if (!elexNode) elexNode = node->AddChild("Elex");
        elexNode->AddChildCopy(*foreign);
    }
    for (const auto& child : e.m_children) {
        // Skips single autosave entries wherever they hang; Write leaves out the autosave root
        // itself.
        if (!withAutoSave && child->GetType() == PRO_AUTOSAVE) continue;
        writeElement(*child, *node, withAutoSave, withoutRemarks);
    }
}

bool ProjectFile::Write(CProjekt& prj, QByteArray& out, bool withAutoSave)
{
    ProjectTree& tree = *prj.m_tree;
    CProNodeBase root("Projekt");
    // Stored because the elements alone do not tell it: if pin 7 was the highest and its element
    // was deleted, a reader would otherwise hand out 7 again.
    root.AddAttr("NaechsterPin", tree.GetNextPin());
    // The modules switched on, so that the project opens with them on.
    CString active;
    // Gives the ids joined by colons, such as "12:40", which Read splits again.
    for (const CKivModuleItem* item : prj.m_moduleItems)
        if (item && item->m_nModulId != 0 && item->getIsAktiv())
            active += (active.IsEmpty() ? CString() : CString(":")) + CString::Formatted("%u", item->m_nModulId);
    root.AddAttr("AktiveModule", active);
    for (int i = 0; i < tree.GetRootCount(); ++i) {
        const CProElement* r = tree.GetRoot(i);
        if (!withAutoSave && r->GetType() == PRO_AUTOSAVE_ROOT) continue;
        writeElement(*r, root, withAutoSave, prj.IsSavingWithoutComments());
    }
    CString text;
    if (!root.WriteToString(text, false, false, true, 0, u':')) return false;
    out = QByteArray(Magic) + ' ' + QByteArray::number(CProjekt::FileVersion) + '\n';
    out += text.ToQString().toUtf8();
    return true;
}

// --- reading ----------------------------------------------------------------------

CProElement* ProjectFile::buildElement(const CNode& node, BuildContext& ctx, int depth)
{
    // The outermost element has depth 0, so depths 0 to 255 are accepted.
    if (depth >= MaxElementDepth) return nullptr;
    int type = 0, pin = 0;
    // CreateElement takes a pin of zero or less as a request for a fresh one, so such a pin must
    // be refused before it gets there.
    if (!readIntLeaf(node, "Typ", type, true) || !readIntLeaf(node, "Pin", pin, true) || pin <= 0) return nullptr;
    int number = 0, flags = 0, ref = 0;
    if (!readIntLeaf(node, "Nummer", number, false) || !readIntLeaf(node, "Flags", flags, false) ||
        !readIntLeaf(node, "Ref", ref, false) || ref < 0)
        return nullptr;
    // With fresh pins CreateElement cannot notice a pin that occurs twice in the node, so the map
    // does. Otherwise CreateElement itself refuses the taken pin.
    if (ctx.freshPins && ctx.pinMap.count(pin)) return nullptr;

    // Owned here until the release at the end, so each early return deletes the unfinished
    // element.
    std::unique_ptr<CProElement> e(ctx.freshPins ? ctx.tree.CreateElement(type) : ctx.tree.CreateElement(type, pin));
    if (!e) return nullptr; // a pin twice, or no pin left
    if (ctx.freshPins) ctx.pinMap[pin] = e->GetPin();
    e->SetText(node.GetStrValue("Name"), 0);
    e->SetText(node.GetStrValue("Text2"), 1);
    e->setNummer(number);
    e->SetFlags(static_cast<DWORD>(flags));
    e->SetRefPinel(ref);
    e->SetBemerkung(node.GetStrValue("Bemerkung"));
    // The extensions must be attached before the child nodes are read, because FindElex below
    // looks for them on the element.
    ctx.prj.attachElex(*e);

    std::set<CString> elexNames;
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const CNode* child = node.GetChild(i);
        if (child->GetName() == "Attr") {
            if (!ReadProperties(*child, *e, true)) return nullptr;
        } else if (child->GetName() == "Elex") {
            for (int k = 0; k < child->GetChildCount(); ++k) {
                const CNode* x = child->GetChild(k);
                int module = 0;
                int state = 1;
                const CLeaf* nameLeaf = x->FindLeaf("Name");
                // Without data the node carries only the module's state for the element.
                const bool stateOnly = x->GetChildCount() == 0 && x->FindLeaf("Aktiv");
                // An extension node is valid with exactly one child, its data, or with no child
                // but an "Aktiv" leaf.
                if (x->GetName() != "X" || !nameLeaf || (x->GetChildCount() != 1 && !stateOnly) ||
                    !readIntLeaf(*x, "Modul", module, false) || !readIntLeaf(*x, "Aktiv", state, false))
                    return nullptr;
                // The names are collected across all "Elex" nodes of the element, so a second one
                // cannot bring the same extension again.
                if (!elexNames.insert(nameLeaf->GetValue()).second) return nullptr; // one node per extension
                // The match goes by name; the module id only has to be a number.
                if (CProElex* elex = e->FindElex(nameLeaf->GetValue())) {
                    elex->SetBemerkung(x->GetStrValue("Bemerkung"));
                    elex->setAktivStatus(elex->GetModulId(), state);
                    // Remark and state are set at once, the data waits for applyPending. It is
                    // copied because the extension is handed a node of its own, while `node` stays
                    // with the caller.
                    if (!stateOnly) ctx.pending.push_back({elex, copyProNode(*x->GetChild(0))});
                } else {
                    // Keeps the whole node, including remark and state, for writeElement to put
                    // back.
                    e->m_foreignElex.push_back(copyProNode(*x));
                }
            }
        } else if (child->GetName() == "E") {
            CProElement* sub = buildElement(*child, ctx, depth + 1);
            if (!sub) return nullptr;
            e->AddChild(sub);
        }
    }
    ctx.built.push_back(e.get());
    return e.release();
}

ProjectFileResult ProjectFile::Read(CProjekt& prj, const QByteArray& data, int& version)
{
    version = 0;
    if (data.size() > CProjekt::MaxFileSize) return ProjectFileResult::TooLarge;
    const QByteArray magic = QByteArray(Magic) + ' ';
    const qsizetype nl = data.indexOf('\n');
    const QByteArray head = data.left(nl < 0 ? data.size() : nl);
    if (!head.startsWith(magic)) {
        // A file cut inside its header line is a damaged project.
        const bool cutHeader = nl < 0 && !data.isEmpty() && magic.startsWith(data);
        // "HVACDESK" without a line end counts as damaged; empty data or any other text is no
        // project.
        return cutHeader ? ProjectFileResult::Damaged : ProjectFileResult::NotAProject;
    }
    if (nl < 0) return ProjectFileResult::Damaged;
    const QByteArray digits = head.mid(magic.size());
    // Nine digits always fit an int. Anything else in the line, even a carriage return before the
    // line end, makes the file damaged.
    bool ok = digits.size() >= 1 && digits.size() <= 9;
    for (char c : digits) ok = ok && c >= '0' && c <= '9';
    const int v = ok ? digits.toInt(&ok) : 0;
    if (!ok || v < 1) return ProjectFileResult::Damaged;
    // Set before the comparison, so the caller learns the number of a newer file too.
    version = v;
    if (v > CProjekt::FileVersion) return ProjectFileResult::NewerVersion;

    // Stateless makes a character cut off at the end of the data an error instead of a remainder
    // awaiting more input.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decode(QByteArrayView(data).sliced(nl + 1));
    if (decode.hasError()) return ProjectFileResult::Damaged;
    CProNodeBase root;
    if (!TreeItems::ReadFromString(CString(text), root) || root.GetName() != "Projekt")
        return ProjectFileResult::Damaged;
    int nextPin = 1;
    if (!readIntLeaf(root, "NaechsterPin", nextPin, false) || nextPin < 1) return ProjectFileResult::Damaged;

    auto tree = std::make_unique<ProjectTree>(&prj);
    BuildContext ctx{*tree, prj, false, {}, {}, {}};
    std::set<int> rootTypes;
    for (int i = 0; i < root.GetChildCount(); ++i) {
        const CNode* child = root.GetChild(i);
        if (child->GetName() != "E") continue;
        std::unique_ptr<CProElement> r(buildElement(*child, ctx));
        // One root per type: FindRoot returns the first match, so a second one could not be found
        // by type.
        if (!r || !rootTypes.insert(r->GetType()).second) return ProjectFileResult::Damaged;
        tree->AddRoot(r.release());
    }
    // Stays unset when the file has no such leaf, which differs from a leaf that names no module.
    std::optional<std::vector<UINT>> activeModules;
    if (const CLeaf* leaf = root.FindLeaf("AktiveModule")) {
        activeModules.emplace();
        const QStringList ids = leaf->GetValue().ToQString().split(u':', Qt::SkipEmptyParts);
        if (ids.size() > MaxActiveModules) return ProjectFileResult::Damaged;
        for (const QString& id : ids) {
            int value = 0;
            if (!parseInt(CString(id), value) || value <= 0) return ProjectFileResult::Damaged;
            activeModules->push_back(static_cast<UINT>(value));
        }
    }
    // Only raises the counter, so a stored number below the pins already read does no harm. It
    // comes before ensureRoots so that elements made from here on get pins beyond it.
    tree->SetNextPin(nextPin);
    prj.ensureRoots(*tree);
    // No refusal may follow this line, since the project's tree is replaced here.
    prj.adoptTree(std::move(tree));
    prj.m_savedActiveModules = std::move(activeModules);
    // Comes after adoptTree, so extensions receive their data when the project already has the new
    // tree.
    applyPending(ctx.pending);
    return ProjectFileResult::Ok;
}

void ProjectFile::applyPending(std::vector<Pending>& pending)
{
    // Runs in node order; release passes each node to its extension.
    for (Pending& p : pending) p.elex->setProNode(p.node.release());
    pending.clear();
}

// --- copies -----------------------------------------------------------------------

CProElement* ProjectFile::CopyBranch(const CProElement& source, ProjectTree& tree)
{
    // Copying by way of the node form carries over what the file would hold, here with autosave
    // entries and remarks.
    CProNodeBase holder;
    writeElement(source, holder, true, false);
    return holder.GetChild(0) ? BuildBranch(*holder.GetChild(0), tree) : nullptr;
}

CProNodeBase* ProjectFile::ElementNode(const CProElement& source)
{
    CProNodeBase holder;
    writeElement(source, holder, true, false);
    // Detached so that the node outlives `holder`.
    return holder.GetChildCount() == 1 ? static_cast<CProNodeBase*>(holder.DetachChild(holder.GetChild(0))) : nullptr;
}

CProElement* ProjectFile::BuildBranch(const CNode& node, ProjectTree& tree)
{
    CProjekt* prj = tree.GetProjekt();
    if (!prj || node.GetName() != CString("E")) return nullptr;
    BuildContext ctx{tree, *prj, true, {}, {}, {}};
    // A failed build deletes its elements, but the pins it drew stay used up.
    CProElement* copy = buildElement(node, ctx);
    if (!copy) return nullptr;
    // References inside the copied branch follow the copies.
    for (CProElement* e : ctx.built) {
        // A second pass is needed because a reference may point to an element built later. With 5
        // and 9 copied to 20 and 21, a reference to 9 becomes 21, while one to 3 outside the
        // branch stays 3.
        const auto it = ctx.pinMap.find(e->GetRefPinel());
        if (it != ctx.pinMap.end()) e->SetRefPinel(it->second);
    }
    applyPending(ctx.pending);
    return copy;
}

// Goes from the element down to its children. CopyBranch and BuildBranch do not call it, so the
// caller picks the moment.
void ProjectFile::CallPostCopy(CProElement& branch)
{
    for (const auto& elex : branch.m_elex) elex->PostCopy();
    for (const auto& child : branch.m_children) CallPostCopy(*child);
}
