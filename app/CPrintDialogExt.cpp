#include "app/CPrintDialogExt.h"

#include "app/ShellTranslation.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

static_assert(CPrintDialogExt::SetupFlags ==
              (PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE | PD_NOCURRENTPAGE));

void CPrintDialogExt::OnInitPrintDialog(QDialog& dialog)
{
    dialog.setWindowTitle(ShellTranslate("Druckereinrichtung").ToQString());
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        QPushButton* print = box->button(QDialogButtonBox::Ok);
        if (!print || box->window() != &dialog) continue; // not the printer properties' box
        // "Übernehmen" keeps the settings and prints nothing; the print button goes
        // (after the box laid out its buttons anew, which shows them all).
        QPushButton* apply = box->addButton(ShellTranslate("Übernehmen").ToQString(), QDialogButtonBox::ApplyRole);
        apply->setObjectName("apply");
        QObject::connect(apply, &QPushButton::clicked, &dialog, [this, &dialog] { EndWith(dialog, PD_RESULT_APPLY); });
        print->setDefault(false);
        print->hide();
        apply->setDefault(true);
    }
    if (auto* copies = dialog.findChild<QSpinBox*>("copies")) copies->setReadOnly(true);
}
