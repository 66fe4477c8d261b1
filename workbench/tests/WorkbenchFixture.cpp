/*
 * Routes WM_KIV_SHOW_ELEMENT to the recording handler, leaving other messages to CWnd.
 */
#include "workbench/tests/WorkbenchFixture.h"

BEGIN_MESSAGE_MAP(RecordingMainWnd, CWnd)
    ON_MESSAGE(WM_KIV_SHOW_ELEMENT, OnShowElement)
END_MESSAGE_MAP()
