#pragma once
// The read-only reference windows (tuning advice, tandems, unloading,
// thermodynamics, rod-load ratings, hydrocarbons, load-step methods, notes
// on advanced features, maker web sites, version history), and the
// registration of these, the notes and the breakaway window with the main
// window's tool-window registry.
#include "platform/Controls.h"
#include "platform/SSTab.h"

#include <QDialog>
#include <QUrl>
#include <QLabel>

class QPainter;
#include <functional>

namespace zolt {

void RegisterReferenceWindows();

//! Opens a web address in the desktop's browser; false when it could not.
bool OpenInBrowser(const QUrl& url);
using UrlOpener = std::function<bool(const QUrl&)>;

class frmTuningIssues : public QDialog {
public:
    explicit frmTuningIssues(QWidget* owner = nullptr);
    Label* lblHelp = nullptr; //!< " Read Help documentation for more details."
    CommandButton* cmdClose = nullptr;
    void lblHelp_Click();
};

class frmTandemNotes : public QDialog {
public:
    explicit frmTandemNotes(QWidget* owner = nullptr);
    SSTab* SSTab1 = nullptr;          //!< ReferenceWindows::TandemTab
    ControlArray<Image> Image1;        //!< ReferenceWindows::TandemPicture
    CommandButton* Command1 = nullptr; //!< "&Close"
    CommandButton* Command2 = nullptr; //!< "&Print Form"
    void Command2_Click();
    //! Draws the window's image on a page of this size, as Print Form prints it.
    void PaintForm(QPainter& p, const QRect& page);
};

class frmBugs : public QDialog {
public:
    explicit frmBugs(QWidget* owner = nullptr);
    MultiTextBox* Text1 = nullptr;
    CommandButton* Command1 = nullptr; //!< "&Close"
    //! The first time Close gets the focus: the text scrolled to its end.
    void Command1_GotFocus();

private:
    bool m_scrolled = false;
};

class frmOEMwebsites : public QDialog {
public:
    explicit frmOEMwebsites(QWidget* owner = nullptr);
    ControlArray<Label> Label2; //!< ReferenceWindows::MakerLink
    void Label2_Click(int Index);
    UrlOpener OpenUrl = OpenInBrowser;
};

class frmQorOnly : public QDialog {
public:
    explicit frmQorOnly(QWidget* owner = nullptr);
    Label* lblNotes = nullptr;
};

class frmUnloadingNotes : public QDialog {
public:
    explicit frmUnloadingNotes(QWidget* owner = nullptr);
    SSTab* SSTab1 = nullptr; //!< ReferenceWindows::UnloadingTab
};

class frmThermo : public QDialog {
public:
    explicit frmThermo(QWidget* owner = nullptr);
    SSTab* SSTab1 = nullptr; //!< ReferenceWindows::ThermoTab
    MultiTextBox* Text1 = nullptr; //!< the locked notes
    ControlArray<Image> Image1;    //!< the pictures, by ReferenceWindows::ThermoTab
};

class frmRLRef : public QDialog {
public:
    explicit frmRLRef(QWidget* owner = nullptr);
    Label* lblLink = nullptr; //!< "GMRC Paper on Rod Load Ratings..."
    void lblLink_Click();
    UrlOpener OpenUrl = OpenInBrowser;
};

class frmLoadStepMethods : public QDialog {
public:
    explicit frmLoadStepMethods(QWidget* owner = nullptr);
};

class frmHydroCarbons : public QDialog {
public:
    explicit frmHydroCarbons(QWidget* owner = nullptr);
    Image* Image1 = nullptr; //!< the structures
    Label* lblAddress = nullptr;
};

//! The announcement of the maker's viewer program: a picture filling the
//! window and a bold label inviting a double click, which opens the
//! product's web page.
class frmPro : public QDialog {
public:
    explicit frmPro(QWidget* owner = nullptr);
    static const QString ProductName;
    static const QString ProductSite;
    QLabel* Image1 = nullptr; //!< the picture
    Label* Label1 = nullptr;  //!< the invitation to double click
    void Form_DblClick();
    UrlOpener OpenUrl = OpenInBrowser;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace zolt
