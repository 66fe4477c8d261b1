#pragma once
// The project core's exchange with a connected CAD drawing: elements handed
// to the drawing (its update and the labels of sections, storeys and
// apartments) and the drawing's building taken into the project. This
// stands for the project core's own drawing reader and writer: the CAD side
// is reached through the connection (drawlink) by command name; without a CAD
// program, or when the CAD side does not offer the command, nothing is asked,
// nothing changes and there is nothing to say.
//
// Node form, both ways: one node per element, named by the element's handle
// in the drawing (empty while it has none), with "Typ", "Name", for storeys
// "Hoehe" (metres, '.' decimals), the element's children nested; our
// requests add "Pin". Every answer carries "RetCode" ("eOk" for success); the
// building's answer names the drawing in "RetVal" and holds the building as
// its first node of type 1. Answers are outside input: each node is checked,
// a node that does not fit is left out with its branch and counted.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

#include <memory>

class CProElement;
class CProjekt;

namespace CadDrawing {

constexpr const char* BuildingCommand = "VexoGetGebaeude";
constexpr const char* UpdateCommand = "VexoUpdateElements";
constexpr const char* LabelCommand = "VexoLabelElement";

// Bounds on an answer: elements in it, the length of a name, a handle's hex digits.
constexpr int MaxElements = 20000;
constexpr int MaxNameLength = 255;
constexpr int MaxHandleLength = 16;

enum class Outcome {
    Skipped, // no CAD program, or the CAD side does not offer the command
    Ok,
    Failed, // `message` says why
};

struct Result {
    Outcome outcome = Outcome::Skipped;
    // German: why it failed, or which part of the answer was left out; empty otherwise.
    CString message;
    int added = 0;   // elements made from the drawing
    int changed = 0; // elements whose name or height the drawing changed
    int refused = 0; // nodes of the answer left out
};

// Whether a text is a handle: 1 to 16 hex digits.
bool IsHandle(const CString& text);

// The element as a request (with its branch when `withChildren`).
std::unique_ptr<CProNodeBase> ElementRequest(const CProElement& element, bool withChildren);

// Takes the building of a drawing's answer into `building`: an element the
// drawing names by its own handle keeps its place and takes the drawing's
// name (and storey height); one not yet in the project is made there, with
// hidden sections and apartments where the project's structure needs them.
// Nothing of the project is removed. With `drawing` set, the answer must
// name that drawing ("RetVal", file names compared without case).
Result MergeBuilding(CProjekt& prj, CProElement& building, const CProNodeBase& answer, const CString& drawing);

// The drawing's building into the project's current building (made when
// there is none); the project takes the drawing's name. Marks the project
// modified when something changed.
Result TakeBuilding(CProjekt& prj, bool checkDrawing);
// Hands the element with its branch to the drawing; the answer's handle map
// ("<pin>" children, as CCadBuddy::importOldDwgHndlMap reads it) is taken.
Result UpdateDrawing(CProElement& element);
// Places or replaces the element's label in the drawing with `lines`; the
// label's handle (the answer's "RetVal") is kept under the key "LABEL".
Result Label(CProElement& element, const std::vector<CString>& lines);

} // namespace CadDrawing
