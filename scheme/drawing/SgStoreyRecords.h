#pragma once
// The clock that makes fallback keys of new storey records unique; a test
// sets its own (null restores the system's millisecond tick count).

using StoreyKeyTickSource = unsigned (*)();
void SetStoreyKeyTickSource(StoreyKeyTickSource source);
