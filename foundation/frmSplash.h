#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace zolt {

//! The splash window shown while the program starts; it is also the About
//! window, which shows the version and a Close button below the picture.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    //! The About display: the window modally over owner until Close.
    static void ShowAbout(QWidget* owner);
    //! "Version: <major>.<minor>.<revision>".
    static QString VersionText();
    //! Whether the window was loaded before in this process (tests reset it).
    static bool& ShownBefore();

    QFrame* Frame1 = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblVersion = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    //! Close is the only way out: Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    //! Centred on the screen (the owner's, when it has one), as every display of it is.
    void CentreOnScreen();
    QPixmap m_picture;
};

//! Registers the About display as the window "frmSplash" that the main
//! window's About command opens.
void RegisterSplashWindow();

} // namespace zolt
