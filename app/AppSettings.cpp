/*
 * Moves the program's settings between the registry and three holders: this object, the project
 * and the project's configuration record. Most configuration values are rows of one table that
 * both ReadSettings and WriteSettings walk, so names and order cannot drift apart; the scheme text
 * height is slotted in after a fixed row. Stored values are checked or normalised on reading,
 * while writing passes nearly everything on as it stands. ReadInternSwitches works separately from
 * both.
 */
#include "app/AppSettings.h"

#include "app/VisualStyleList.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Translation.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivPaths.h"

#include <QFileInfo>

#include <cstring>
#include <variant>

namespace {

using KonfigField = std::variant<int CProjektKonfig::*, CString CProjektKonfig::*, BYTE CProjektKonfig::*>;

// One row of the table. The type of the member pointer in field decides which default counts:
// intDefault for int and BYTE members, textDefault for CString members.
struct KonfigValue {
    const char* name;
    KonfigField field;
    int intDefault;
    const char* textDefault;
    bool translated;       // the default is a translation key
    bool defaultWhenEmpty; // an empty stored text counts as missing
};

// The member's name is also the name of the registry value, so renaming a member would lose what
// is stored under the old name. INT_VALUE(acDraw3d, 1) gives "acDraw3d", the pointer to that
// member and the default 1.
#define INT_VALUE(name, def) {#name, &CProjektKonfig::name, def, nullptr, false, false}
#define BYTE_VALUE(name, def) {#name, &CProjektKonfig::name, def, nullptr, false, false}
#define TEXT_VALUE(name, def) {#name, &CProjektKonfig::name, 0, def, false, false}
// Layer names differ by language, so their default is a key to translate; a stored name is taken
// as it is.
#define LAYER_VALUE(name, def) {#name, &CProjektKonfig::name, 0, def, true, false}
// An empty text is never kept for these rows on reading, unlike in TEXT_VALUE and LAYER_VALUE
// rows.
#define NAME_VALUE(name, def) {#name, &CProjektKonfig::name, 0, def, false, true}

// The configuration values in the order they are read and written. The
// scheme text height follows "acLayerRuekl"; it is a text holding a number
// and handled on its own.
const KonfigValue kKonfigValues[] = {
    INT_VALUE(acEinheit, 0),
    INT_VALUE(acDraw3d, 1),
    INT_VALUE(acMStab, 0),
    INT_VALUE(acHoeheuefb, 100),
    INT_VALUE(acHKFilled, 0),
    INT_VALUE(acWandabstand, 30),
    TEXT_VALUE(acColorRahmen, "VONLAYER"),
    TEXT_VALUE(acColorTexte, "VONLAYER"),
    TEXT_VALUE(acColorHk, "VONLAYER"),
    LAYER_VALUE(acLayerRahmen, "@Vorgabelayer HK Zeichnen@A____ZEICHNEN"),
    LAYER_VALUE(acLayerTexte, "@Vorgabelayer HK Zeichnen@H____TEXTE"),
    LAYER_VALUE(acLayerTexteHK, "@Vorgabelayer HK Zeichnen@H____TEXTE"),
    LAYER_VALUE(acLayerHk, "@Vorgabelayer HK Zeichnen@H____HEIZKP"),
    TEXT_VALUE(acHKBLOCK, "HKBLOCK"),
    TEXT_VALUE(acHKVBLOCK, "HKVBLOCK"),
    TEXT_VALUE(acHkVentil, "HkVentil"),
    TEXT_VALUE(acHKText3d, "HK_TEXT_G"),
    TEXT_VALUE(acHKTextss, "HK_TEXT_S"),
    TEXT_VALUE(acSttextg, "ST_TEXTG"),
    TEXT_VALUE(acColorVorl, "VONLAYER"),
    TEXT_VALUE(acColorRuekl, "VONLAYER"),
    LAYER_VALUE(acLayerVorl, "@Vorgabelayer HK Zeichnen@H____ZEICHNEN_VL"),
    LAYER_VALUE(acLayerRuekl, "@Vorgabelayer HK Zeichnen@H____ZEICHNEN_RL"),
    // "acSsTextHoehe" here
    INT_VALUE(acSsAbstandHkHk, 600),
    INT_VALUE(acSsHkTextYOff, 1600),
    INT_VALUE(acSsAbstandStSt, 400),
    INT_VALUE(acSsAbstandVR, 40),
    INT_VALUE(acSsAbstandsde, 10),
    INT_VALUE(acSsAbstandsfb, 10),
    INT_VALUE(acSsbDrawDecke, 1),
    INT_VALUE(acSsbHkGleich, 0),
    NAME_VALUE(acRatextg, "RA_TEXTG_COMPLETE"),
    NAME_VALUE(acWotextg, "WO_TEXTG"),
    NAME_VALUE(acGetextg, "GE_TEXTG"),
    NAME_VALUE(acBatextg, "BA_TEXTG"),
    INT_VALUE(acDrawAnsichtsEbene, 0),
    INT_VALUE(acAutoUpdate, 0),
    INT_VALUE(acAutoSaveDrawing, 1),
    TEXT_VALUE(strHkAnschlussset, "Heizung.ArtikelSetGruppen"),
    TEXT_VALUE(strHkAnschlussGroup, "AN019"),
    BYTE_VALUE(acUseAcad2k, 1),
    BYTE_VALUE(useSIeinheiten, 1),
};
// Must match the name of a table row exactly; without a match the text height would be neither
// read nor written.
constexpr const char* kTextHeightAfter = "acLayerRuekl";
constexpr const char* kTextHeightName = "acSsTextHoehe";
constexpr double kTextHeightDefault = 3.5;

#undef INT_VALUE
#undef BYTE_VALUE
#undef TEXT_VALUE
#undef LAYER_VALUE
#undef NAME_VALUE

// The company is part of the registry path, so without one there is no section to work on.
bool haveRegistry() { return !CRegUtil::getRegCompany().IsEmpty(); }

// Returns the fallback itself on failure and does not depend on what the failed read left in
// value.
int readInt(const CString& section, const char* name, int fallback)
{
    int value = fallback;
    return CRegUtil::readInt(section, name, value) ? value : fallback;
}

// The visitor is compiled once per member type, and the branch for T picks the matching registry
// call. Whatever the member held before is overwritten, if need be by the default.
void readKonfigValue(CProjektKonfig& konfig, const KonfigValue& v, const CString& section,
                     const CTranslationModule* translation)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(konfig.*member)>;
            if constexpr (std::is_same_v<T, CString>) {
                CString value;
                const bool read = CRegUtil::readString(section, v.name, value);
                // A stored empty text is a valid choice for most rows; only rows with
                // defaultWhenEmpty replace it.
                if (!read || (v.defaultWhenEmpty && value.IsEmpty())) {
                    const CString fallback(v.textDefault);
                    // The whole key, with its context between the '@' signs, goes to the
                    // translation. Without a translation module, or for a row that is not
                    // translated, the default passes through StripContext.
                    value = v.translated && translation ? translation->TranslateText(fallback)
                                                        : CTranslationModule::StripContext(fallback);
                }
                konfig.*member = value;
            } else if constexpr (std::is_same_v<T, BYTE>) {
                // Any number but zero becomes 1, so a stored 5 is written back as 1.
                konfig.*member = readInt(section, v.name, v.intDefault) != 0 ? 1 : 0;
            } else {
                konfig.*member = readInt(section, v.name, v.intDefault);
            }
        },
        v.field);
}

bool writeKonfigValue(const CProjektKonfig& konfig, const KonfigValue& v, const CString& section)
{
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(konfig.*member)>>;
            // The record is const here and so is the member's type; without remove_cv_t a text
            // would miss this branch and end up in the number cast.
            if constexpr (std::is_same_v<T, CString>)
                return CRegUtil::writeString(section, v.name, konfig.*member);
            else
                return CRegUtil::writeInt(section, v.name, static_cast<int>(konfig.*member));
        },
        v.field);
}

double readTextHeight(const CString& section)
{
    CString text;
    if (!CRegUtil::readString(section, kTextHeightName, text)) return kTextHeightDefault;
    bool ok = false;
    const double value = text.ToQString().trimmed().toDouble(&ok);
    return ok ? value : kTextHeightDefault;
}

} // namespace

// The list is exact, with no rounding to a neighbour, and 0 is an accepted value.
bool AppSettings::IsAcceptedAutosaveInterval(int seconds)
{
    switch (seconds) {
    case 0:
    case 120:
    case 300:
    case 900:
    case 1800:
    case 3600:
        return true;
    default:
        return false;
    }
}

CString AppSettings::SectionPath() { return CRegUtil::getAppRegPath(); }

// The present values serve as fallbacks, so a switch that is not stored keeps its built-in text.
void AppSettings::ReadInternSwitches()
{
    if (!haveRegistry()) return;
    const CString section = SectionPath();
    m_strInternSwitch = CRegUtil::getString(section, "InternModeSwitch", m_strInternSwitch);
    m_strInternSwitch2 = CRegUtil::getString(section, "InternMode2Switch", m_strInternSwitch2);
}

bool AppSettings::ReadSettings(CProjekt& prj, const Context& context)
{
    if (!haveRegistry()) return false;
    const CString section = SectionPath();

    CRegUtil::readString(section, "DruckKopf", m_strDruckKopf);
    m_nBeepAtError = readInt(section, "BeepAtError", 1);
    m_nAutosaveInterval = readInt(section, "BACKUP", DefaultAutosaveInterval);
    // A stored 600 is not in the list and becomes 900.
    if (!IsAcceptedAutosaveInterval(m_nAutosaveInterval)) m_nAutosaveInterval = DefaultAutosaveInterval;
    readHeadLogo(prj, context);
    prj.m_nOpPgmvDrucken = readInt(section, "opPgmvDrucken", 1);
    prj.m_nBruttoZuerst = 1; // "Bruttozuerst": the stored value has no effect

    CProjektKonfig& konfig = prj.Konfig();
    for (int i = 0; i < static_cast<int>(std::size(kKonfigValues)); ++i) {
        readKonfigValue(konfig, kKonfigValues[i], section, context.translation);
        // Reads the height right after its neighbour, the same place WriteSettings gives it.
        if (std::strcmp(kKonfigValues[i].name, kTextHeightAfter) == 0) konfig.acSsTextHoehe = readTextHeight(section);
    }
    int places = 0;
    // The setter is called only for a stored value; otherwise the project keeps the number it has.
    if (CRegUtil::readInt(section, "iUwertNks", places)) prj.set_iUwertNks(places);

    CString storedStyle;
    const bool haveStyle = CRegUtil::readString(section, "AppLookStyle", storedStyle);
    // A null pointer tells ChooseStyle that nothing is stored, which differs from a stored empty
    // text. Without a style list a stored name is taken unchecked, and a missing one is built from
    // the version name.
    if (context.styles)
        m_strStyleFile = context.styles->ChooseStyle(context.editionName, context.versionName,
                                                     haveStyle ? &storedStyle : nullptr);
    else
        m_strStyleFile = haveStyle ? storedStyle : context.versionName + "_Style.xml";

    m_nShowModuleOverview = readInt(section, "ShowModuleOverview", 1);
    m_nShowAusgabeleiste = readInt(section, "ShowAusgabeleiste", 1);

    // The crash-recovery file is offered once: the value goes as it is read.
    m_strExceptionBackup.Empty();
    CRegUtil::readString(section, "ExceptionBackup", m_strExceptionBackup);
    CRegUtil::deleteValue(section, "ExceptionBackup");
    // Treated like the backup file itself, so an old path cannot be paired with a later backup.
    m_strExceptionBackupPath.Empty();
    CRegUtil::readString(section, "ExceptionBackupPath", m_strExceptionBackupPath);
    CRegUtil::deleteValue(section, "ExceptionBackupPath");

    // Marks the record as read only after all rows are filled; the early return without a registry
    // leaves the mark alone.
    konfig.iGelesen = 1;
    return true;
}

// Leaves a name in the project in every case: the stored logo if its file exists, else the
// localised standard one.
void AppSettings::readHeadLogo(CProjekt& prj, const Context& context) const
{
    const CString section = SectionPath();
    CString logo;
    // These two names count as nothing stored and lead to the standard logo.
    if (!CRegUtil::readString(section, "HeadLogo", logo) || logo == "LOGO.BMP" || logo == "_HeadLogo.BMP")
        logo.Empty();
    const CString layouts = kivGetUserStandardsPath() + "PrintLayouts/";
    // The stored text may be a path of its own or a file in the user's PrintLayouts folder; it is
    // dropped only when neither exists.
    if (!logo.IsEmpty() && !QFileInfo(logo.ToQString()).isFile() &&
        !QFileInfo((layouts + logo).ToQString()).isFile())
        logo.Empty();
    if (logo.IsEmpty()) {
        const CString localised = CLocalizer::GetLocalizedFileEx(layouts + "HeadLogo.bmp", 0, 0, 0, 0,
                                                                 context.versionName.GetString());
        // Only the file name is kept. ReverseFind gives -1 when there is no separator, so Mid(0)
        // then keeps the whole text; "/a/PrintLayouts/HeadLogo.bmp" becomes "HeadLogo.bmp".
        logo = localised.Mid(localised.ReverseFind(u'/') + 1);
        logo = logo.Mid(logo.ReverseFind(u'\\') + 1);
    }
    prj.m_strHeadLogo = logo;
}

bool AppSettings::WriteSettings(CProjekt& prj) const
{
    if (!haveRegistry()) return false;
    const CString section = SectionPath();
    // Collects the results with &=, which does not short-circuit, so one failed value does not
    // stop the others from being written.
    bool ok = true;
    ok &= CRegUtil::writeString(section, "DruckKopf", m_strDruckKopf) != FALSE;
    ok &= CRegUtil::writeInt(section, "BeepAtError", m_nBeepAtError) != FALSE;
    // The interval is -1 until it is read, and the default is stored in its place.
    ok &= CRegUtil::writeInt(section, "BACKUP", m_nAutosaveInterval < 0 ? DefaultAutosaveInterval
                                                                        : m_nAutosaveInterval) != FALSE;
    ok &= CRegUtil::writeString(section, "HeadLogo", prj.m_strHeadLogo) != FALSE;
    ok &= CRegUtil::writeInt(section, "opPgmvDrucken", prj.m_nOpPgmvDrucken) != FALSE;
    ok &= CRegUtil::writeInt(section, "Bruttozuerst", prj.m_nBruttoZuerst) != FALSE;

    const CProjektKonfig& konfig = prj.Konfig();
    for (int i = 0; i < static_cast<int>(std::size(kKonfigValues)); ++i) {
        ok &= writeKonfigValue(konfig, kKonfigValues[i], section);
        // Stored as text with six decimals: 3.5 becomes "3.500000", which readTextHeight turns
        // back into 3.5.
        if (std::strcmp(kKonfigValues[i].name, kTextHeightAfter) == 0)
            ok &= CRegUtil::writeString(section, kTextHeightName, CString::Formatted("%f", konfig.acSsTextHoehe)) !=
                  FALSE;
    }
    ok &= CRegUtil::writeInt(section, "iUwertNks", prj.iUwertNks()) != FALSE;
    ok &= CRegUtil::writeString(section, "AppLookStyle", m_strStyleFile) != FALSE;
    ok &= CRegUtil::writeInt(section, "ShowModuleOverview", m_nShowModuleOverview) != FALSE;
    ok &= CRegUtil::writeInt(section, "ShowAusgabeleiste", m_nShowAusgabeleiste) != FALSE;
    return ok;
}

// WriteSettings does not call this itself. Its false may also mean that there is no registry, so
// the caller decides whether the message fits.
void AppSettings::LogWriteFailure()
{
    CLogger::Write("Einstellungen", "Die Einstellungen konnten nicht gespeichert werden: " + CRegUtil::getRegistryFile());
}
