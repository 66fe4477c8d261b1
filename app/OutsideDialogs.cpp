/*
 * Asks the user for input in a modal form dialog and returns it as a DialogInput, or nothing
 * unless the dialog was accepted. Both questions first look at the function held by answer(). If
 * one is set, it gets only the title and its result goes straight back, so no widget is made.
 */
#include "app/OutsideDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace OutsideDialogs {

namespace {
// The holder is made at the first call, so SetAnswer works even during static initialisation.
// Setting an empty function brings the real dialogs back.
Answer& answer()
{
    static Answer a;
    return a;
}

QDialogButtonBox* buttons(QDialog& dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}
} // namespace

void SetAnswer(Answer a) { answer() = std::move(a); }

std::optional<DialogInput> AskTexts(QWidget* parent, const CString& title, const QStringList& labels)
{
    if (answer()) return answer()(title);
    QDialog dialog(parent);
    dialog.setWindowTitle(title.ToQString());
    auto* form = new QFormLayout(&dialog);
    std::vector<QLineEdit*> edits;
    for (const QString& label : labels) {
        edits.push_back(new QLineEdit(&dialog));
        form->addRow(label, edits.back());
    }
    form->addRow(buttons(dialog));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    DialogInput input;
    // The edits were collected in the order of the labels, so texts[i] belongs to labels[i].
    for (QLineEdit* edit : edits) input.texts.append(edit->text());
    return input;
}

std::optional<DialogInput> AskChoice(QWidget* parent, const CString& title, const CString& label,
                                     const QStringList& choices)
{
    if (answer()) return answer()(title);
    QDialog dialog(parent);
    dialog.setWindowTitle(title.ToQString());
    auto* form = new QFormLayout(&dialog);
    auto* list = new QComboBox(&dialog);
    list->addItems(choices);
    form->addRow(label.ToQString(), list);
    form->addRow(buttons(dialog));
    // With no choices the combo box has index -1; OK then counts as a cancel, and a returned
    // choice is a valid index.
    if (dialog.exec() != QDialog::Accepted || list->currentIndex() < 0) return std::nullopt;
    DialogInput input;
    input.choice = list->currentIndex();
    return input;
}

} // namespace OutsideDialogs
