/*
 * Answers for the building data dialog without opening any window.
 */
#include "platform/projectcore/KivDialogs.h"

BOOL kivDialogGebaeudeDaten(bool) { return FALSE; }
