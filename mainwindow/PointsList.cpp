// The list of saved operating points: adding, deleting, replaying and
// updating its lines, the points report, and the wiring of the report menus.
#include <QApplication>
#include <QClipboard>
#include <QSignalBlocker>

#include <utility>
#include <vector>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "mainwindow/LoadStepRenumbering.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PerformancePlot.h"
#include "mainwindow/PointLine.h"
#include "mainwindow/ReportText.h"
#include "mainwindow/Reports.h"
#include "mainwindow/frmMain.h"

namespace zolt {

namespace {

bool BoxShown(const ControlArray<TextBox>& a, int i) { return a.Exists(i) && a(i).Visible(); }

//! Puts a value into an operating-point box as its plain text and runs the box's LostFocus logic.
void ApplyBox(frmMain& f, int box, float value)
{
    f.txtOpCond(box).setText(FormatUS(value, ""));
    OperatingPointLostFocus(f, box);
}

//! Applies a saved line to the operating point.
void ApplyPointLine(frmMain& f, const QString& line)
{
    const PointLineFields p = ParsePointLine(line);
    const int last = f.lstLoadSteps->ListCount() - 1;
    if (last >= 0) {
        const int ls = std::clamp(int(p.LoadStep) - 1, 0, last);
        if (f.lstLoadSteps->ListIndex() != ls)
            f.lstLoadSteps->setListIndex(ls);
    }
    ApplyBox(f, OpCond::SuctionPressure, p.Ps);
    ApplyBox(f, OpCond::DischargePressure, p.Pd);
    ApplyBox(f, OpCond::Speed, p.Speed);
    if (f.UpdatingScreen) {
        // Replayed quietly (the analysis' first display), the speed box moves
        // the current speed alone: the unit's speed, its ratio to the rated
        // speed and the driver's power follow it here, so that the allowed
        // load and the point are worked out at the speed shown.
        Kernel& K = f.Session.ModelKernel();
        float rpm = K.CurSpeed;
        SetUnitSpeed(K, rpm);
    }
    ApplyBox(f, OpCond::SuctionTemp, p.Ts1);
    ApplyBox(f, OpCond::Torque, p.Torque);

    {
        QuietUpdate replay(f, false); // the later values go through their boxes' handlers
        // A field saved blank (its box was hidden then) leaves the box as it
        // is: it holds no temperature to put back.
        for (int i = 0; i < 5; ++i)
            if (BoxShown(f.txtOpCond, OpCond::LaterSuctionTemp + i) && p.LaterTs[std::size_t(i)])
                ApplyBox(f, OpCond::LaterSuctionTemp + i, *p.LaterTs[std::size_t(i)]);
        for (int i = 0; i < 10; ++i) {
            if (!BoxShown(f.txtVVPs, i))
                continue;
            f.txtVVPs(i).setText(FormatUS(p.Openings[std::size_t(i)], ""));
            txtVVPs_LostFocus(f, i);
            HScroll2_Change(f, i);
        }
        const UnitData& U = f.Session.ModelKernel().Unit(1);
        ApplyBox(f, OpCond::AmbientTemp, p.Ambient ? *p.Ambient : (U.MaxAmbient + U.MinAmbient) / 2);
    }
    RefreshCurrentPoint(f);
}

void AddSavedPoint(frmMain& f)
{
    if (f.lstPoints->ListCount() >= MaxSavedPoints) {
        QorMsgBox(QStringLiteral("Limit of 50 points! Delete some and try again."), 0, QStringLiteral("Zolt Limit:"));
        return;
    }
    f.lstPoints->AddItem(CurrentPointLine(f, true));
    // The list is saved with the model; it feeds no result.
    f.Session.ModelChanged = true;
}

void DeleteSavedPoint(frmMain& f)
{
    const int row = f.lstPoints->ListIndex();
    if (row < 0)
        return;
    {
        // The removal itself applies nothing; the line that takes the place is applied below.
        const QSignalBlocker quiet(f.lstPoints);
        f.lstPoints->RemoveItem(row);
        f.lstPoints->setCurrentRow(-1);
    }
    f.Session.ModelChanged = true;
    if (row < f.lstPoints->ListCount())
        f.lstPoints->setListIndex(row);
}

//! The operating point as its boxes show it, and the load step and saved
//! line chosen with it.
struct TypedPoint {
    int LoadStep = -1, Line = -1;
    std::vector<std::pair<int, QString>> Boxes, Openings;
};

TypedPoint TakeTypedPoint(frmMain& f)
{
    TypedPoint t;
    t.LoadStep = f.lstLoadSteps->ListIndex();
    t.Line = f.lstPoints->ListIndex();
    for (const auto& [i, box] : f.txtOpCond)
        if (box->Visible())
            t.Boxes.emplace_back(i, box->Text());
    for (const auto& [i, box] : f.txtVVPs)
        if (box->Visible())
            t.Openings.emplace_back(i, box->Text());
    return t;
}

void PutBackTypedPoint(frmMain& f, const TypedPoint& t)
{
    if (t.LoadStep >= 0 && t.LoadStep < f.lstLoadSteps->ListCount() && f.lstLoadSteps->ListIndex() != t.LoadStep)
        f.lstLoadSteps->setListIndex(t.LoadStep);
    {
        QuietUpdate replay(f, false);
        for (const auto& [i, text] : t.Boxes) {
            f.txtOpCond(i).setText(text);
            OperatingPointLostFocus(f, i);
        }
        for (const auto& [i, text] : t.Openings) {
            f.txtVVPs(i).setText(text);
            txtVVPs_LostFocus(f, i);
            HScroll2_Change(f, i);
        }
    }
    RefreshCurrentPoint(f);
    const QSignalBlocker quiet(f.lstPoints);
    f.lstPoints->setCurrentRow(t.Line);
}

void PointsReport(frmMain& f)
{
    if (QorMsgBox(QStringLiteral("General Point Report (Yes), or Tabled Points in Clipboard (No)?"), 4) == 6) {
        {
            const QSignalBlocker quiet(f.lstPoints);
            f.lstPoints->setCurrentRow(-1);
        }
        // Each saved point goes through the operating point for its section;
        // the point the engineer had on screen comes back afterwards.
        const TypedPoint typed = TakeTypedPoint(f);
        for (int i = 0; i < f.lstPoints->ListCount(); ++i) {
            f.lstPoints->setListIndex(i);
            f.cmdAddPoint->Click.Raise();
        }
        PutBackTypedPoint(f, typed);
        return;
    }
    QStringList lines;
    for (int i = 0; i < f.lstPoints->ListCount(); ++i)
        lines << f.lstPoints->List(i);
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    QApplication::processEvents();
    clip->setText(PointsClipboardText(lines));
}

} // namespace

QString CurrentPointLine(frmMain& f, bool sayRounded)
{
    PointLineValues v;
    v.LoadStep = f.lstLoadSteps->ListIndex() + 1;
    v.Ps = f.txtOpCond(OpCond::SuctionPressure).Text();
    v.Pd = f.txtOpCond(OpCond::DischargePressure).Text();
    v.Speed = f.txtOpCond(OpCond::Speed).Text();
    v.Ts1 = f.txtOpCond(OpCond::SuctionTemp).Text();
    v.Torque = f.txtOpCond(OpCond::Torque).Text();
    for (int i = 0; i < 5; ++i)
        if (BoxShown(f.txtOpCond, OpCond::LaterSuctionTemp + i))
            v.LaterTs[std::size_t(i)] = f.txtOpCond(OpCond::LaterSuctionTemp + i).Text();
    for (int i = 0; i < 10; ++i)
        v.Openings[std::size_t(i)] = f.txtVVPs.Exists(i) ? f.txtVVPs(i).Text() : QString();
    v.Ambient = f.txtOpCond(OpCond::AmbientTemp).Text();
    QStringList rounded;
    const QString line = MakePointLine(v, &rounded);
    if (sayRounded && !rounded.isEmpty())
        QorMsgBox(QStringLiteral("The saved point has no room for every digit typed:") + CrLf + CrLf
                      + rounded.join(CrLf),
                  48, QStringLiteral("Zolt Limit:"));
    return line;
}

void lstPoints_Click(frmMain& f)
{
    ReportCommandState& st = f.Reports;
    if (st.PointsClickBusy)
        return;
    const int row = f.lstPoints->ListIndex();
    if (row < 0)
        return;
    if (st.PointUpdateMode) {
        // The list is saved with the model: a line that takes the text it
        // held changes nothing.
        const QString line = CurrentPointLine(f, true);
        st.PointUpdateMode = false;
        if (f.lstPoints->List(row) != line) {
            f.lstPoints->setList(row, line);
            f.Session.ModelChanged = true;
        }
        return;
    }
    st.PointsClickBusy = true;
    const QString line = f.lstPoints->List(row);
    if (!line.trimmed().isEmpty()) {
        ApplyPointLine(f, line);
        f.lstPoints->setListIndex(row);
    }
    st.PointsClickBusy = false;
}

void RenumberSavedPoints(frmMain& f, const LoadStepRenumbering& e)
{
    // Nothing is applied: the lines only carry their steps' new numbers.
    const QSignalBlocker quiet(f.lstPoints);
    for (int i = f.lstPoints->ListCount() - 1; i >= 0; --i) {
        const QString line = f.lstPoints->List(i);
        const std::optional<QString> now =
            RenumberedPointLine(line, [&e](int n) { return RenumberedLoadStep(e, n); });
        if (!now)
            f.lstPoints->RemoveItem(i);
        else if (*now != line)
            f.lstPoints->setList(i, *now);
        else
            continue;
        f.Session.ModelChanged = true;
    }
}

void cmdPoints_Click(frmMain& f, int index)
{
    switch (index) {
    case PointButton::Add: AddSavedPoint(f); break;
    case PointButton::Delete: DeleteSavedPoint(f); break;
    case PointButton::ClearAll:
        if (QorMsgBox(QStringLiteral("This will clear all entries. Is this what you want to do?"), 36,
                      QStringLiteral("Zolt Prompt:")) == 6) {
            f.lstPoints->Clear();
            f.Session.ModelChanged = true;
        }
        break;
    case PointButton::Report: PointsReport(f); break;
    case PointButton::BoundRodLoads: BoundRodLoadsCommand(f); break;
    case PointButton::Update: f.Reports.PointUpdateMode = true; break;
    default: break;
    }
}

void ConnectReports(frmMain& f)
{
    // "Sensitivity" belongs to the sensitivity check (connected with the tuning windows).
    for (const auto& [i, button] : f.cmdPoints)
        if (i != PointButton::Sensitivity)
            button->Click.Connect([&f, index = i] { cmdPoints_Click(f, index); });
    f.lstPoints->Click.Connect([&f] { lstPoints_Click(f); });
    f.mnuAddPoint->Click.Connect([&f] { f.cmdAddPoint->Click.Raise(); });
    f.mnuClearReport->Click.Connect([&f] { mnuClearReport_Click(f); });
    f.mnuQuickLSReport->Click.Connect([&f] { mnuQuickLSReport_Click(f); });
    f.mnuPrintOnePointReport->Click.Connect([&f] { mnuPrintOnePointReport_Click(f); });
    f.mnuPrintReport->Click.Connect([&f] { mnuPrintReport_Click(f); });
    f.mnuPrintNotes->Click.Connect([&f] { mnuPrintNotes_Click(f); });
    f.mnuCopyReport->Click.Connect([&f] { mnuCopyReport_Click(f); });
}

} // namespace zolt
