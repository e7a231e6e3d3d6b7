#include "toolwindows/reference/frmNotes.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/PathText.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/reference/NotesSideFile.h"
#include "toolwindows/reference/frmNotesControls.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace zolt {

using namespace NotesWindow;

frmNotes::frmNotes(const QString& publicNotes, const QString& modelFileName, QWidget* owner) : QDialog(owner)
{
    SetUpToolDialog(*this, QStringLiteral("frmNotes"), QStringLiteral("Zolt Notes Window"), owner);
    KeepOpenOnEscape(*this); // no cancel button
    setFixedSize(ToPixels(13500), ToPixels(10035));
    auto* lay = new QVBoxLayout(this);
    auto heading = [&](int i, const QString& text) {
        Label& l = Label1.Add(i, new Label(text, this));
        QFont bold = l.font();
        bold.setBold(true);
        l.setFont(bold);
        l.setWordWrap(true);
        lay->addWidget(&l);
    };
    auto box = [&](const QColor& back) {
        auto* t = new MultiTextBox(this);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, back);
        t->setPalette(p);
        lay->addWidget(t, 1);
        return t;
    };
    heading(PublicHeading, QStringLiteral("These notes will be viewable in any created Zolt Viewer files."));
    Text1 = box(Qt::white);
    KeepTildeOutOfNotes(*Text1); // the public notes go into the model file
    heading(PrivateHeading, QStringLiteral("These notes are only viewable in Zolt. Use these notes to track time and "
                                           "activities, sensitive issues, or internal notes about this unit."));
    Text2 = box(QColor(0xE0, 0xE0, 0xE0));

    Text1->setText(publicNotes);
    m_sideFile = NotesSideFile(modelFileName);
    if (m_sideFile.isEmpty())
        return;
    if (SameFilePath(m_sideFile.toStdString(), modelFileName.trimmed().toStdString())) {
        // A model whose name ends in "dat" would be its own notes file:
        // the private notes stay shut rather than write over the model.
        QorMsgBox(QStringLiteral("The private notes cannot be kept for this model: their file would be the model "
                                 "file itself:")
                      + QStringLiteral("\n") + m_sideFile + QStringLiteral("\n")
                      + QStringLiteral("Save the model under a name ending in \".zlt\" to keep private notes."),
                  48, QStringLiteral("Zolt Warning:"));
        m_sideFile.clear();
        return;
    }
    // The whole file: older versions cut it at 65,000 bytes, which lost notes.
    m_sideFileExisted = QFileInfo::exists(m_sideFile);
    QString refused;
    Text2->setText(m_sideFileExisted ? ReadPrivateNotes(m_sideFile, &refused) : QString());
    m_loadedNotes = Text2->Text();
    if (!refused.isEmpty()) {
        // Not notes of ours: closing the window must not write over it, so
        // the private notes stay shut as for an untitled model.
        QorMsgBox(QStringLiteral("The private notes could not be read from:") + QStringLiteral("\n") + m_sideFile
                      + QStringLiteral("\n(") + refused + QStringLiteral(")"),
                  48, QStringLiteral("Zolt Warning:"));
        m_sideFile.clear();
    }
}

void frmNotes::Form_Activate() { Text2->setEnabled(!m_sideFile.isEmpty()); }

bool frmNotes::Form_Unload()
{
    SetPublicNotes(Text1->Text());
    if (m_sideFile.isEmpty())
        return true;
    // Nothing to keep: no side file yet and only blanks typed (a line break
    // is text like any other).
    const QString privateNotes = Text2->Text();
    const bool onlyBlanks
        = std::all_of(privateNotes.begin(), privateNotes.end(), [](QChar c) { return c == QLatin1Char(' '); });
    if (onlyBlanks && !m_sideFileExisted)
        return true;
    // Unchanged notes are not written: the file stays as it was, also one
    // of older versions or of another program that happens to have the name.
    if (m_sideFileExisted && privateNotes == m_loadedNotes)
        return true;
    const NotesSaveResult r = SavePrivateNotes(m_sideFile, Text2->Text());
    if (r.ok) {
        m_sideFileExisted = true;
        m_loadedNotes = privateNotes;
        return true;
    }
    constexpr int YesNoWarningSecondDefault = 4 + 48 + 256, Yes = 6;
    return QorMsgBox(QStringLiteral("The private notes could not be saved to:") + QStringLiteral("\n") + m_sideFile
                         + QStringLiteral("\n") + r.error + QStringLiteral("\n\n")
                         + QStringLiteral("Close anyway and lose the changes to the private notes?"),
                     YesNoWarningSecondDefault, QStringLiteral("Zolt Warning:"))
           == Yes;
}

void frmNotes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmNotes::done(int r)
{
    // Closing by the title bar ends here.
    if (!Form_Unload())
        return; // stays open with the text
    QDialog::done(r);
}

} // namespace zolt
