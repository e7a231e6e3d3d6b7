#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QMessageBox;

namespace zolt {

//! The program's own modal message box.  sIcon takes the standard style codes
//! (low four bits: button set; 0x100/0x200: default button); the result is the
//! standard code of the button pressed (1 OK, 2 Cancel, 3 Abort, 4 Retry,
//! 5 Ignore, 6 Yes, 7 No), 0 when the box ended without a button.
int QorMsgBox(const QString& sText, int sIcon = 0, const QString& sHeader = QString());
//! As above, but the close button answers closeAnswer (0: no answer) instead
//! of the highest answer shown: for a question whose highest answer throws
//! something away, closing the box is no answer.
int QorMsgBox(const QString& sText, int sIcon, const QString& sHeader, int closeAnswer);

//! The desktop's standard message box, for the few messages that do not use
//! the program's own box (start checks, document and data-file warnings).
//! Same style and result codes; scripted answers apply to it as well.
//! Keeps the line breaks of a standard box's text where its lines fit the
//! screen, instead of wrapping them again.
void KeepLineBreaks(QMessageBox& box);
int StdMsgBox(const QString& sText, int sIcon = 0, const QString& sTitle = QString());

//! Scripted answers for tests: while answers are queued, QorMsgBox shows
//! nothing, records the call and returns the next answer.
namespace MsgBoxScript {
struct Call {
    QString text;
    int icon = 0;
    QString header;
};
void Push(int answer);
//! Called with each scripted call before its answer is returned, as if the
//! question were open (empty: none).  Clear() removes it.
void WhileOpen(std::function<void(const Call&)> f);
void Clear();
bool Active();
const QList<Call>& Calls();
} // namespace MsgBoxScript

} // namespace zolt
