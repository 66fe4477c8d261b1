/*
 * Puts the current net's commands on the toolbar in a fixed order: texts, image strip, checks,
 * then buttons. The strip is checked completely before the first button is added, so there are
 * either all buttons or none. The image list is shared state of the module, held here and read
 * through SchemeToolbarImages.
 */
#include "netmodules/win/SchemeToolbar.h"

#include "netmodules/NetConstants.h"
#include "netmodules/NetModuleState.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CLogger.h"
#include "netmodules/win/CApp.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/Resources.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "platform/projectcore/win/ToolbarStrip.h"

#include <algorithm>
#include <memory>
#include <span>

namespace NetModules {

namespace {

// The list must stay alive as long as the buttons do, since they are added with a bare pointer to
// it.
std::unique_ptr<CImageList>& images()
{
    static std::unique_ptr<CImageList> list;
    return list;
}

// The status-bar prompt and, after the line break, the tooltip of each
// command of the scheme toolbar.
struct tCommandText {
    UINT command;
    const char* text;
};
// Covers the commands of all nets, whichever is current. The whole string, line break included, is
// the key for the translation.
constexpr tCommandText kCommandTexts[] = {
    {13003, "Das Strangschema zeichnen und beschriften\nSchema zeichnen"},
    {13005, "Das gezeichnete Rohrnetz berechnen\nRererudu berechnen"},
    {13006, "Das Strangschema in einer Datei speichern\nSchemadatei speichern"},
    {13007, "Das aktuelle Strangschema löschen\nSchema löschen"},
    {13008, "Das Rohrnetz als ASD-Datei exportieren\nASD-Datei exportieren"},
    {13015, "Das Schema aus dem Bereich Trinkwasser importieren\nSchema aus Trinkwasser importieren"},
    {13016, "Das Schema aus dem Bereich Abwasser importieren\nSchema aus Abwasser importieren"},
};

} // namespace

void RegisterSchemeCommandTexts(HINSTANCE module)
{
    for (const tCommandText& entry : kCommandTexts) AfxRegisterString(module, entry.command, NetTr(entry.text));
}

bool AddSchemeToolbarButtons()
{
    // Dropped first, so that after a failed attempt SchemeToolbarImages answers null.
    images().reset();
    // Their texts first, so that every button has its tooltip and prompt.
    if (CApp* app = TheApp()) RegisterSchemeCommandTexts(app->m_hInstance);
    const std::span<const tToolbarButton> buttons = CurrentNet().toolbarButtons;
    int needed = 0;
    // Image indexes start at 0, so the highest one plus one is the count needed: with images 0, 2
    // and 5 the strip must hold at least 6.
    for (const tToolbarButton& button : buttons) needed = std::max(needed, button.image + 1);
    CString error;
    const QImage strip = LoadToolbarStrip(kivGetSupportPath(), "SchemeToolbar.bmp", error, CLocalizer::GetVersionName());
    if (!strip.isNull() && ToolbarStripCount(strip) < needed)
        error = CString::Formatted("Die Symbolleiste SchemeToolbar hat %d statt %d Bilder.", ToolbarStripCount(strip), needed);
    auto list = std::make_unique<CImageList>();
    // Reached only with no error so far, so an earlier message is not overwritten and a null strip
    // is not added.
    if (error.IsEmpty() && (!list->Create(ToolbarImageSize, ToolbarImageSize, ILC_COLOR32 | ILC_MASK, 0, 8) ||
                            list->Add(strip) < 0))
        error = "Die Symbolleiste SchemeToolbar ließ sich nicht in die Bildliste übernehmen.";
    if (!error.IsEmpty()) {
        // No buttons and no message box; the module works on without them.
        CLogger::Write("Symbolleiste", error);
        return false;
    }
    // Stored before the loop, because the buttons take their pointer from images().
    images() = std::move(list);
    for (const tToolbarButton& button : buttons) kivAddButton(images().get(), button.image, button.command, 0);
    return true;
}

const CImageList* SchemeToolbarImages() { return images().get(); }

} // namespace NetModules
