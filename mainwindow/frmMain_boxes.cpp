// The unit boxes of the General/Frame and Tuning tabs, the site elevation,
// the project notes and the window-wide function keys.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/UnitEntryWindow.h"

#include "foundation/QorMsgBox.h"
#include "foundation/NumberTextQt.h"
#include "kernel/Kernel.h"
#include "kernel/OperatingConstraints.h"
#include "kernel/Runs.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/ScreenToRecord.h"
#include "kernel/MakerRules.h"

#include <QApplication>
#include <QKeyEvent>

namespace zolt {

namespace {

QString US(double v, const char* format) { return FormatUS(v, format); }

//! The numeric boxes' key filter on a text box.
void FilterNumericKey(const TextBox& box, int& key, const char* extra)
{
    NumericKeyPress(key, &box, QString::fromLatin1(extra));
}

} // namespace

void frmMain::Text1_Change(int Index)
{
    if (Index == 1 && UpdatingScreen)
        ShowSiteElevation(); // the elevation follows a pressure read from a file
    if (UpdatingScreen)
        return;
    if (Index >= 8 && Index <= 37) {
        // The analysis fills the operating-point boxes the ranges decide
        // afresh; a value the engineer set stays the point (the analysis
        // names one the new ranges leave outside).
        for (const auto& [i, box] : txtOpCond) {
            if (!box->Text().trimmed().isEmpty() && OpCondHoldsFilled(*this, i)) {
                box->setText(QString());
                box->setTag(QString());
            }
        }
    }
    if (Index == 39 || Index == 40)
        TuningOptionsChanged = true; // leaving the Tuning tab will remind about re-tuning
    // The speed decides a new model's rod-load method when it is typed, not
    // when the Stages/Throws tab is next looked at: the analysis must not
    // depend on whether the tab was visited before or after the speed.
    if (Index == Box::RatedSpeed)
        ApplyNewModelRodLoadRule();
    LockTabs(*this, true);
}

void frmMain::Text1_GotFocus(int Index)
{
    CommittedBox = -1;
    TextAtFocus = Text1(Index).Text();
    SelectAllText(&Text1(Index));
}

void frmMain::Text1_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        auto toCombo = [this](int c) { Combo1(c).SetFocus(); };
        auto toBox = [this](int i) { Text1(i).SetFocus(); };
        switch (Index) {
        case 0:
            toCombo(Combo1(Combo::Maker).isEnabled() ? 0 : 2);
            break;
        case 3: toBox(7); break;
        case 6: toBox(8); break;
        case 7: toBox(Text1(Box::MinDegreesReversal).Visible() ? 4 : 9); break;
        case 8:
            if (Combo1(Combo::Slippage).Visible())
                toCombo(7);
            else
                toBox(9);
            break;
        case 15:
            if (Combo1(Combo::MechEfficiency).isEnabled())
                toCombo(9);
            break;
        case 38: toBox(9); break;
        case 40: toBox(39); break;
        default:
            if (Text1.Exists(Index + 1) && Text1(Index + 1).Visible())
                toBox(Index + 1);
            break;
        }
        return;
    }
    // Base temperature, suction pressure and the suction temperature of
    // every stage may lie below zero: these boxes take a leading minus.
    const bool signedBox = Index == Box::BaseTemperature || Index == Box::SuctionPressureMin ||
                           Index == Box::SuctionPressureMax ||
                           (Index >= Box::SuctionTempMinOf(1) && Index <= Box::SuctionTempMaxOf(6));
    if (Index == Box::UnitName || Index == Box::FrameName)
        return; // names take every key
    FilterNumericKey(Text1(Index), KeyAscii, signedBox ? "-" : "");
}

void frmMain::CommitFocusedBox()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (focus == txtElevation) {
        txtElevation_LostFocus();
        return;
    }
    for (const auto& [i, box] : Text1) {
        if (box != focus)
            continue;
        Text1_LostFocus(i);
        TextAtFocus = box->Text();
        CommittedBox = i;
        CommittedText = box->Text();
        return;
    }
}

void frmMain::Text1_LostFocus(int Index)
{
    // Already handled by a command given with the focus in the box.
    if (Index == CommittedBox) {
        CommittedBox = -1;
        if (Text1(Index).Text() == CommittedText)
            return;
    }
    const float v = ValVariant(Text1(Index).Text().toStdString());
    // Passing through the pressure box keeps an elevation typed beside it.
    if (Index == 1
        && (Text1(Index).Text() != TextAtFocus
            || !TypedSiteElevation(txtElevation->Text().toStdString(), v, Session.ModelKernel().Unit(1).OEMID)))
        ShowSiteElevation();
    if (Index == 38 && (v < 2 || v > 20)) {
        QorMsgBox(QStringLiteral("Min VEd must be from 2(%) to 20(%).\r\nResetting to default of 10(%)."), 0,
                  QStringLiteral("Zolt Warning:"));
        Text1(Box::MinDischargeVolEff).setText(QStringLiteral("10"));
    }
    if (Index == Box::GrossBHPAdj || Index == Box::GrossFlowAdj) {
        if (v != 0 && GrossAdjustmentTaken(v) != v) {
            // The analysis would hold the factor to 0.3 .. 3 and the box
            // would show a factor it does not use: the value is refused.
            QorMsgBox(QStringLiteral("Gross adjustment factors must be from 0.30 to 3.00.\r\n"
                                     "Resetting to the previous value."),
                      0, QStringLiteral("Zolt Warning:"));
            Text1(Index).setText(TextAtFocus);
        } else if (v < 0.8f || v > 1.2f) {
            QorMsgBox(QStringLiteral("Gross adjustment factors outside of 0.80 to 1.20 are\r\nindicative of an "
                                     "inadequately designed model."),
                      0, QStringLiteral("Zolt Warning:"));
        }
        // The box is left holding this value: a further edit that is
        // refused goes back to it.
        TextAtFocus = Text1(Index).Text();
    }
    if (Text1(Index).Text() != TextAtFocus && Index >= 18 && Index <= 23 && !UpdatingScreen && !m_curveFitWarned) {
        if (CheckCurveFitRanges()) {
            QorMsgBox(QStringLiteral("This model includes some curvefit items that vary with pressures, ratios, and/or "
                                     "speed.\r\nChanges to Ps, Pd and speed operating ranges may require tuning curves "
                                     "and/or constraint equations be re-evaluated. Please review them."),
                      0, QStringLiteral("Zolt Warning:"));
            m_curveFitWarned = true;
        }
    }
}

void frmMain::ShowSiteElevation()
{
    const float psia = ValVariant(Text1(Box::AtmosphericPressure).Text().toStdString());
    txtElevation->setText(US(ElevationFromBarometer(psia, Session.ModelKernel().Unit(1).OEMID), "####0.0"));
}

bool frmMain::CheckCurveFitRanges() const
{
    const Kernel& k = Session.ModelKernel();
    const int oem = k.Unit(1).OEMID;
    if (oem == Maker::BetaCurves || oem == Maker::TalvernPipeline)
        return true;
    if (HasAuxTuning(k))
        return true;
    if (k.Constraints.NumUnusableRPMBands > 0 || k.Constraints.PTConstraintsOn)
        return true;
    for (int r = 0; r <= 150; ++r) {
        const float a0 = k.Constraints.PdBoundCoef(r)(0);
        if (a0 != NoPdBound && a0 != 0)
            return true;
    }
    return false;
}

void frmMain::txtElevation_KeyPress(int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        Text1(Box::BasePressure).SetFocus();
        return;
    }
    FilterNumericKey(*txtElevation, KeyAscii, "-");
}

void frmMain::txtElevation_LostFocus()
{
    if (txtElevation->Text().trimmed().isEmpty())
        return;
    // Passing through the box is no entry: the elevation shown was worked
    // out from the pressure box, and converting it back would round the
    // typed pressure to 0.1 psia and count as a change of the model.
    if (txtElevation->Text() == ElevationAtFocus)
        return;
    // The elevation the pressure box shows of its own is no entry either:
    // written back it would move the pressure within the elevation's place.
    const int oem = Session.ModelKernel().Unit(1).OEMID;
    if (!TypedSiteElevation(txtElevation->Text().toStdString(), ValVariant(Text1(Box::AtmosphericPressure).Text().toStdString()), oem))
        return;
    const float feet = ValVariant(txtElevation->Text().toStdString());
    // The pressure of the elevation typed, to its last place: the analysis
    // runs the elevation in the box, and the pair stays one site.
    Text1(Box::AtmosphericPressure).setText(QStr(PressureTextOfElevation(feet, oem)));
    // The typed elevation is saved with the model, also when its pressure
    // rounds to the one the box held.
    LockTabs(*this, true);
    // Taken: a command given with the focus in the box leaves it while the
    // focus stays, and the focus going later is no second entry.
    ElevationAtFocus = txtElevation->Text();
}

void frmMain::txtElevation_Change()
{
    // A typed elevation is saved as it stands, so an edit in the box (a key,
    // a paste) changes the model before the box is left.  The figure the
    // pressure box works out is written while the focus is elsewhere, and
    // passing through the box changes nothing.  Only a figure other than
    // the pressure's own is saved: an emptied box, or the pressure's figure
    // typed again, saves what the box held when it took the focus, if that
    // was no typed figure either.
    if (UpdatingScreen || QApplication::focusWidget() != txtElevation)
        return;
    const float psia = ValVariant(Text1(Box::AtmosphericPressure).Text().toStdString());
    const int oem = Session.ModelKernel().Unit(1).OEMID;
    const auto saved = [&](const QString& t) -> std::string {
        const std::string s = t.toStdString();
        return TypedSiteElevation(s, psia, oem) ? TrimBlanks(s) : std::string();
    };
    if (saved(txtElevation->Text()) != saved(ElevationAtFocus))
        LockTabs(*this, true);
}

void frmMain::txtUnitNotes_Change() { Session.ModelChanged = true; }

void frmMain::chkNoCooler_Click(int Index) { UnitEntryNoCoolerClick(*this, Index); }

bool frmMain::Form_KeyDown(int KeyCode, int)
{
    const bool editorOpen = EditorOpen();
    // The analysis reads the boxes: the one the key was given in is left
    // first, as a click on the button would leave it.
    if ((KeyCode == vbKey::F10 || KeyCode == vbKey::F12) && !editorOpen)
        CommitFocusedBox();
    if (KeyCode == vbKey::F10 && !editorOpen) {
        SSTab1->setTab(MainTab::Analyze);
        cmdDoIt->Press();
        return true;
    }
    if (KeyCode == vbKey::F5 && SSTab1->Tab() == MainTab::Performance) {
        cmdAddPoint->Press();
        return true;
    }
    if (KeyCode == vbKey::F12 && !editorOpen) {
        if (!SSTab1->TabEnabled(MainTab::Performance)) {
            SSTab1->setTab(MainTab::Analyze);
            cmdDoIt->Press();
        }
        if (SSTab1->TabEnabled(MainTab::Performance)) {
            SSTab1->setTab(MainTab::Reports);
            SSTab5->setTab(4);
            Command2(Cmd2::PlcData).Press();
        }
        return true;
    }
    if (KeyCode == vbKey::Escape && (SSTab2->Tab() == 0 || SSTab2->Tab() == 2))
        AbortRequested = true; // the key itself goes on
    return false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, e);
    auto* w = static_cast<QWidget*>(watched);
    // The window sees each key once, before the control that has the focus:
    // on its way to the focused control, or to the window itself when no
    // control of the window has the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool focusHere = focus && focus->window() == this;
    if (w->window() != this || (focusHere ? w != focus : w != this))
        return QMainWindow::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int code = KeyCodeOf(k);
    if (code != 0 && Form_KeyDown(code, ShiftOf(k->modifiers()))) {
        e->accept();
        return true;
    }
    return false;
}

} // namespace zolt
