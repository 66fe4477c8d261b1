#pragma once
// The highlight of the selected check-log line: a left piece, a middle piece
// stretched between the ends and a right piece, in one set for the mouse
// over the log and one for the mouse elsewhere; white is transparent. The
// pieces are made once and kept in the project core's global data, where
// the modules find them too.

class CDC;

void DrawCheckLogHighlight(CDC& dc, int left, int right, int top, int height, bool mouseInside);
