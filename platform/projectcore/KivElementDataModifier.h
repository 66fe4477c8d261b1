#pragma once
// KivElementDataModifier: the project core's editors of element data. Their
// global set-up at start-up has nothing to prepare here: the editing
// functions (ElementDataEdit.h) work on the project as it is, without tables
// of their own.

class KivElementDataModifier {
public:
    static void edmGlobalInit() {}
};
