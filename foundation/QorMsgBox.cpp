#include "foundation/QorMsgBox.h"
#include "foundation/frmMsgBox.h"
#include "platform/DialogOptions.h"
#include "platform/NumberKeys.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"
#include <QApplication>
#include <QMessageBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <memory>

namespace zolt {

namespace {
QQueue<int>& Answers()
{
    static QQueue<int> q;
    return q;
}
QList<MsgBoxScript::Call>& CallLog()
{
    static QList<MsgBoxScript::Call> l;
    return l;
}
std::function<void(const MsgBoxScript::Call&)>& OpenHook()
{
    static std::function<void(const MsgBoxScript::Call&)> f;
    return f;
}
//! The scripted answer, once the hook has seen the question.
int ScriptedAnswer()
{
    if (OpenHook()) {
        const auto hook = OpenHook();
        hook(CallLog().back());
    }
    return Answers().dequeue();
}
//! A message asked while the start-up splash (which stays on top) is shown
//! would open under it and the program would look hung: the splash goes first.
void HideSplashWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen)
            w->hide();
}
} // namespace

namespace MsgBoxScript {
void Push(int answer) { Answers().enqueue(answer); }
void WhileOpen(std::function<void(const Call&)> f) { OpenHook() = std::move(f); }
void Clear()
{
    OpenHook() = nullptr;
    Answers().clear();
    CallLog().clear();
}
bool Active() { return !Answers().isEmpty(); }
const QList<Call>& Calls() { return CallLog(); }
} // namespace MsgBoxScript

namespace {

// The number boxes and cells of every window say through this box why they
// refused a pasted text (platform/NumberKeys.h).
[[maybe_unused]] const bool NumberTextRefusalsShown = [] {
    NumberTextMessageBox() = [](const QString& message) { QorMsgBox(message, 0, QStringLiteral("Zolt Message:")); };
    return true;
}();

} // namespace

int QorMsgBox(const QString& sText, int sIcon, const QString& sHeader)
{
    return QorMsgBox(sText, sIcon, sHeader, -1);
}

int QorMsgBox(const QString& sText, int sIcon, const QString& sHeader, int closeAnswer)
{
    HideSplashWindows();
    CallLog().append({sText, sIcon, sHeader});
    if (!Answers().isEmpty())
        return ScriptedAnswer();
    SetupFontSubstitutes();
    // A fresh window for every message: nothing carries over between calls.
    auto box = std::make_unique<frmMsgBox>(QApplication::activeWindow());
    box->SetCloseAnswer(closeAnswer);
    return box->QorMsgBox(sText, sIcon, sHeader);
}

void KeepLineBreaks(QMessageBox& box)
{
    // A message broken into lines by its author keeps them, as long as the
    // lines fit the screen (the box would wrap them again at about half the
    // screen's width); otherwise the box wraps them itself.
    QString text = box.text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!text.contains(QLatin1Char('\n')) || box.textFormat() == Qt::RichText)
        return;
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() * 4 / 5 : 800;
    const QFontMetrics fm(box.font());
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (fm.horizontalAdvance(line) > room)
            return;
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>"));
}

int StdMsgBox(const QString& sText, int sIcon, const QString& sTitle)
{
    HideSplashWindows();
    CallLog().append({sText, sIcon, sTitle});
    if (!Answers().isEmpty())
        return ScriptedAnswer();
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(sTitle.isEmpty() ? QString::fromUtf8(frmMsgBox::DefaultTitle) : sTitle);
    box.setText(sText);
    switch (sIcon & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B {
        QMessageBox::StandardButton button;
        int code;
    };
    QList<B> set;
    switch (sIcon & 15) {
    case 1: set = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}}; break;
    case 2: set = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}}; break;
    case 3: set = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}}; break;
    case 4: set = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}}; break;
    case 5: set = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}}; break;
    default: set = {{QMessageBox::Ok, 1}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const B& b : set)
        buttons |= b.button;
    box.setStandardButtons(buttons);
    const int def = (sIcon & 0x700) == 0x100 ? 1 : (sIcon & 0x700) == 0x200 ? 2 : 0;
    if (def < set.size())
        box.setDefaultButton(set[def].button);
    KeepLineBreaks(box);
    FitMessageBoxToTitle(box);
    const int pressed = box.exec();
    for (const B& b : set)
        if (pressed == b.button)
            return b.code;
    return 0;
}

namespace {
//! The file dialog's question before it replaces an existing file, in the
//! desktop's standard box (so scripted answers reach it): Yes, No, No the
//! default.
bool AskBeforeReplacing(QWidget*, const QString& path)
{
    return StdMsgBox(ReplaceQuestionText(path), 4 + 48 + 0x100, QStringLiteral("Confirm Save As")) == 6;
}
// Every program that shows a message box asks the file dialog's question the
// same way.
[[maybe_unused]] const bool ReplaceQuestionSet = (SetReplaceQuestion(&AskBeforeReplacing), true);
} // namespace

} // namespace zolt
