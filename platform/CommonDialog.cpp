/*
 * Shows the file dialogs and puts the chosen name in FileName and FileTitle. Both dialogs first
 * look at a queue of scripted answers, and only when it is empty do they open a Qt dialog. Saving
 * loops until a name passes the kept-file check and the replace question, or the user cancels. The
 * queue, the records of scripted dialogs and the two hooks are shared by all dialogs in the
 * program, while the two prompt settings belong to a single dialog.
 */
#include "platform/CommonDialog.h"
#include "platform/DialogOptions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QQueue>
#include <QWidget>

namespace zolt {

namespace {
QQueue<QString>& Answers()
{
    static QQueue<QString> q;
    return q;
}
bool& LastOverwritePrompt()
{
    static bool asked = true;
    return asked;
}
QString& LastScriptedTitle()
{
    static QString title;
    return title;
}
int& ScriptedSaves()
{
    static int saves = 0;
    return saves;
}
} // namespace

void FileDialogScript::Push(const QString& path) { Answers().enqueue(path); }
void FileDialogScript::Clear() { Answers().clear(); }
bool FileDialogScript::Active() { return !Answers().isEmpty(); }
bool FileDialogScript::LastSaveAskedOverwrite() { return LastOverwritePrompt(); }
QString FileDialogScript::LastTitle() { return LastScriptedTitle(); }
int FileDialogScript::SavesShown() { return ScriptedSaves(); }

namespace {
constexpr const char* NoOverwritePrompt = "zoltNoOverwritePrompt";
constexpr const char* NoKeptFileCheck = "zoltNoKeptFileCheck";

KeptFileCheck& KeptFileCheckHook()
{
    static KeptFileCheck check = nullptr;
    return check;
}
} // namespace

// The property holds the opposite of the argument: one never set reads as false, so a dialog asks
// before replacing by default. SetKeptFileChecked works the same way.
void SetOverwritePrompt(CommonDialog& dlg, bool ask) { dlg.setProperty(NoOverwritePrompt, !ask); }
void SetKeptFileCheck(KeptFileCheck check) { KeptFileCheckHook() = check; }
void SetKeptFileChecked(CommonDialog& dlg, bool checked) { dlg.setProperty(NoKeptFileCheck, !checked); }

namespace {
ReplaceQuestion& ReplaceQuestionHook()
{
    static ReplaceQuestion ask = nullptr;
    return ask;
}

// An installed hook replaces the message box; otherwise No is the default button, so Enter does
// not overwrite.
bool AskReplace(QWidget* owner, const QString& path)
{
    if (ReplaceQuestion ask = ReplaceQuestionHook())
        return ask(owner, path);
    return QMessageBox::warning(owner, QStringLiteral("Confirm Save As"), ReplaceQuestionText(path),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
} // namespace

void SetReplaceQuestion(ReplaceQuestion ask) { ReplaceQuestionHook() = ask; }

QString ReplaceQuestionText(const QString& path)
{
    return QFileInfo(path).fileName() + QStringLiteral(" already exists.\r\nDo you want to replace it?");
}

CommonDialog::CommonDialog(QWidget* owner) : QObject(owner), m_owner(owner) {}

// Turns "Data|*.a;*.b" into "Data (*.a *.b)" and joins such groups with ";;". A last part without
// a partner is dropped.
QString CommonDialog::QtFilter(const QString& filter, QString* selected, int index)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parenthesised group.
        out << parts[i].trimmed() + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    // An index outside the list leaves `selected` as it was.
    if (selected && index >= 1 && index <= out.size())
        *selected = out[index - 1];
    return out.join(QStringLiteral(";;"));
}

// A cancelled dialog leaves FileName and FileTitle at their earlier values.
bool CommonDialog::Finish(const QString& chosen)
{
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    FileTitle = QFileInfo(chosen).fileName();
    return true;
}

bool CommonDialog::ShowOpen()
{
    if (FileDialogScript::Active()) {
        LastScriptedTitle() = DialogTitle;
        return Finish(Answers().dequeue());
    }
    QString selected;
    const QString filter = QtFilter(Filter, &selected, FilterIndex);
    // A proposed file name takes precedence over the starting folder.
    const QString start = FileName.isEmpty() ? InitDir : FileName;
    return Finish(QFileDialog::getOpenFileName(m_owner, DialogTitle, start, filter, &selected));
}

bool CommonDialog::ShowSave()
{
    // Read once before the loop, so a script that runs out after a refused name cancels instead of
    // opening a real dialog.
    const bool scripted = FileDialogScript::Active();
    const bool askBeforeReplacing = !property(NoOverwritePrompt).toBool();
    QString start = FileName.isEmpty() ? InitDir : FileName;
    for (;;) {
        QString chosen;
        if (scripted) {
            // A scripted dialog that has run out of names is cancelled.
            chosen = Answers().isEmpty() ? QString() : Answers().dequeue();
            // Counts each pass, so a refused name followed by another counts twice.
            ++ScriptedSaves();
            LastOverwritePrompt() = askBeforeReplacing;
            LastScriptedTitle() = DialogTitle;
        } else {
            // The desktop dialog never asks itself: it would ask about the
            // name as typed, before the default extension is added.
            QString selected;
            const QString filter = QtFilter(Filter, &selected, FilterIndex);
            chosen = QFileDialog::getSaveFileName(m_owner, DialogTitle, start, filter, &selected,
                                                  QFileDialog::DontConfirmOverwrite);
        }
        // Done before the checks below, which must see the name that will be written: with the
        // extension "zlt", "model" becomes "model.zlt", while "model.txt" stays.
        if (!chosen.isEmpty() && !DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + DefaultExt;
        // A file the model keeps is never written over by another kind of
        // file: the check has said so, and the dialog asks for another name.
        if (const KeptFileCheck kept = KeptFileCheckHook();
            !chosen.isEmpty() && kept && !property(NoKeptFileCheck).toBool() && kept(m_owner, chosen)) {
            start = chosen;
            continue;
        }
        // The replace question names the file that would be written; No
        // goes back to the dialog for another name.
        if (chosen.isEmpty() || !askBeforeReplacing || !QFileInfo::exists(chosen) || AskReplace(m_owner, chosen))
            return Finish(chosen);
        // The dialog opens again with the declined name proposed.
        start = chosen;
    }
}

} // namespace zolt
