/*
 * Fetches the translation module from the running application on each call; without one, the text
 * comes back unchanged.
 */
#include "app/ShellTranslation.h"

#include "app/CHvacdeskApp.h"
#include "platform/basekit/Translation.h"

const CTranslationModule* ShellTranslation()
{
    auto* app = dynamic_cast<CHvacdeskApp*>(AfxGetApp());
    return app ? app->Startup().Translation() : nullptr;
}

CString ShellTranslate(const CString& text)
{
    const CTranslationModule* tr = ShellTranslation();
    return tr ? tr->TranslateText(text) : text;
}
