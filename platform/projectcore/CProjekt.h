#pragma once
// CProjekt: the open project — its element tree, the general data, the
// modules and their registrations, and the project file. One project is the
// current one (kivPrj()); it is made by the main program at start.
//
// Reading builds a fresh tree and takes it over only when the whole file
// was read: a refused file (not a project, a newer format, damaged or cut
// short) leaves the open project exactly as it was.

#include "platform/mfc/CFileStatus.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"
#include "platform/projectcore/CProjektKonfig.h"
#include "platform/projectcore/ProElementTypes.h"
#include "platform/projectcore/proEleViewParam.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAllgProdaten;
class CDocument;
class CFile;
class CKivExtensionModule;
class CKivModuleItem;
class CProElement;
class CProElex;
class CWinApp;
class ProjectTree;

// Why the last read or write of a project file failed.
enum class ProjectFileResult {
    Ok,
    IoError,      // the file could not be read or written
    NotAProject,  // no project file header
    NewerVersion, // written by a newer program
    Damaged,      // broken or cut short
    TooLarge,
    BadMode,      // a read mode other than 0 (project) and 1 (template)
};

class CProjekt {
public:
    // The current format of the project file; newer files are refused.
    static constexpr int FileVersion = 1;
    // The project file versions this program reads.
    static int getFirstRevision() { return 1; }
    static int getLastRevision() { return FileVersion; }
    static constexpr qint64 MaxFileSize = 128 * 1024 * 1024;

    using ElexFactory = std::function<CProElex*()>;
    using Delegate = std::function<void(CProElement* element, void* data)>;
    using ElementListener = std::function<void(CProElement* element)>;

    // The first project made becomes the current one (kivPrj()) until it is deleted.
    CProjekt();
    ~CProjekt();
    CProjekt(const CProjekt&) = delete;
    CProjekt& operator=(const CProjekt&) = delete;

    // --- program and document ---------------------------------------------------
    void SetMainApp(CWinApp* app) { m_pMainApp = app; }
    static void SetMainApp(CProjekt* prj, CWinApp* app) { if (prj) prj->SetMainApp(app); }
    CWinApp* GetMainApp() const { return m_pMainApp; }
    // Binds `doc` (when not null) and answers the document bound before.
    CDocument* GetSetDocument(CDocument* doc);
    // Called on every kivMarkModified; the document sets its modified flag.
    void SetModifiedHandler(std::function<void()> handler) { m_modifiedHandler = std::move(handler); }
    void MarkModified();
    BOOL IsModified() const { return m_bModified; }
    // Counts MarkModified calls: the undo history writes the project's state only after a change.
    quint64 GetChangeCount() const { return m_nChangeCount; }
    void SetModified(BOOL modified) { m_bModified = modified; }

    // --- file -------------------------------------------------------------------
    // mode 0: a project, mode 1: a template (the caller then calls
    // InitNewProjekt). FALSE with GetLastFileResult()/GetLastFileError() on
    // refusal; the open project is then unchanged.
    BOOL Read(CFile* file, int mode);
    BOOL ReadFromData(const QByteArray& data, int mode);
    BOOL ReadFromFile(const CString& path, int mode);
    // Write into an open file (the caller takes care of replacing safely)
    // or, by path, through a temporary file renamed into place.
    BOOL Write(CFile* file);
    BOOL WriteToData(QByteArray& data);
    BOOL WriteToFile(const CString& path);
    ProjectFileResult GetLastFileResult() const { return m_lastResult; }
    CString GetLastFileError() const; // German text, empty after success
    // Remarks are left out of the written file while this is set.
    void SaveWithoutComments(bool without) { m_bWithoutComments = without; }
    bool IsSavingWithoutComments() const { return m_bWithoutComments; }
    bool isLoading() const { return m_bLoading; }
    bool isLoadingCancelled() const { return m_bLoadingCancelled; }
    void setIsLoadingCancelled(bool cancelled) { m_bLoadingCancelled = cancelled; }
    const CString& getWorkingPath() const { return m_strWorkingPath; }
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    // The folder the project counts as read from (a recovered copy takes its own file's).
    void SetWorkingPath(const CString& folder) { m_strWorkingPath = folder; }
    // The project file's status when this program last opened or saved it;
    // the shell compares its modification time to notice outside changes.
    const CFileStatus& GetFileStatus() const { return m_fileStatus; }
    void SetFileStatus(const CFileStatus& status) { m_fileStatus = status; }

    // A new project: its roots and general data, one building ("Gebäude")
    // below the building root and one supply element ("Versorgung") below
    // the riser root; not modified.
    void ResetData();
    // Makes the project just read from a template a new one: today's date,
    // no backups numbered yet, no autosave entries, a building and a supply
    // element when the template has none, not modified.
    void InitNewProjekt();

    // --- settings and project fields ----------------------------------------------
    CProjektKonfig& Konfig() { return m_konfig; }
    // The page classes of the configuration sheet, in order, each once: the
    // modules register theirs; `first` puts a class before the others (the
    // program's own page). A class given again keeps its place.
    void AddKonfigPage(const CRuntimeClass* pageClass, bool first = false);
    const std::vector<const CRuntimeClass*>& GetKonfigPages() const { return m_konfigPages; }
    int iUwertNks() const { return m_nUwertNks; }
    void set_iUwertNks(int places) { m_nUwertNks = places; }
    CString m_strHeadLogo;
    int m_nOpPgmvDrucken = 1;
    int m_nBruttoZuerst = 1;
    int m_nModuleFlags = 0; // what the modules ask of the shell; bit 4: building structure

    // --- elements ---------------------------------------------------------------
    // A new element of that type with a fresh pin and the registered
    // extensions; not in the tree yet (insert it with AddChild).
    CProElement* CreateProElement(int type);
    CProElement* GetPinel(int pin) const;
    int GetRootItemCount() const;
    CProElement* GetRootItem(int index) const;
    CProElement* getGebaeudeRootItem() const { return findRoot(PRO_GEBAEUDE_ROOT); }
    CProElement* getProjdatenRootItem() const { return findRoot(PRO_PROJDATEN_ROOT); }
    CProElement* getAutoSaveRootItem() const { return findRoot(PRO_AUTOSAVE_ROOT); }
    CProElement* getStrangsRootItem() const { return findRoot(PRO_STRANG_ROOT); }
    CProElement* getStammdRootItem() const { return findRoot(PRO_STAMMDATEN_ROOT); }
    static CProElement* getStammdRootItem(const CProjekt* prj) { return prj ? prj->getStammdRootItem() : nullptr; }
    CProElement* getBauteilRootItem() const { return findRoot(PRO_BAUTEIL_ROOT); }
    // The current building (set, else the first); null without one.
    CProElement* getCurGebaeude() const;
    void setCurGebaeude(const CProElement* building);
    // The current supply element below the riser root (set, else the first).
    CProElement* getCurKessel() const;
    void setCurKessel(const CProElement* supply);
    CAllgProdaten* getAllgProdaten() const;
    // The element last shown (OnEvent with PRO_EVENT_SHOWN); 0 when none.
    int GetCurrentPinel() const { return m_nCurrentPin; }
    void SetCurrentPinel(int pin) { m_nCurrentPin = pin; }
    // Change notification of elements (PRO_EVENT_REFRESH, NotifyChanged).
    void AddElementListener(ElementListener listener) { m_elementListeners.push_back(std::move(listener)); }
    void NotifyElementChanged(CProElement* element);

    // --- modules ----------------------------------------------------------------
    // In registration order; null and a module already added are refused.
    BOOL addModule(CKivExtensionModule* module);
    static BOOL addModule(CProjekt* prj, CKivExtensionModule* module) { return prj ? prj->addModule(module) : FALSE; }
    // Walk: POSITION pos = getFirstModule(); while (pos) m = getNextModule(pos);
    POSITION getFirstModule() const;
    CKivExtensionModule* getNextModule(POSITION& pos) const;
    BOOL removeModule(POSITION pos);
    int GetModuleCount() const { return static_cast<int>(m_modules.size()); }
    CKivExtensionModule* FindModule(UINT moduleId) const;
    // Module items (kivDefKivModule); an item of an id already defined replaces it.
    void DefKivModule(CKivModuleItem* item);
    CKivModuleItem* FindKivModule(UINT moduleId) const;
    int GetModuleItemCount() const { return static_cast<int>(m_moduleItems.size()); }
    CKivModuleItem* GetModuleItem(int index) const;
    // Switches a module on or off; TRUE when that changed something (the
    // project is then marked modified).
    BOOL activateModule(UINT moduleId, bool active);
    bool isModuleActive(UINT moduleId) const;
    // The modules the project file names as switched on, switched on again
    // without marking the project modified (after the workbench has reset
    // the modules for the opened project). A file without that list (an
    // older one) changes nothing. TRUE when it named any.
    BOOL RestoreModuleStates();
    // Hands an action to the modules in registration order (see kivCallAction).
    int CallAction(const CString& text, CString& result);
    // Tells every module that project data changed.
    void ProjectDataChanged(int code);
    // Each module defines its print themes.
    void InitDruckThema();

    // --- registrations ------------------------------------------------------------
    // Element extensions: every element of `type` made from now on gets one
    // from `factory`; existing elements of that type get theirs at once.
    void DefProElementElex(int type, ElexFactory factory);
    // A module's view for an element type; a second registration of the
    // same module and type replaces the view and keeps the assistant views.
    proEleViewParam* DefProElementView(int type, const proEleViewParam& param);
    // An assistant view beside the module's view for the type.
    proEleViewParam* DefProElementAssistentView(int type, const proEleViewParam& param);
    int GetViewParamCount() const { return static_cast<int>(m_viewParams.size()); }
    proEleViewParam* GetViewParam(int index) const;
    proEleViewParam* FindViewParam(UINT moduleId, int type) const;
    // Delegates: 2 modules initialised, 3 element shown, 4 tab changed.
    void addDelegate(int event, Delegate callback);
    void fireDelegates(int event, CProElement* element, void* data);

    // --- calculation ----------------------------------------------------------------
    // Runs the phases 1 (prepare) and 2 (calculate), and 3 (report) when
    // `report` is set, over the extensions of the switched-on modules:
    // Calculate on the current building, CalculateAll on every root.
    // FALSE when an extension answered false or a run is already going on.
    BOOL Calculate(bool report);
    static BOOL Calculate(CProjekt* prj, bool report) { return prj ? prj->Calculate(report) : FALSE; }
    BOOL CalculateAll(bool report);
    static BOOL CalculateAll(CProjekt* prj, bool report) { return prj ? prj->CalculateAll(report) : FALSE; }
    // A module (or the user) stops the calculation: the run going on ends
    // after the element being calculated, and later runs do nothing until
    // the stop is cleared, so a stopped calculation does not start again by
    // itself with the next change; the first run refused says so on the
    // output page. The messages commands clear it.
    void StopCalculation()
    {
        m_bCalcStopped = true;
        m_bStopReported = false;
    }
    bool IsCalculationStopped() const { return m_bCalcStopped; }
    void ClearCalculationStop() { m_bCalcStopped = false; }

    // --- structure and material ------------------------------------------------------
    // Switches the use of building sections (general data): with them the
    // sections of every building show, without them they are hidden.
    void EnableBauabschnittItems();
    // Apartments hidden or shown by the apartment setting (general data).
    void hideWohnungen();
    // Whether a loaded module can export materials (its check only).
    bool CanExportMaterials() const;
    // The modules' material lists into `path`: UTF-8, one position a line,
    // fields separated by ';' (work package, trade, title, quantity, five
    // texts). Written through the safe writer; FALSE with a German `error`.
    BOOL WriteMaterialDatei(const CString& path, CString& error);

    // --- the connected CAD drawing (CadDrawing.h) ------------------------------------
    // The current building from the drawing the project names: elements the
    // drawing knows by their handles take its names and storey heights, new
    // ones are made, nothing goes. `element` and `flags` are reserved (null, 0).
    // The number of elements added or changed, -1 on failure; `message` the
    // German text to show, empty when there is none.
    static int updateFromZeichnung(CProjekt* prj, CProElement* element, int flags, CString* message = nullptr);
    // The drawing's project data into this (new) project: its building's
    // structure into the current building, and the drawing's name.
    BOOL getProNodeFromZeichnung(CString* message = nullptr);

    ProjectTree* GetTree() const { return m_tree.get(); }

private:
    friend class ProjectFile;
    struct ElexRegistration {
        int type;
        ElexFactory factory;
    };
    struct DelegateEntry {
        int event;
        Delegate callback;
    };

    CProElement* findRoot(int type) const;
    void ensureRoots(ProjectTree& tree) const;
    void ensureBuildingAndSupply();
    void attachElex(CProElement& element) const;
    // Takes a fully read tree in place of the open one.
    void adoptTree(std::unique_ptr<ProjectTree> tree);
    BOOL runCalculation(CProElement* const* roots, int count, bool report);
    BOOL fail(ProjectFileResult result);

    std::unique_ptr<ProjectTree> m_tree;
    CWinApp* m_pMainApp = nullptr;
    CDocument* m_pDocument = nullptr;
    std::function<void()> m_modifiedHandler;
    BOOL m_bModified = FALSE;
    quint64 m_nChangeCount = 0;
    CProjektKonfig m_konfig;
    std::vector<const CRuntimeClass*> m_konfigPages;
    int m_nUwertNks = 2;
    int m_nCurrentPin = 0;
    int m_nCurGebaeudePin = 0;
    int m_nCurKesselPin = 0;
    bool m_bLoading = false;
    bool m_bLoadingCancelled = false;
    bool m_bWithoutComments = false;
    bool m_bCalculating = false;
    bool m_bCalcStopped = false;
    bool m_bStopReported = false;
    ProjectFileResult m_lastResult = ProjectFileResult::Ok;
    int m_nLastFileVersion = 0;
    CString m_strWorkingPath;
    CString m_strTitle;
    CFileStatus m_fileStatus;
    std::vector<CKivExtensionModule*> m_modules;
    std::vector<CKivModuleItem*> m_moduleItems;
    std::optional<std::vector<UINT>> m_savedActiveModules; // as the file read last names them
    std::vector<ElexRegistration> m_elexFactories;
    std::vector<std::unique_ptr<proEleViewParam>> m_viewParams;
    std::vector<DelegateEntry> m_delegates;
    std::vector<ElementListener> m_elementListeners;
};

// The current project; null while there is none.
CProjekt* kivPrj();
void kivMarkModified();
CProElement* kivCurGeb();
CProElement* kivGetCurrentPinel();
UINT kivGetCurrentModuleID();
void kivSetCurrentModuleID(UINT moduleId);
void kivDefKivModule(CKivModuleItem* item);
BOOL kivactivateModule(UINT moduleId, bool active);
// `text` is an action node ("Action" with "command" and "targetModule",
// target "0" for any module) in the node-tree text form. Each module, in
// registration order (only the target when one is named), gets OnAction
// with the command and the whole text until one answers other than -1.
// Answers that value (-1: no module took it, or the text was no action);
// `result` becomes the answer as a number, or a German message.
int kivCallAction(const CString& text, CString& result);
