/*
 * Finds, loads and registers the program's modules at start. LoadLibraryFile is where this class
 * opens libraries itself, while most CAD-side modules are handed to the CAD host by path. Paths
 * are put together with Windows names and turned into disk names just before use. LoadCalcModule
 * registers each plug-in's module object with the project, and InitModules later walks that list,
 * so it must run after LoadCalcModules. Most failures are shown or logged and loading goes on;
 * only a failure to load or attach the host library makes StartCadHost answer false.
 */
#include "app/ModuleLoader.h"

#include "app/LoadFailure.h"
#include "platform/mfc/ModuleHandles.h"

#include "app/CadHost.h"
#include "app/ShellUi.h"
#include "platform/basekit/CDirPath.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/ModuleFileName.h"
#include "platform/basekit/Translation.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CEinheiten.h"
#include "platform/projectcore/CProjekt.h"

#include <QFileInfo>
#include <QLibrary>

#include <cerrno>
#include <cstring>

namespace {

// Suffixes of this build's libraries: ordinary ones and those built against
// the CAD engine.
constexpr const char* kSuffix = "_140x64";
constexpr const char* kCadSuffix = "_2k7x64";

// Who loads a CAD-side module and where it is looked for: the host or this class from the CAD
// folder, or this class through the FindModuleFile search starting in "Tools\\".
enum class LoadBy { CadHost, Library, ToolsLibrary };

struct CadModuleRow {
    const char* folderAndStem;
    const char* suffix;
    const char* extension;
    LoadBy how;
};

// The CAD-side modules in the order they must load: the per-net modules
// before the plug-ins that look their net objects up.
constexpr CadModuleRow kCadModules[] = {
    {"Enabler\\cadkit", kCadSuffix, ".dbx", LoadBy::CadHost},
    {"Enabler\\model3d", kCadSuffix, ".dbx", LoadBy::CadHost},
    {"Basis\\frameui", kSuffix, ".dll", LoadBy::CadHost},
    {"basekitext", kSuffix, ".dll", LoadBy::ToolsLibrary},
    {"Basis\\netkit", kSuffix, ".dll", LoadBy::CadHost},
    {"Basis\\pipetables", kSuffix, ".dll", LoadBy::CadHost},
    {"Fenwor\\designui", kSuffix, ".dll", LoadBy::Library},
    {"Fenwor\\schemeui", kCadSuffix, ".dbx", LoadBy::CadHost},
    {"Rererudu Heating\\heatnetui", kSuffix, ".dll", LoadBy::CadHost},
    {"Rererudu Trinkwasser\\waternetui", kSuffix, ".dll", LoadBy::CadHost},
    {"Rererudu Abwasser\\drainnetui", kSuffix, ".dll", LoadBy::CadHost},
    {"Rererudu Gas\\gasnetui", kSuffix, ".dll", LoadBy::CadHost},
    {"Badplanung\\bathroomui", kCadSuffix, ".dbx", LoadBy::CadHost},
    {"Rererudu Arx\\Rererudu", kCadSuffix, ".dbx", LoadBy::CadHost},
};

// For folders only: separators are unified and the path normalized, but no module name is mapped
// as DiskPath does.
CString diskFolder(const CString& programFolder)
{
    CString folder = programFolder;
    folder.Replace(u'\\', u'/');
    return CDirPath::Normalized(folder);
}

bool folderExists(const CString& programFolder)
{
    return QFileInfo(diskFolder(programFolder).ToQString()).isDir();
}

bool fileExists(const CString& diskPath) { return QFileInfo(diskPath.ToQString()).isFile(); }

CString systemText(int code) { return CString(std::strerror(code)); }

} // namespace

ModuleLoader::ModuleLoader(const CString& rootPath, ShellUi& ui, const CTranslationModule* translation)
    : m_root(rootPath), m_ui(ui), m_translation(translation)
{
}

// A QLibrary object going away does not unload its library: modules stay in
// the process, as other parts of it keep pointers into them.
ModuleLoader::~ModuleLoader() = default;

CString ModuleLoader::DiskPath(const CString& programPath)
{
    return CFilePath::Normalized(LinuxModuleFileName(programPath));
}

CString ModuleLoader::FileNameOf(const CString& programPath)
{
    return CFilePath(programPath).GetFileName();
}

// Without a translation module the text still passes through StripContext, so a context mark in it
// is not shown to the user.
CString ModuleLoader::translate(const CString& text) const
{
    return m_translation ? m_translation->TranslateText(text) : CTranslationModule::StripContext(text);
}

// The order of the candidates is the priority: a file beside the program wins over one in "Common
// Files". The folder is joined as it is and must end with a separator.
CString ModuleLoader::FindModuleFile(const CString& folder, const CString& name) const
{
    const CString candidates[] = {
        folder + name,
        folder + "..\\Common Files\\Dll\\" + name,
        folder + "..\\..\\Common Files\\Dll\\" + name,
        folder + "..\\..\\..\\Common Files\\Dll\\" + name,
        folder + "Tools\\" + name,
    };
    for (const CString& candidate : candidates) {
        // The test is made on the mapped disk name, as the Windows name need not exist on disk.
        const CString disk = DiskPath(candidate);
        if (fileExists(disk)) return disk;
    }
    // Nothing was found, yet a path is answered, so the caller's load fails with ENOENT and has a
    // file to name. For the folder "Tools\\" this last candidate is "Tools\\Tools\\" + name.
    return DiskPath(candidates[std::size(candidates) - 1]);
}

// The error code tells the cases apart: EINVAL for a path that is not absolute, ENOENT for a
// missing file, ENOEXEC when the loader refuses it. On success `error` is left untouched.
QLibrary* ModuleLoader::LoadLibraryFile(const CString& diskPath, LoadError& error)
{
    if (!CFilePath::IsAbsolute(diskPath)) {
        // Only the program's own folders are searched, never the working directory.
        error = {EINVAL, CString("Kein absoluter Pfad: ") + diskPath};
        return nullptr;
    }
    if (!fileExists(diskPath)) {
        error = {ENOENT, systemText(ENOENT)};
        return nullptr;
    }
    auto library = std::make_unique<QLibrary>(diskPath.ToQString());
    // The hint must be set before load() to have an effect.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        error = {ENOEXEC, CString(library->errorString())};
        return nullptr;
    }
    // Only loaded libraries are kept. The pointer handed out stays valid when the vector grows,
    // because the QLibrary object itself does not move.
    m_libraries.push_back(std::move(library));
    return m_libraries.back().get();
}

// `subFolder` is put straight between root and name, so it needs its own trailing separator. The
// message gives the name asked for and the error number; with `quiet` the reason is dropped
// altogether.
QLibrary* ModuleLoader::LoadModuleLibrary(const CString& name, const CString& subFolder, bool quiet)
{
    LoadError error;
    QLibrary* library = LoadLibraryFile(FindModuleFile(m_root + subFolder, name), error);
    if (!library && !quiet)
        m_ui.ShowMessage(CString::Formatted("\nError loading module: %s\n%i", name, error.code), CString(),
                         ShellUi::Icon::Error);
    return library;
}

// A host that loads but does not start is only logged: its CAD modules are still tried and the
// answer is true. IsCadHostStarted tells the two apart.
bool ModuleLoader::StartCadHost(CadHost& host)
{
    const CString hostFolder = m_root + "hostbridge\\";
    // Gives "hostbridge\\RealDwg_2k7x64\\"; without that folder the engine is expected in
    // "hostbridge\\" itself.
    CString engineFolder = hostFolder + CString::Formatted("RealDwg%s%s", "_2k7", "x64") + "\\";
    if (!folderExists(engineFolder)) engineFolder = hostFolder;
    engineFolder = diskFolder(engineFolder);

    if (host.NeedsLibrary()) {
        const CString library = DiskPath(hostFolder + "hostbridge" + kCadSuffix + ".dll");
        LoadError error;
        QLibrary* loaded = LoadLibraryFile(library, error);
        // A library that loads but cannot be attached is treated like one that did not load, so
        // both end in the message below.
        if (loaded && !host.Attach(*loaded)) {
            error = {ENOEXEC, CString("Die Bibliothek bietet den CAD-Host nicht an.")};
            loaded = nullptr;
        }
        if (!loaded) {
            m_ui.ShowMessage(CString::Formatted("Failed to load module:\n%s\n\nError %i\n%s", library, error.code,
                                                error.text),
                             CString(), ShellUi::Icon::Error);
            return false;
        }
    }
    m_cadHostStarted = host.initHostbridge(true, engineFolder);
    if (!m_cadHostStarted) CLogger::Write("CAD-Host nicht gestartet", engineFolder);
    LoadCadModules(host);
    return true;
}

// The last choice is not checked for existence; if it is missing too, the modules simply fail to
// load one by one.
CString ModuleLoader::CadFolder() const
{
    CString folder;
    if (folderExists(m_root + "..\\CAD\\"))
        folder = m_root + "..\\CAD\\";
    else if (folderExists(m_root + "CAD\\"))
        folder = m_root + "CAD\\";
    else
        folder = m_root + "..\\ProgCS\\";
    return diskFolder(folder);
}

void ModuleLoader::LoadCadModules(CadHost& host)
{
    const CString cadFolder = CadFolder();
    for (const CadModuleRow& row : kCadModules) {
        // The first row gives "Enabler\\cadkit_2k7x64.dbx". The name is appended directly to the
        // folder, and DiskPath then settles the mixed separators.
        const CString file = CString(row.folderAndStem) + row.suffix + row.extension;
        bool loaded = false;
        CString path;
        switch (row.how) {
        case LoadBy::CadHost:
            path = DiskPath(cadFolder + file);
            loaded = host.loadCadModule(path);
            break;
        case LoadBy::Library: {
            path = DiskPath(cadFolder + file);
            LoadError error;
            loaded = LoadLibraryFile(path, error) != nullptr;
            break;
        }
        case LoadBy::ToolsLibrary: {
            // Unlike the other rows this one does not use the CAD folder: it tries "Tools\\" first
            // and then the "Common Files" folders above it.
            path = FindModuleFile(m_root + "Tools\\", file);
            LoadError error;
            loaded = LoadLibraryFile(path, error) != nullptr;
            break;
        }
        }
        // A CAD-side module that is not there is simply absent; the host
        // logs its own reasons.
        if (!loaded && row.how != LoadBy::CadHost) CLogger::Write("Modul nicht geladen", path);
    }
}

const std::vector<CString>& ModuleLoader::CalcModuleStems()
{
    static const std::vector<CString> stems = {
        "EnEV",       "warmcalc",      "warmcalcalt",   "chillcalc", "radsizing", "panelheatcool",
        "LUFT",       "ventunit",      "taskplan",      "Angebot",   "netheating", "netdrinkwater",
        "netwastewater", "netgas",     "Vorwand",       "partsview", "chillcalcdyn"};
    return stems;
}

void ModuleLoader::LoadCalcModules()
{
    // The stem "EnEV" becomes "EnEV_140x64.dll" in the program folder. A plug-in that fails does
    // not stop the ones after it.
    for (const CString& stem : CalcModuleStems()) LoadCalcModule(m_root + stem + kSuffix + ".dll");
}

// What the user sees of a failure depends on the file. An absent plug-in is only logged, as not
// every installation need have it. One that is present but cannot be loaded brings a message.
BOOL ModuleLoader::LoadCalcModule(const CString& path)
{
    const CString disk = DiskPath(path);
    LoadError error;
    QLibrary* library = LoadLibraryFile(disk, error);
    if (!library) {
        const LoadFailure failure = LoadFailure::FromLoaderText(error.text);
        if (fileExists(disk) && failure.kind != LoadFailure::Kind::Other) {
            // One message per missing part, however many plug-ins need it.
            const CString part = failure.library + u'|' + failure.function;
            // insert answers true in `second` only for a new key. A second plug-in lacking the
            // same part is therefore logged without another message.
            if (m_reportedParts.insert(part).second)
                m_ui.ShowMessage(failure.Message(GetModuleFilePath(nullptr)), CString(), ShellUi::Icon::Error);
            CLogger::Write("Modul nicht geladen", disk + ": " + error.text);
        } else if (fileExists(disk)) {
            m_ui.ShowMessage(
                CString::Formatted("Error Loading File:\n\n\"%s\"\n\nWindows Fehlermeldung: %s\nHint for developers:\n"
                                   "If module is present check this module for missing delayloads\n"
                                   "or other missing dependent modules.",
                                   disk, error.text),
                "Error", ShellUi::Icon::Information);
        } else {
            CLogger::Write("Modul nicht vorhanden", disk);
        }
        return FALSE;
    }
    // The decorated name is the 32-bit stdcall form, with "@0" for no argument bytes; the plain
    // name is tried when it is absent.
    auto entry = reinterpret_cast<ModuleExport>(library->resolve("_hvacdeskFunc10@0"));
    if (!entry) entry = reinterpret_cast<ModuleExport>(library->resolve("hvacdeskFunc10"));
    // The library is already in m_libraries and stays loaded, although no module is registered
    // from it.
    if (!entry) {
        CLogger::Write("Modul ohne hvacdeskFunc10", disk);
        return FALSE;
    }
    // Set before entry() runs, so the splash names the plug-in whose code is being called.
    m_ui.SetSplashText(translate("Module werden geladen ...") + FileNameOf(path));
    return CProjekt::addModule(kivPrj(), entry());
}

// The master-data button comes first and is added even when there is no project. The answer is 0
// in either case.
int ModuleLoader::InitModules(const std::function<void()>& addMasterDataButton)
{
    if (addMasterDataButton) addMasterDataButton();
    CProjekt* prj = kivPrj();
    if (!prj) return 0;
    // Cleared first because the loop only adds bits; flags of an earlier run would otherwise
    // remain.
    prj->m_nModuleFlags = 0;
    // The sense is reversed: a stored 0 passes TRUE, any other value FALSE.
    CEinheiten::setEinheitsGruppe(prj->Konfig().useSIeinheiten == 0 ? TRUE : FALSE);
    const CString initialising = translate("Module werden initialisiert ...");
    POSITION pos = prj->getFirstModule();
    while (pos) {
        CKivExtensionModule* module = prj->getNextModule(pos);
        if (!module) continue;
        m_ui.SetSplashText(initialising + module->GetModuleTitle());
        module->InitModule();
        module->TakeTabsFromFlags();
        // Read after both calls above, so flags they change are counted. Modules with 0x1 and 0x4
        // give the project 0x5.
        prj->m_nModuleFlags |= module->m_nModuleFlags;
    }
    // Fired after the loop, so listeners find every module initialised and the project's flags
    // complete.
    prj->fireDelegates(2, nullptr, nullptr);
    return 0;
}
