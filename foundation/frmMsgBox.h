#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zolt {

//! The program's own message box window: a dark red title band, a scrollable
//! read-only message, up to three answer buttons with the standard result
//! codes, a Copy button and a small close button.  Created afresh for each
//! message by QorMsgBox.
class frmMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget* parent = nullptr);

    //! Shows the message modally and returns the result code of the button
    //! that ended it (0 when none did).
    int QorMsgBox(const QString& sText, int sIcon, const QString& sHeader);
    //! The close button answers this code instead of the highest answer shown
    //! (below 0: the highest answer shown, as usual).
    void SetCloseAnswer(int code) { m_closeAnswer = code; }
    //! Title, buttons, font and layout for one message (everything but showing it).
    void Setup(const QString& sText, int sIcon, const QString& sHeader);
    int Result() const { return m_result; }
    bool TallLayout() const { return m_tall; }
    QString MessageText() const { return m_text; }
    int DefaultIndex() const { return m_defaultIndex; }
    //! The button that Enter presses when no answer button has the focus:
    //! the default one when shown, else the first shown (-1: none).
    int EnterIndex() const;

    QLabel* lblTitle = nullptr;
    QLabel* imgQor = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 3> cmdButton{};
    QPushButton* cmdCopy = nullptr;
    QPushButton* Command1 = nullptr;

    static constexpr const char* DefaultTitle = "Qor's Zolt Performance Software";

public slots:
    void reject() override; // Escape: presses the Escape button, when the set has one

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AnswerClicked(int index);
    void CloseClicked();
    void CopyClicked();
    bool Accelerator(const QString& typed);
    bool StartDrag(QMouseEvent* event);

    int m_result = 0;
    int m_defaultIndex = 0;
    int m_escapeIndex = -1;
    int m_closeAnswer = -1;
    std::array<int, 3> m_codes{};
    bool m_tall = false;
    QString m_text;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace zolt
