/*
 * Answers null at once and ignores both arguments.
 */
#include "platform/designui/win/CDlgWohnungsstation.h"

CNode* CDlgWohnungsstation::ShowDialog(CNode*, CWnd*) { return nullptr; }
