#pragma once
// The frame's CAD commands: they talk to a running CAD program through the
// connection (drawlink) by command name and to the project elements through
// the project core's CAD link (CCadBuddy). Without a connection, or when the
// CAD side does not offer a command, they do nothing and say nothing, except
// where an element is not found. Plain logic; the frame gives what only
// windows know through CadCommands::Host.

#include "app/ShellUi.h"
#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"
#include "platform/projectcore/CAusgabePageHelper.h"

#include <functional>

class CProElement;
class CProjekt;

class CadCommands {
public:
    class Host {
    public:
        virtual ~Host() = default;
        virtual ShellUi& Ui() = 0;
        // Whether the focus is in a tree of the workbench.
        virtual bool FocusInTree() = 0;
        // The element the module view has selected (its answer to the
        // selected-element message); null when it has none.
        virtual CProElement* ViewSelectedElement() = 0;
        virtual UINT CurrentModuleId() = 0;
        virtual CString Translate(const char* text) = 0;
    };

    static constexpr const char* NotFoundText = "Das gewählte Objekt ist im aktuellen Projekt nicht vorhanden.";
    static constexpr const char* NoAssignedElementText = "Kein zugeordnetes Element gefunden!";
    static constexpr const char* PickPrompt = "\nObjekt wählen:";
    static constexpr const char* NotLabelledText = "Beschriftet werden Bauabschnitte, Geschosse und Wohnungen.";

    CadCommands(CProjekt& prj, Host& host) : m_prj(prj), m_host(host) {}

    // Whether a CAD program is available (with a drawing, quietly).
    static bool CadAvailable();
    // Whether the connection is made (12109's check).
    static bool Connected();
    // Makes kivAcadAvailable of the project core ask the connection.
    static void InstallAvailability();

    // The element's CAD handle: its own key first, then the label's
    // (radiators by the 3D mode of the project configuration).
    CString HandleOf(const CProElement* element) const;

    // 12140, 30211, 30231, 30232: shows the current element in CAD; true when
    // the CAD side answered. Without an answer and not quiet: the message.
    bool ShowCurrentElement(bool zoom, bool quiet);
    // 30200: picks an entity in CAD and selects its project element.
    void FindElement();
    // 30203: labels the element in CAD as its kind does (section, storey,
    // apartment); true when labelled. Another kind or a refusal: the message.
    bool Label(CProElement* element);
    // 30209: hands the element with its branch to the drawing; true when taken.
    bool UpdateDrawing(CProElement* element);
    // 32803: the first building section of the current building as the storey table.
    bool CanSendStoreyTable() const;
    bool SendStoreyTable();
    // 32848: the project's handle map rebuilt from the drawing; the number of handles taken.
    static bool CanRebuildAssignment();
    int RebuildAssignment();
    // 12224: the room-label settings as three drawing variables.
    bool WriteRoomLabels();
    // 12109: connects, or disconnects and clears the show and zoom settings.
    void ToggleConnection();
    // 12140: switches showing the current element in CAD; on, it is shown quietly.
    void ToggleShowElement();

private:
    CProElement* elementToShow();
    // The handle of the entity the user picks in CAD at the prompt; empty when none.
    CString pickEntity();
    // Shows the project core's German message, when there is one.
    void tell(const CString& message);
    CProNodeBase* call(const char* name, const CProNodeBase* request);

    CProjekt& m_prj;
    Host& m_host;
};

// A found radiator's jump record carries the radiator besides the element it belongs to.
struct CadFoundRadiator : CAusPageInfo {
    explicit CadFoundRadiator(int pin) : radiatorPin(pin) {}
    int radiatorPin;
};
