#include "app/AppStartup.h"

#include "app/AutomationServer.h"
#include "app/BuildConstants.h"
#include "app/CadHost.h"
#include "app/CommandLineSwitches.h"
#include "app/CrashRecovery.h"
#include "app/EditionStartup.h"
#include "app/ProgramCommandLine.h"
#include "app/ShellFileType.h"
#include "app/ShellUi.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLangFilter.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/CommandLine.h"
#include "platform/basekit/Edition.h"
#include "platform/basekit/Translation.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/basekit/tvkLibraryFilesManager.h"
#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivElementDataModifier.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/render3d/Render3d.h"
#include "platform/stocklib/CMatManager.h"
#include "platform/webcheck/WebCheck.h"

#include <QDir>
#include <QFileInfo>

#include <clocale>
#include <optional>

#ifndef HVACDESK_VERSION
#define HVACDESK_VERSION "0"
#endif

AppStartup::AppStartup(Windows& windows, CadHost& cadHost, std::vector<CString> arguments, CString programPath)
    : m_windows(windows), m_cadHost(cadHost), m_arguments(std::move(arguments)),
      m_strProgramPath(std::move(programPath)), m_project(std::make_unique<CProjekt>())
{
}

// The desktop's tools that start-up ran write into the user's folders: the
// program ends after them.
AppStartup::~AppStartup() { ShellFileType::WaitForTools(); }

CString AppStartup::commandLine() const { return JoinCommandLine(m_arguments); }

CString AppStartup::localised(const CString& path, int a, int b, int c, int d) const
{
    return CLocalizer::GetLocalizedFileEx(path, a, b, c, d, kivAppVersionName().GetString());
}

BOOL AppStartup::InitInstance()
{
    // Every early end below is an error unless it says otherwise.
    m_bStartFailed = true;
    ShellUi& ui = m_windows.Ui();

    // 1-6: the component model, OLE and the common controls need no start
    // here; the common library is part of the program. Numbers are written
    // with a decimal point whatever the user's locale.
    m_translation = CTranslationManager::GetInstance()->AddModule("hvacdesk");
    std::setlocale(LC_NUMERIC, "C");

    // 7: the program file.
    if (m_strProgramPath.IsEmpty()) return FALSE;

    // 8-9: the edition.
    const CString support = kivGetSupportPath();
    const EditionStartup::Status loaded = EditionStartup::Load(commandLine(), support);
    if (loaded != EditionStartup::Status::Ok) {
        ui.ShowMessage(EditionStartup::FailureMessage(loaded, m_translation), CString(), ShellUi::Icon::Error);
        return FALSE;
    }
    const CString editionName = Edition::GetEditionName();
    CLocalizer::SetEditionData(editionName, Edition::GetVersionName());
    kivSetAppVersionName(Edition::GetVersionName());
    m_nEditionVersion = EditionStartup::VersionNumber();
    const EditionStartup::Status checked = EditionStartup::Check();
    if (checked == EditionStartup::Status::VersionOutOfRange) return FALSE;
    if (checked != EditionStartup::Status::Ok) {
        ui.ShowMessage(EditionStartup::FailureMessage(checked, m_translation), CString(), ShellUi::Icon::Stop);
        return FALSE;
    }

    // 10-11: registry profile and log, one log folder per edition.
    CRegUtil::setRegistryKey(build::RegistryCompany, editionName);
    if (CLogger::SetLogDir(CString(QDir::tempPath()) + "/" + editionName)) {
        CLogger::PurgeLogFiles(30);
        CLogger::Start();
        CLogger::WriteStartup(CString("hvacdesk ") + HVACDESK_VERSION);
    }
    CrashRecovery::InstallTerminateHandler(editionName);

    // 12-18 read the settings through one open registry.
    std::optional<CRegUtil::WriteBatch> readBatch;
    readBatch.emplace();

    // 12: switches.
    m_settings.ReadInternSwitches();
    const CommandLineSwitches switches =
        CommandLineSwitches::Parse(m_arguments, m_settings.m_strInternSwitch, m_settings.m_strInternSwitch2);
    if (switches.debug) kivgd()->bDebug = 1;
    m_bInternMode = switches.internMode;
    m_bInternMode2 = switches.internMode2;

    // 13-14: localiser, the edition's regions and languages.
    CLocalizer::init(kivGetRootPath());
    CLangFilter::Init(support + "filter.ppx", CLocalizer::GetEditionName());
    const CStringArray& regions = CLangFilter::GetRegionAbbrList();
    const auto listed = [&regions](const CString& token) {
        for (INT_PTR i = 0; i < regions.GetSize(); ++i)
            if (regions[i] == token) return true;
        return false;
    };
    if (!listed(CLocalizer::GetMyRegionsToken()) && listed("DEU")) CLocalizer::changeRegionTo("DEU", 0);
    CString language, printLanguage;
    CRegUtil::getLanguage(language, TRUE);
    CRegUtil::getPrintLanguage(printLanguage, TRUE);
    CLangFilter::CheckLanguage(language, 0);
    CLangFilter::CheckLanguage(printLanguage, 1);
    CTranslationManager::GetInstance()->SetLanguage(language);
    CTranslationManager::GetInstance()->SetPrintLanguage(printLanguage);

    // 16-17: document template and the project file type in the desktop.
    m_strProjectExtension = m_windows.RegisterDocTemplate();
    ShellFileType::Register(m_strProgramPath, editionName + " " + m_translation->TranslateText("Projekt"));

    // 18: styles and settings.
    m_styles.LoadVisualStyles(support + "Styles/");
    AppSettings::Context context;
    context.translation = m_translation;
    context.styles = &m_styles;
    context.editionName = editionName;
    context.versionName = Edition::GetVersionName();
    m_settings.ReadSettings(*m_project, context);
    m_strStylePath = support + "Styles/" + m_settings.m_strStyleFile;
    if (!readBatch->Commit()) AppSettings::LogWriteFailure();
    readBatch.reset();

    // 19-20: the main frame, laid out before the long steps.
    if (!m_windows.CreateMainFrame()) return FALSE;
    if (!m_windows.PumpPendingMessages()) { // asked to quit; the framework's ExitInstance follows
        m_bStartFailed = false;
        return FALSE;
    }

    // 21-23: workbench, logo, splash.
    m_windows.ShowModuleOverview(m_settings.m_nShowModuleOverview != 0);
    m_windows.SetProgramLogo(localised(support + "ProgrammLogo.png", 1, 1, 0, 1));
    CString splash = localised(support + "Splash.bmp", 1, 1, 0, 1);
    if (!QFileInfo(splash.ToQString()).isFile()) splash = localised(support + "Splash.png", 1, 1, 0, 1);
    if (QFileInfo(splash.ToQString()).isFile()) m_windows.ShowSplash(splash);
    if (CLangFilter::CheckLanguage(language, 0) == 0) CTranslationManager::GetInstance()->SetLanguage(language);
    if (CLangFilter::CheckLanguage(printLanguage, 1) == 0)
        CTranslationManager::GetInstance()->SetPrintLanguage(printLanguage);

    // 24, 26: online use of the catalogues, the localiser and the materials;
    // the element data editors.
    setEnableCatalogManagerOnlineUsage(true);
    setEnableLocalizerOnlineUsage(true);
    CMatManager::setEnableOnlineUsage(true);
    KivElementDataModifier::edmGlobalInit();

    // 25: the product catalogues.
    tvkCatalogManager::getInstance()->init(CString("Desktop.info"), CLocalizer::GetMyRegionsToken(), CStringArray());

    // 27: the help folder.
    m_strHelpFolder = localised(support + CString::Formatted("Help_%s/", kivAppVersionName()), 0, 1, 0, 0);
    if (!QFileInfo(m_strHelpFolder.ToQString()).isDir()) m_strHelpFolder = localised(support + "Help/", 0, 1, 0, 0);

    // 28-29: CAD host, CAD-side modules, the switched-off hints' key, plug-ins,
    // their initialisation.
    m_loader = std::make_unique<ModuleLoader>(kivGetRootPath(), ui, m_translation);
    if (!m_loader->StartCadHost(m_cadHost)) return FALSE;
    m_windows.SetWarningsRegistryPath(CRegUtil::getAppRegPath() + "Warnings");
    m_loader->LoadCalcModules();
    ui.SetSplashText(m_translation->TranslateText("Module werden initialisiert ..."));
    m_loader->InitModules([this] { m_windows.AddMasterDataButton(); });

    // 30-31: output pane, print themes.
    m_windows.ShowOutputPane(m_settings.m_nShowAusgabeleiste != 0);
    m_project->InitDruckThema();

    // 32: the CAD connection's start command and version choice.
    CUseAdsFunktion::SetParameter("ALL", CRegUtil::getString(CRegUtil::getCommonRegPath(), CString("CadStartCommand")));
    CUseAdsFunktion::UseAcad2k(m_project->Konfig().acUseAcad2k != 0);

    // 33: the hover hint.
    m_windows.CreateHintWindow();

    // 34: start time.
    m_startTime = std::time(nullptr);

    // 35-36: the automation server when the installation names it, and the
    // bus's service file that starts the program for it ("/Unregister"
    // removes it; a start by the bus leaves it as it is).
    const AutomationConfig automation = AutomationConfig::FromRegistry();
    if (automation.IsSet()) {
        m_automation = std::make_unique<AutomationServer>();
        m_automation->Start(automation, [this] { return m_windows.BringMainWindowToFront(); }, kivCallAction);
        const AutomationStart start = AutomationStartOf(m_arguments);
        CString error;
        if (start == AutomationStart::Unregister) AutomationServer::RemoveServiceFile(automation);
        else if (start == AutomationStart::Normal &&
                 !AutomationServer::WriteServiceFile(automation, m_strProgramPath.ToQString(), error))
            CLogger::Write("Automation", error);
    }

    // 37-38: what to open; a crash-recovery file first.
    StartupCommand command = StartupCommand::FromArguments(m_arguments);
    command.PreferRecoveryFile(m_settings.m_strExceptionBackup, m_settings.m_strExceptionBackupPath);
    const CString missing = command.CheckFileExists();
    if (!missing.IsEmpty()) ui.ShowMessage(missing, CString(), ShellUi::Icon::Information);
    if (!m_windows.ProcessShellCommand(command)) return FALSE;

    // 39: the menu's terms for the project (the intern-mode entries came with the menu bar).
    m_windows.RenameMenuTerms();

    // 41: automatic CAD connection.
    CString target;
    if (GetArgumentFromCmdLine(commandLine(), "AutoConnectTo", target))
        if (const auto version = CommandLineSwitches::ParseAutoConnectTo(target)) m_windows.ConnectCad(*version);

    // 43-45: crash marker, first tab, splash away.
    m_nCrashMarker = CrashRecovery::TakeCrashMarker();
    m_windows.EndWorkbenchStartup(m_nCrashMarker != 0);
    ui.SetSplashText(CString());
    m_windows.HideSplash();

    // 46: news arriving show in their notification form.
    LiveAnnouncement::InitNotification([this] { m_windows.ShowNewsNotification(); });

    // 47, 49: start-up done; a headless run ends here.
    kivgd()->AppIsInitiating(FALSE);
    // 48: the grid controls' copy options.
    render3d::EnableGridCopyOptions();
    CLogger::Write("Gestartet", editionName);
    m_bStartFailed = false;
    if (BetaCode::Check("HEADLESS")) {
        m_windows.CloseDocument();
        return FALSE;
    }
    return TRUE;
}

int AppStartup::ExitInstance()
{
    if (m_bExited) return 0;
    m_bExited = true;
    LiveAnnouncement::InitNotification(nullptr); // it calls into these windows

    // Settings and recent files in one batch: the registry file is
    // replaced once, and only when something changed.
    {
        CRegUtil::WriteBatch batch;
        m_windows.SaveRecentFiles();
        m_settings.WriteSettings(*m_project);
        if (!batch.Commit()) AppSettings::LogWriteFailure();
    }
    CMatManager::SaveModified(TRUE);
    CMatManager::DeInitialize();
    POSITION pos = m_project->getFirstModule();
    while (pos)
        if (CKivExtensionModule* module = m_project->getNextModule(pos)) module->ResetData();
    CProElement::clearChildClassList();
    m_project->SetMainApp(nullptr);
    tvkCatalogManager::release();
    if (m_loader && m_loader->IsCadHostStarted()) m_cadHost.uninitHostbridge();
    tvkLibraryFilesManager::getInstance()->unInit();
    kivResetHistory(0);
    CLogger::Write("Stop", "");
    CLogger::Stop();
    return 0;
}
