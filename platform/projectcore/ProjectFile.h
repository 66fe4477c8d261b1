#pragma once
// ProjectFile: the project file and the node form of elements.
//
// The file is UTF-8: one header line "HVACDESK-PROJEKT <version>", then a
// node tree in the base kit's text form:
//   +Projekt          .NaechsterPin  the next pin to hand out
//     +E              one element per node, the roots in order
//       .Typ .Pin     always; .Name .Text2 .Nummer .Flags .Ref .Bemerkung when set
//       +Attr         properties: .i<id> int, .d<id> double, .s<id> text
//       +Elex         +X .Name .Modul [.Bemerkung] and the extension's own node
//       +E ...        the children in order
// Extension nodes of modules that are not loaded are kept and written back
// unchanged, so opening a project without a module loses none of its data.

#include "platform/basekit/Node.h"
#include "platform/projectcore/CProjekt.h"

#include <QByteArray>

#include <memory>

class CProElement;
class CProElex;
class ProjectTree;

class ProjectFile {
public:
    static constexpr const char* Magic = "HVACDESK-PROJEKT";
    // Elements nest no deeper than this, so that every project read can be
    // written again within the node tree's depth bound.
    static constexpr int MaxElementDepth = 256;
    // Module ids a file may name as switched on.
    static constexpr int MaxActiveModules = 1024;

    // The whole file; false only when the tree cannot be written as text.
    static bool Write(CProjekt& prj, QByteArray& out, bool withAutoSave = true);
    // Reads `data` into a fresh tree of `prj` and takes it over on success;
    // on any refusal `prj` is untouched.
    static ProjectFileResult Read(CProjekt& prj, const QByteArray& data, int& version);

    // Element attributes (properties) as leaves of `node`, and back.
    static void WriteProperties(const CProElement& e, CNode& node);
    static bool ReadProperties(const CNode& node, CProElement& e, bool overwrite);

    // A deep copy of `source` in `tree` with new pins (not inserted yet).
    static CProElement* CopyBranch(const CProElement& source, ProjectTree& tree);
    static void CallPostCopy(CProElement& branch);
    // The element and its branch as one "E" node (the caller owns it).
    static CProNodeBase* ElementNode(const CProElement& source);
    // A new branch in `tree` with fresh pins from an "E" node (not inserted
    // yet); null when the node is not a whole element node.
    static CProElement* BuildBranch(const CNode& node, ProjectTree& tree);

private:
    struct Pending {
        CProElex* elex;
        std::unique_ptr<CProNodeBase> node;
    };
    struct BuildContext;

    static void writeElement(const CProElement& e, CProNodeBase& parent, bool withAutoSave, bool withoutRemarks);
    static CProElement* buildElement(const CNode& node, BuildContext& ctx, int depth = 0);
    static void applyPending(std::vector<Pending>& pending);
};
