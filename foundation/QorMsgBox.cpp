#include "foundation/QorMsgBox.h"
#include <QMessageBox>
#include <QQueue>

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
} // namespace

namespace MsgBoxScript {
void Push(int answer) { Answers().enqueue(answer); }
void Clear()
{
    Answers().clear();
    CallLog().clear();
}
bool Active() { return !Answers().isEmpty(); }
const QList<Call>& Calls() { return CallLog(); }
} // namespace MsgBoxScript

int QorMsgBox(const QString& sText, int sIcon, const QString& sHeader)
{
    CallLog().append({sText, sIcon, sHeader});
    if (!Answers().isEmpty())
        return Answers().dequeue();
    // Plain stand-in until the program's own box window is in place.
    QMessageBox box;
    box.setWindowTitle(sHeader.isEmpty() ? QStringLiteral("Qor's Zolt Performance Software") : sHeader);
    box.setText(sText.startsWith(QLatin1String("#CN#")) ? sText.mid(4) : sText);
    switch (sIcon & 15) {
    case 1: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 3: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case 4: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case 5: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Retry: return 4;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return 0;
    }
}

} // namespace zolt
