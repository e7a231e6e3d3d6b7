#pragma once
// "Zolt Notes Window": the model's public notes, which travel in the model
// file, and its private notes, kept in a side file beside the model.
#include "platform/Controls.h"

#include <QDialog>
#include <functional>

namespace zolt {

class frmNotes : public QDialog {
public:
    //! publicNotes: the main window's notes; modelFileName: the model's path,
    //! empty for an untitled model.
    frmNotes(const QString& publicNotes, const QString& modelFileName, QWidget* owner = nullptr);

    ControlArray<Label> Label1; //!< NotesWindow::Heading
    MultiTextBox* Text1 = nullptr; //!< public notes
    MultiTextBox* Text2 = nullptr; //!< private notes

    //! Hands the public notes back to the main window on closing.
    std::function<void(const QString&)> SetPublicNotes = [](const QString&) {};

    void Form_Activate();
    //! Hands back the public notes and saves the private ones; false (the
    //! window stays open) when the save failed and the user keeps the text.
    bool Form_Unload();

    const QString& SideFile() const { return m_sideFile; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    QString m_sideFile;
    bool m_sideFileExisted = false;
    QString m_loadedNotes; //!< the private notes as read from the side file
};

} // namespace zolt
