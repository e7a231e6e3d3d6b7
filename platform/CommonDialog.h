#pragma once
// File open and save dialog with the desktop dialog's properties.  Filters
// are written as "Zolt Files (*.zlt)|*.zlt|All Files (*.*)|*.*".
#include <QObject>
#include <QString>

class QWidget;

namespace zolt {

class CommonDialog : public QObject {
public:
    explicit CommonDialog(QWidget* owner = nullptr);

    QString FileName;    //!< full path chosen (or proposed before showing)
    QString FileTitle;   //!< file name without folder, after a choice
    QString Filter;
    int FilterIndex = 1; //!< 1-based
    QString InitDir;
    QString DialogTitle;
    QString DefaultExt;  //!< without the dot; added to a saved name that has none

    //! True when the user chose a file, false when the dialog was cancelled.
    bool ShowOpen();
    bool ShowSave();

    //! The Qt filter text for a filter in the desktop form.
    static QString QtFilter(const QString& filter, QString* selected = nullptr, int index = 1);

private:
    bool Finish(const QString& chosen);
    QWidget* m_owner;
};

//! Scripted answers for tests: while answers are queued, the dialogs show
//! nothing and take the next answer (an empty text cancels).
namespace FileDialogScript {
void Push(const QString& path);
void Clear();
bool Active();
} // namespace FileDialogScript

} // namespace zolt
