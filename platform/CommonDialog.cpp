#include "platform/CommonDialog.h"
#include "platform/DialogOptions.h"

#include <QFileDialog>
#include <QFileInfo>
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
} // namespace

void FileDialogScript::Push(const QString& path) { Answers().enqueue(path); }
void FileDialogScript::Clear() { Answers().clear(); }
bool FileDialogScript::Active() { return !Answers().isEmpty(); }
bool FileDialogScript::LastSaveAskedOverwrite() { return LastOverwritePrompt(); }

namespace {
constexpr const char* NoOverwritePrompt = "zoltNoOverwritePrompt";
}

void SetOverwritePrompt(CommonDialog& dlg, bool ask) { dlg.setProperty(NoOverwritePrompt, !ask); }

CommonDialog::CommonDialog(QWidget* owner) : QObject(owner), m_owner(owner) {}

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
    if (selected && index >= 1 && index <= out.size())
        *selected = out[index - 1];
    return out.join(QStringLiteral(";;"));
}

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
    if (FileDialogScript::Active())
        return Finish(Answers().dequeue());
    QString selected;
    const QString filter = QtFilter(Filter, &selected, FilterIndex);
    const QString start = FileName.isEmpty() ? InitDir : FileName;
    return Finish(QFileDialog::getOpenFileName(m_owner, DialogTitle, start, filter, &selected));
}

bool CommonDialog::ShowSave()
{
    QString chosen;
    if (FileDialogScript::Active()) {
        chosen = Answers().dequeue();
        LastOverwritePrompt() = !property(NoOverwritePrompt).toBool();
    } else {
        QString selected;
        const QString filter = QtFilter(Filter, &selected, FilterIndex);
        const QString start = FileName.isEmpty() ? InitDir : FileName;
        chosen = QFileDialog::getSaveFileName(m_owner, DialogTitle, start, filter, &selected,
                                              property(NoOverwritePrompt).toBool()
                                                  ? QFileDialog::Options(QFileDialog::DontConfirmOverwrite)
                                                  : QFileDialog::Options());
    }
    if (!chosen.isEmpty() && !DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + DefaultExt;
    return Finish(chosen);
}

} // namespace zolt
