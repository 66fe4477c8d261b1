#pragma once
// The form the storey and strang copy dialogs share: source and target
// lists, the number of copies, "Kopieren" and "Schließen".

#include "platform/mfc/win/DialogTemplate.h"

namespace CopyDialog {
constexpr int IDC_SOURCE = 2674;
constexpr int IDC_TARGET = 2675;
constexpr int IDC_COPY = 2677;
CDialogTemplate Layout(const char* caption, int countId);
} // namespace CopyDialog
