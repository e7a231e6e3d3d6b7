// Unit data entry on the main window: the maker with its defaults, the unit
// size lists, the frame list, the no-intercooler boxes, the air-compressor
// preset, and the entry helpers of the Stages/Throws, Load Steps and
// Cylinders tabs.  The rules themselves are in UnitEntry.cpp.
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"

#include "mainwindow/GasMixture.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/ModelFiles.h"
#include "files/ReferenceTables.h"
#include "foundation/NumberTextQt.h"
#include "foundation/PictureFiles.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "foundation/core/PathText.h"
#include "platform/FlexCells.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/UnitEntryKernel.h"
#include "mainwindow/frmMain.h"
#include "foundation/ToolWindows.h"
#include "kernel/MakerRules.h"

#include <algorithm>
#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QPixmap>
#include <QSignalBlocker>

namespace zolt {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString FrictionCaption = QStringLiteral("Frame Friction (HP):");

// Whether any composition box or the extended table's fraction column holds
// a number other than 0.
bool CompositionTyped(frmMain& f)
{
    auto holds = [](const QString& text) { return !text.trimmed().isEmpty() && ValLocale(text) != 0.0f; };
    for (int i = 0; i < kRKComponents; ++i)
        if (f.txtVol.Exists(i) && holds(f.txtVol(i).Text()))
            return true;
    for (int i = 0; i < kAGAComponents; ++i)
        if (f.txtAGA.Exists(i) && holds(f.txtAGA(i).Text()))
            return true;
    MSFlexGrid& g = f.MSFlexGrid1(Table::ExtendedGases);
    for (int r = 1; r < g.Rows(); ++r)
        if (holds(g.TextMatrix(r, 10)))
            return true;
    return false;
}

//! Controls that a layout may not have yet are reached through these.
template <class T>
T* At(const ControlArray<T>& a, int i)
{
    return a.Get(i);
}

void SetVisible(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

void SetCaption(Label* l, const QString& c)
{
    if (l)
        l->setCaption(c);
}

//! The maker's code as its list shows it.
int CurrentMakerCode(frmMain& f)
{
    const int i = f.Combo1(Combo::Maker).ListIndex();
    return MakerCodeOfItem(i >= 0 ? f.Combo1(Combo::Maker).List(i) : f.Combo1(Combo::Maker).Text());
}

//! Texts of a maker row into their Text1 boxes, in order.
void ApplyRowText(frmMain& f, const std::vector<std::pair<int, QString>>& texts)
{
    for (const auto& [box, text] : texts)
        if (TextBox* t = At(f.Text1, box))
            t->setText(text);
}

// ---- Maker ------------------------------------------------------------------------

void LogoAndNotes(frmMain& f, const MakerDefaults& row, int workingCode, bool menuWasOn)
{
    MultiTextBox* notes = At(f.txtOEMNotes, OemNotes::Notes);
    Image* fallback = At(f.Image5, Logo::First);
    if (workingCode == Maker::Qor) {
        SetVisible(fallback, true);
        f.Image6->hide();
        f.Image6->setPixmap(QPixmap());
        f.txtLegalDisclaimer->hide();
        SetVisible(notes, false);
        if (At(f.Label17, Lbl17::RotatingWeight) && f.Label17(Lbl17::RotatingWeight).Visible()) {
            SetVisible(At(f.Label1, Lbl1::MinDischargeVolEff), true);
            f.Text1(Box::MinDischargeVolEff).show();
        }
        if (menuWasOn)
            f.SetSimpleInputMode(false);
        // The analysis applies the curve-method rules while the entry is
        // on; they are no rules of this maker.
        f.mnuBetaCoeffs->setEnabled(false);
        return;
    }

    const QString shortName = MakerRow(workingCode).shortName;
    const QString path = MakerLogoPath(QString::fromStdString(ProgramFolder), shortName);
    const QPixmap logo = QFileInfo(path).isFile() ? QPixmap(path) : QPixmap();
    if (QFileInfo(path).isFile()) {
        f.Image6->hide();
        // An unreadable picture skips only this step: the rest of the logo
        // area is set up as for a readable one.
        if (!logo.isNull()) {
            f.Image6->setPixmap(logo);
            f.Image6->setScaledContents(true);
        }
        if (fallback)
            f.Image6->setFixedSize(fallback->size());
        f.Image6->show();
        f.txtLegalDisclaimer->setText(LegalDisclaimerText());
        f.txtLegalDisclaimer->show();
        if (notes) {
            notes->show();
            notes->setText(row.notes);
        }
        SetVisible(fallback, false);
        f.mnuBetaCoeffs->setEnabled(false);
        if (menuWasOn)
            f.SetSimpleInputMode(false);
        return;
    }

    f.Image6->hide();
    f.Image6->setPixmap(QPixmap());
    SetVisible(fallback, true);
    f.txtLegalDisclaimer->hide();
    if (path.contains(QStringLiteral("BETA_Zolt.BMP")) || path.contains(QStringLiteral("VNR_Zolt.BMP"))) {
        if (notes) {
            notes->setText(row.notes);
            notes->show();
        }
        f.mnuBetaCoeffs->setEnabled(true);
        f.SetSimpleInputMode(true);
        return;
    }
    if (notes) {
        if (!row.notes.isEmpty()) {
            notes->setText(row.notes);
            notes->show();
        } else {
            notes->hide();
        }
    }
    f.mnuBetaCoeffs->setEnabled(false);
    if (menuWasOn)
        f.SetSimpleInputMode(false);
}

} // namespace

bool RestoreFrameFrictionCaption(frmMain& f)
{
    Label* friction = At(f.Label1, Lbl1::FrameFriction);
    if (!friction || friction->Caption() == FrictionCaption)
        return false;
    friction->setCaption(FrictionCaption);
    return true;
}

namespace {

//! The text a maker row gives box `box` (empty: the row gives none).
QString RowText(const std::vector<std::pair<int, QString>>& texts, int box)
{
    QString text;
    for (const auto& [b, t] : texts)
        if (b == box)
            text = t;
    return text;
}

//! A flow-reference box (base pressure, base temperature) as the maker
//! chosen leaves it.  Every flow is referred to it, so it is the
//! engineer's: a maker choice writes a fresh start's value only over the
//! default of the maker before.  A maker with a value of its own says so
//! before it replaces a typed one, and a maker chosen later without one
//! gives the typed text back.
void SetFlowReferenceBox(frmMain& f, int box, const QString& generic, const QString& ownBefore, const QString& own,
                         const QString& what)
{
    TextBox& t = f.Text1(box);
    if (f.UpdatingScreen) {
        // A model being loaded brings its own value after its maker.
        f.MakerReplacedText.erase(box);
        t.setText(own.isEmpty() ? generic : own);
        return;
    }
    const QString now = t.Text();
    const bool byDefault = now == generic || (!ownBefore.isEmpty() && now == ownBefore);
    const auto kept = f.MakerReplacedText.find(box);
    if (!own.isEmpty()) {
        // A typed value is kept for a later maker also when it reads as
        // this maker's own.
        if (!byDefault) {
            if (now != own)
                QorMsgBox(QStringLiteral("This maker refers flows to a %1 of %2: it replaces the %3 typed.\r\n"
                                         "Choosing a maker without a %1 of its own gives the typed value back.")
                              .arg(what, own, now.trimmed().isEmpty() ? QStringLiteral("blank") : now.trimmed()),
                          0, QStringLiteral("Zolt Message:"));
            f.MakerReplacedText[box] = now;
        }
        t.setText(own);
        return;
    }
    if (byDefault)
        t.setText(kept != f.MakerReplacedText.end() ? kept->second : generic);
    f.MakerReplacedText.erase(box);
}

void MakerClick(frmMain& f, bool menuWasOn)
{
    // A maker chosen in the list is the unit's maker, also in place of an
    // imported code that no item carries.
    f.Combo1(Combo::Maker).setTag(QString());
    f.chkSpecialGRL->setValue(vbUnchecked);
    Label* friction = At(f.Label1, Lbl1::FrameFriction);
    const bool frictionShown = !friction || friction->Caption() == FrictionCaption;
    if (RestoreFrameFrictionCaption(f)) {
        // The box held the maker's power limit per throw: the friction typed
        // before that maker comes back, or 0.
        const auto kept = f.MakerReplacedText.find(Box::FrameFriction);
        f.Text1(Box::FrameFriction)
            .setText(kept != f.MakerReplacedText.end() && !f.UpdatingScreen ? kept->second : QStringLiteral("0"));
    }
    f.MakerReplacedText.erase(Box::FrameFriction);
    f.Text1(Box::MinDischargeVolEff).setText(QStringLiteral("10"));

    const int code = CurrentMakerCode(f);
    const int before = StoredMakerCode(f.Session.ModelKernel());
    SetFlowReferenceBox(f, Box::BasePressure, QStringLiteral("14.70"), RowText(MakerRow(before).makerText, Box::BasePressure),
                        RowText(MakerRow(code).makerText, Box::BasePressure), QStringLiteral("base pressure (psia)"));
    // A typed elevation is the model's own and stays.
    const bool elevationTyped =
        TypedSiteElevation(f.txtElevation->Text().toStdString(),
                           ValVariant(f.Text1(Box::AtmosphericPressure).Text().toStdString()),
                           f.Session.ModelKernel().Unit(1).OEMID)
            .has_value();
    StoreMakerCode(f.Session.ModelKernel(), code);
    // The elevation shown was worked out from the pressure box by the law
    // of the maker before (a file's pressure arrives before its maker);
    // leaving the elevation box would convert it back by this maker's law
    // and move the pressure.
    if (!f.txtElevation->Text().trimmed().isEmpty() && !elevationTyped)
        f.ShowSiteElevation();
    const int working = WorkingMakerCode(code);
    const MakerDefaults& row = MakerRow(code);

    // Maker step: whatever loads the model.
    f.Combo1(Combo::MechEfficiency).setText(row.mechEff);
    if (row.perThrowBHPCaption) {
        SetCaption(friction, QStringLiteral("Max Allowed BHP per Crank Throw:"));
        if (frictionShown && !f.UpdatingScreen)
            f.MakerReplacedText[Box::FrameFriction] = f.Text1(Box::FrameFriction).Text();
    }
    for (const auto& [box, text] : row.makerText)
        if (box != Box::BasePressure)
            if (TextBox* t = At(f.Text1, box))
                t->setText(text);
    if (row.ignoreInternalGRL)
        f.chkSpecialGRL->setValue(vbChecked);
    // Mole percent is this maker's form for a gas still to be typed; a
    // composition already in the boxes keeps the unit it was typed in, which
    // the switch would otherwise read a hundred times smaller.
    if (row.molePercentWhenNoGas && ValLocale(f.txtGas(GasProp::K).Text()) == 0.0f && !CompositionTyped(f))
        f.optVol(VolumeUnit::MolePercent).setValue(true);
    if (!row.curveMenuCaption.isEmpty()) {
        f.Command2(Cmd2::GenericPressureDrops).setEnabled(false);
        f.mnuBetaCoeffs->setCaption(row.curveMenuCaption);
        f.mnuBetaCoeffs->setEnabled(true);
        f.chkSpecialGRL->setValue(vbChecked);
        const bool wasUnticked = f.chkOldRodLoads->Value() == vbUnchecked;
        f.chkOldRodLoads->setValue(vbChecked);
        f.OldRodLoadsTickedByMaker = f.OldRodLoadsTickedByMaker || wasUnticked;
    } else {
        // The coefficient entry is off for this maker: it reads as in a new
        // window, not as the curve maker's chosen before.
        f.mnuBetaCoeffs->setCaption(MakerRow(Code(Maker::BetaCurves)).curveMenuCaption);
        // The flange-only rod loads were the curve method's, not a choice
        // for this maker.
        if (f.OldRodLoadsTickedByMaker)
            f.chkOldRodLoads->setValue(vbUnchecked);
    }

    LogoAndNotes(f, row, working, menuWasOn);
    RefillFrameList(f, working);

    // Defaults step: only when the engineer chooses the maker.
    if (!f.UpdatingScreen) {
        SetFlowReferenceBox(f, Box::BaseTemperature, QStringLiteral("60"), QString(), QString(),
                            QStringLiteral("base temperature (F)"));
        f.Text1(Box::MinDegreesReversal).setText(QStringLiteral("20"));
        // The maximum volumetric efficiency starts from a fresh start's
        // value, not from the default of the maker chosen before; a value
        // the engineer typed is no maker's default and stays.
        for (const auto& [box, text] : MakerRow(before).defaultText)
            if (box == Box::MaxVolEff && f.Text1(Box::MaxVolEff).Text() == text)
                f.Text1(Box::MaxVolEff).setText(QStringLiteral("100"));
        ApplyRowText(f, row.defaultText);
        f.Text1(Box::MinCalcVolEff).setText(QStringLiteral("30"));
        f.Text1(Box::MinSuctionVolEff).setText(QStringLiteral("30"));
        f.Text1(Box::MaxRatioForVolEff).setText(FormatUS(3.5, ""));
        f.Combo1(Combo::Slippage).setListIndex(1);
        if (f.Combo1(Combo::Maker).ListIndex() == 1)
            f.Text1(Box::MinCalcVolEff).setText(QStringLiteral("0"));
    }

    // The general volumetric-efficiency group belongs to the program's own method.
    const bool own = working == 0;
    for (int i : {Lbl1::MinDegreesReversal, Lbl1::MaxVolEff, Lbl1::MinCalcVolEff, Lbl1::MaxRatioForVolEff, Lbl1::Slippage})
        SetVisible(At(f.Label1, i), own);
    for (int i : {Box::MinDegreesReversal, Box::MaxVolEff, Box::MinCalcVolEff, Box::MaxRatioForVolEff})
        f.Text1(i).setVisible(own);
    f.Combo1(Combo::Slippage).setVisible(own);

    // The throw table asks for this maker's limits and weights at once, not
    // only once the Stages/Throws tab is looked at.
    f.ThrowRowsFollowMaker();
}

// ---- Unit size ----------------------------------------------------------------------

const int TempDropLabel[] = {Lbl1::TempDropStage2, Lbl1::TempDropStage3, Lbl1::TempDropStage4, Lbl1::TempDropStage5,
                             Lbl1::TempDropStage6}; // "Temp. Drop:" of stages 2 .. 6

void StagesClick(frmMain& f)
{
    const int n = CountFromListText(f.Combo1(Combo::Stages).Text(), 6);
    for (int s = 1; s <= 6; ++s) {
        const bool shown = s <= n;
        // A stage that stays keeps its missing cooler and the drop typed for
        // it; a stage that goes gets its temperatures back.
        if (s >= 2 && !shown)
            f.chkNoCooler(s - 2).setValue(vbUnchecked);
        const bool noCooler = s >= 2 && f.chkNoCooler(s - 2).Value() == vbChecked;
        for (int l : {Lbl1::RangeCaptions + 6 + 2 * s, Lbl1::RangeCaptions + 7 + 2 * s})
            SetVisible(At(f.Label1, l), shown);
        f.Text1(Box::SuctionTempMinOf(s)).setVisible(shown && !noCooler);
        f.Text1(Box::SuctionTempMaxOf(s)).setVisible(shown);
        if (s >= 2) {
            f.chkNoCooler(s - 2).setVisible(shown);
            SetVisible(At(f.Label1, TempDropLabel[s - 2]), shown && noCooler);
        }
    }
    FlexCells stages(f.MSFlexGrid1(Table::Stages));
    LayStageColumns(stages, n);
    if (MSFlexGrid* coef = At(f.MSFlexGrid1, Table::HeatCapacity)) {
        FlexCells c(*coef);
        LayStageColumns(c, n);
    }
}

void CylindersClick(frmMain& f)
{
    const int n = CountFromListText(f.Combo1(Combo::Cylinders).Text(), 10);
    FlexCells cyl(f.MSFlexGrid1(Table::Cylinders)), alt(f.MSFlexGrid1(Table::Clearances)), dev(f.MSFlexGrid1(Table::Devices));
    LayCylinderColumns(cyl, alt, dev, n);
    if (f.Combo1(Combo::Throws).ListIndex() == 0)
        f.Combo1(Combo::Throws).setListIndex(f.Combo1(Combo::Cylinders).ListIndex());
}

void ThrowsClick(frmMain& f)
{
    const int n = CountFromListText(f.Combo1(Combo::Throws).Text(), 10);
    FlexCells thr(f.MSFlexGrid1(Table::Throws));
    if (f.MSFlexGrid10) {
        FlexCells summary(*f.MSFlexGrid10);
        LayThrowColumns(thr, &summary, n);
    } else {
        LayThrowColumns(thr, nullptr, n);
    }
}

//! Whether the Standard-Method table may take the row count now chosen.
//! Rows beyond it go with what they hold: when load steps were typed there
//! the engineer is asked first, and a No puts the list back on the rows the
//! table holds, the model as it was.
bool StandardRowsMayGo(frmMain& f)
{
    ComboBox& list = f.Combo1(Combo::MaxLoadSteps);
    const MSFlexGrid& g = f.MSFlexGrid1(Table::Sequence);
    const int n = CountFromListText(list.Text(), 200);
    int first = 0, last = 0;
    for (int r = n + 1; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c)
            if (!g.TextMatrix(r, c).trimmed().isEmpty()) {
                first = first ? first : r;
                last = r;
                break;
            }
    if (!last || f.UpdatingScreen)
        return true;
    const QString rows = first == last ? QStringLiteral("Row %1").arg(first)
                                       : QStringLiteral("Rows %1 to %2").arg(first).arg(last);
    if (QorMsgBox(rows + QStringLiteral(" of the load step table hold load steps that ") + QString::number(n)
                      + QStringLiteral(" rows would drop.") + CRLF + CRLF + QStringLiteral("Drop them?"),
                  36, QStringLiteral("Zolt Prompt:"))
        == 6)
        return true;
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list.ListCount(); ++i)
        if (CountFromListText(list.List(i), 200) == g.Rows() - 1) {
            list.setListIndex(i);
            break;
        }
    return false;
}

void StandardRowsClick(frmMain& f)
{
    // The table holds at most 200 load-step rows below its header.
    const int n = CountFromListText(f.Combo1(Combo::MaxLoadSteps).Text(), 200);
    MSFlexGrid& g = f.MSFlexGrid1(Table::Sequence);
    g.setRows(n + 1);
    for (int r = 1; r <= n; ++r)
        g.setTextMatrix(r, 0, QString::number(r));
}

void SetCrankAngleStep(frmMain& f)
{
    StoreCrankAngleStep(f.Session.ModelKernel(), int(std::lround(LeadingNumber(f.Combo1(Combo::PinReversalIncrement).Text().toStdString()))));
}

// ---- Entry helpers --------------------------------------------------------------------

void PressureDropsByRule(frmMain& f)
{
    const float atm = ValVariant(f.Text1(Box::AtmosphericPressure).Text());
    const float psMin = float(PlainNumber(f.Text1(Box::SuctionPressureMin).Text()));
    const float psMax = ValVariant(f.Text1(Box::SuctionPressureMax).Text());
    const float pdMin = float(PlainNumber(f.Text1(Box::DischargePressureMin).Text()));
    const float pdMax = ValVariant(f.Text1(Box::DischargePressureMax).Text());
    const float k = ValVariant(f.Combo1(Combo::Stages).Text());
    // A count outside the stage table changes nothing.
    if (!(k >= 0.5f && k < 6.5f))
        return;
    const auto drops = GenericPressureDrops(atm, psMin, psMax, pdMin, pdMax, int(std::lround(k)));
    if (!drops)
        return;
    FlexCells stages(f.MSFlexGrid1(Table::Stages));
    ApplyPressureDrops(stages, *drops);
    LockTabs(f, true);
}

void ControllerData(frmMain& f)
{
    if (!f.SSTab1->TabEnabled(MainTab::Performance)) {
        QorMsgBox(QStringLiteral("Re-analyze your model and/to tune it. Then try this option."), 0, QString());
        return;
    }
    const KernelCounts K = CurrentKernelCounts(f.Session.ModelKernel());
    const int code = StoredMakerCode(f.Session.ModelKernel());
    const QString title = QStringLiteral("Zolt Message:");
    if (code == Maker::BetaCurves) {
        QorMsgBox(QStringLiteral("To model Beta Curves, please use equations supplied by Beta."), 64, title);
        return;
    }
    if (code == Maker::TalvernPipeline) {
        QorMsgBox(QStringLiteral("To model VNR Curves, please use equations supplied by Norvane/Talvern/Varden."), 64,
                  title);
        return;
    }
    if ((code == Maker::Code27 || code == Maker::Qor) && f.Combo1(Combo::Slippage).ListIndex() == 0)
        QorMsgBox(QStringList{QStringLiteral("PLC algorithms do not support slippage losses in Vol. Eff. used for "
                                             "Load predictions!"),
                              QString(),
                              QStringLiteral("This method was/is used in Marlowes and some legacy OEM predictions."),
                              QString(),
                              QStringLiteral("Note: Additional load prediction differences between Zolt and PLC "
                                             "model may appear.")}
                          .join(CRLF)
                      + CRLF,
                  64, title);
    int uses = f.property("PLCDataUseCount").toInt();
    if (uses < 2)
        QorMsgBox(QStringList{QStringLiteral("Multiple bore diameters per stage, and different gas"),
                              QStringLiteral("analyses per stage are not directly supported"),
                              QStringLiteral("in the general PLC algorithms.")}
                      .join(CRLF),
                  0, title);
    uses = (uses + 1) % PLCDataNoteCycle;
    f.setProperty("PLCDataUseCount", uses);
    const bool twoStageMode = (At(f.chkZoltOptions, ZoltOption::FixNStagePressure) && f.chkZoltOptions(ZoltOption::FixNStagePressure).Value() == vbChecked)
                              || (At(f.chkZoltOptions, ZoltOption::AdjustSideStreamOut) && f.chkZoltOptions(ZoltOption::AdjustSideStreamOut).Value() == vbChecked);
    if (twoStageMode && K.stages == 2) {
        QorMsgBox(QStringLiteral("Sorry, but 2-Stage PLC algorithms do NOT support dynamic adjustment methods. Use "
                                 "Zolt Express instead!"),
                  64, title);
        return;
    }
    if (UnitBlockBuilder())
        UnitBlockBuilder()(f.Session.ModelKernel(), K.curUnit, K.loadSteps);
    OpenCommandWindow(QStringLiteral("frmShowBlock"), &f, true);
}

void ConvertToAlternateMethod(frmMain& f)
{
    f.chkDoNotUseLSClr->setValue(vbChecked);
    AnalyzeModel(f);
    f.SSTab1->setTab(MainTab::LoadSteps);
    f.SSTab7->setTab(1);
    f.repaint();
    if (!f.SSTab1->TabEnabled(MainTab::Performance))
        return;

    MSFlexGrid& alt = f.MSFlexGrid1(Table::Clearances);
    alt.setVisible(false);
    for (int r = 2; r < alt.Rows(); ++r)
        for (int c = 1; c < alt.Cols(); ++c)
            alt.setTextMatrix(r, c, QString());
    const KernelCounts K = CurrentKernelCounts(f.Session.ModelKernel());
    const bool asVolume = f.mnuClrAsVol->Checked();
    MSFlexGrid& standard = f.MSFlexGrid1(Table::Sequence);
    for (int i = 1; i <= K.loadSteps && i + 1 < alt.Rows(); ++i) {
        const QString devices = i < standard.Rows() ? standard.TextMatrix(i, 1) : QString();
        const QString ends = i < standard.Rows() ? standard.TextMatrix(i, 2) : QString();
        alt.setTextMatrix(i + 1, 1, devices + QStringLiteral("_") + ends);
        float stroke = 0;
        const std::vector<EndClearance> e = LoadStepEnds(f.Session.ModelKernel(), i, int(K.cylinders), stroke);
        for (int k = 0; k < int(e.size()) && k + 2 < alt.Cols(); ++k) {
            const EndClearance& end = e[std::size_t(k)];
            alt.setTextMatrix(i + 1, k + 2, AlternateClearanceText(end.active, asVolume, stroke, end.netDiaSq, end.clearance));
            // Shown as a volume, the cell stands for the percent it would
            // show, as after the clearance switch.
            if (asVolume)
                KeepShownClearance(f, Table::Clearances, i + 1, k + 2,
                                   AlternateClearanceText(end.active, false, stroke, end.netDiaSq, end.clearance),
                                   alt.TextMatrix(i + 1, k + 2));
        }
    }
    alt.setVisible(true);
    f.AlternateClearancesAsVolumes = asVolume;
    f.chkDoNotUseLSClr->setValue(vbUnchecked);
    f.SSTab7->setFocus();
}

void Message(const QStringList& lines, const QString& title, bool finalBreak = false)
{
    QorMsgBox(lines.join(CRLF) + (finalBreak ? CRLF : QString()), 0, title);
}

void SelectUnitDiagram(frmMain& f)
{
    if (f.Session.ModelFileName.trimmed().isEmpty() || !QFileInfo(f.Session.ModelFileName.trimmed()).isFile()) {
        QorMsgBox(QStringLiteral("Please save file with valid filename first!"), 64, QStringLiteral("Zolt Warning:"));
        return;
    }
    const QString pictureFile = f.Session.ModelFileName.left(f.Session.ModelFileName.size() - 3) + QStringLiteral("BMP");
    if (SameFilePath(pictureFile.toStdString(), f.Session.ModelFileName.trimmed().toStdString())) {
        // A model whose name ends in "bmp" would be replaced by its picture.
        QorMsgBox(QStringLiteral("The unit picture cannot be kept for this model: its file would be the model file "
                                 "itself.\r\n\r\nSave the model under a name ending in \".zlt\" first."),
                  64, QStringLiteral("Zolt Warning:"));
        return;
    }
    if (!f.cdlOpenPictureFile->ShowOpen())
        return;
    // A file that is no readable picture leaves the diagram shown as it was;
    // that one is saved beside the model as a chosen one would be.
    if (const QPixmap chosen = ReadPictureFile(f.cdlOpenPictureFile->FileName); !chosen.isNull())
        f.imgUnitDiagram->setPixmap(chosen);
    f.Session.UnitImageFile = pictureFile;
    const QPixmap picture = f.imgUnitDiagram->pixmap();
    if (picture.isNull())
        return;
    // Written whole or not at all: a failed save keeps the old picture and says why.
    if (const SaveResult saved = SaveBitmapFile(picture.toImage(), f.Session.UnitImageFile); !saved)
        QorMsgBox(QString::fromStdString(saved.Message), 0, QStringLiteral("Zolt Warning:"));
}

void ClearUnitDiagram(frmMain& f)
{
    f.imgUnitDiagram->setPixmap(QPixmap());
    if (!f.Session.UnitImageFile.isEmpty() && QFileInfo(f.Session.UnitImageFile).isFile()
        && !SameFilePath(f.Session.UnitImageFile.toStdString(), f.Session.ModelFileName.trimmed().toStdString())
        && QorMsgBox(QStringLiteral("Imaged cleared. Also delete the image's associated file?"), 36,
                     QStringLiteral("Zolt Delete File:"))
               == 6)
        QFile::remove(f.Session.UnitImageFile);
    f.Session.UnitImageFile.clear();
}

} // namespace

bool ShowAdvancedSettings(frmMain& f)
{
    if (At(f.Label17, Lbl17::RotatingWeight) && f.Label17(Lbl17::RotatingWeight).Visible())
        return false;
    if (QorMsgBox(QStringList{QStringLiteral("Show advanced settings on Cylinder Tab?"), QString(),
                              QStringLiteral("Note: Cut/Copy/Paste not fully functional when switching modes!")}
                      .join(CRLF),
                  4, QStringLiteral("Zolt Prompt:"))
        == 7)
        return false;
    ClearModel(f);
    ShowAdvancedInputs(f);
    f.AdvancedShownByImport = false; // the engineer's own choice from now on
    return true;
}

namespace {

void ShowAdvanced(frmMain& f, bool shown)
{
    auto show = [shown](MSFlexGrid& g, std::initializer_list<int> rows) {
        for (int r : rows)
            if (r < g.Rows())
                g.setRowHeight(r, shown ? g.RowHeight(1) : 0);
    };
    show(f.MSFlexGrid1(Table::Stages), {4});
    // Hidden again, the cylinder rows are as a freshly started window has
    // them: the factors and drops go with the suction temperature adder.
    show(f.MSFlexGrid1(Table::Cylinders), {19, 21, 22, 23, 24, 25, 26, 27, 28});
    show(f.MSFlexGrid1(Table::Throws), {6});
    for (int i : {Lbl17::RotatingWeight, Lbl17::RotatingWeightNote})
        SetVisible(At(f.Label17, i), shown);
    SetVisible(At(f.Label1, Lbl1::MinDischargeVolEff), shown);
    f.Text1(Box::MinDischargeVolEff).setVisible(shown);
}

} // namespace

bool CurveMethodMakerShown(frmMain& f) { return !MakerRow(CurrentMakerCode(f)).curveMenuCaption.isEmpty(); }

void NoteRodLoadTickOfCurveMaker(frmMain& f)
{
    // The curve method's analysis ticks the option itself: under that maker
    // the tick is the maker's, whatever the box showed before the model.
    // A model saved in the simple input mode says whose the tick was.
    const bool own = f.property("RodLoadTickOwnAtOpen").toBool();
    f.setProperty("RodLoadTickOwnAtOpen", false);
    f.OldRodLoadsTickedByMaker = CurveMethodMakerShown(f) && f.chkOldRodLoads->Value() == vbChecked && !own;
}

void ShowAdvancedInputs(frmMain& f) { ShowAdvanced(f, true); }

void HideAdvancedInputs(frmMain& f) { ShowAdvanced(f, false); }

std::function<QString(const QString&, const QString&, const QString&)>& UnitEntryInputBox()
{
    static std::function<QString(const QString&, const QString&, const QString&)> box =
        [](const QString& title, const QString& prompt, const QString& value) {
            bool ok = false;
            const QString s = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
            return ok ? s : QString();
        };
    return box;
}

std::function<void(Kernel&, long, long)>& UnitBlockBuilder()
{
    static std::function<void(Kernel&, long, long)> build;
    return build;
}

// ---- Combo1 ------------------------------------------------------------------------------

void UnitEntryCombo1Click(frmMain& f, int Index)
{
    if (Index == Combo::MaxLoadSteps && !StandardRowsMayGo(f))
        return;
    const bool menuWasOn = f.mnuBetaCoeffs->Enabled();
    LockTabs(f, true);
    if (Index == Combo::Stages && f.Combo1(Combo::Stages).ListIndex() != 1)
        for (int i : {ZoltOption::FixNStagePressure, ZoltOption::AdjustSideStreamOut})
            if (CheckBox* c = At(f.chkZoltOptions, i))
                c->setValue(vbUnchecked);
    // The generic pressure drops are no curve-method maker's: the command
    // stays off under such a maker whichever list is chosen after it.
    f.Command2(Cmd2::GenericPressureDrops).setEnabled(MakerRow(CurrentMakerCode(f)).curveMenuCaption.isEmpty());
    // The reversal degrees are not touched here: only choosing a maker puts
    // its default there, and a value typed or set by the maker stays through
    // the clicks of the other lists.

    switch (Index) {
    case Combo::Maker: MakerClick(f, menuWasOn); break;
    case Combo::Stages: StagesClick(f); break;
    case Combo::Cylinders: CylindersClick(f); break;
    case Combo::Throws: ThrowsClick(f); break;
    case Combo::MaxLoadSteps: StandardRowsClick(f); break;
    case Combo::PinReversalIncrement: SetCrankAngleStep(f); break;
    default: break;
    }

    // With the maker whose curves include slippage, every list choice keeps it
    // on.  Only a change of the list is made, so its own click ends here.
    if (f.Combo1(Combo::Maker).ListIndex() == 1 && f.Combo1(Combo::Slippage).ListIndex() != 0)
        f.Combo1(Combo::Slippage).setListIndex(0);
}

void UnitEntryCombo1Change(frmMain& f, int Index)
{
    LockTabs(f, true);
    if (Index == Combo::PinReversalIncrement)
        SetCrankAngleStep(f);
    if (Index == Combo::Stages && f.Combo1(Combo::Stages).ListIndex() != 1)
        for (int i : {ZoltOption::FixNStagePressure, ZoltOption::AdjustSideStreamOut})
            if (CheckBox* c = At(f.chkZoltOptions, i))
                c->setValue(vbUnchecked);
}

void UnitEntryCombo1KeyPress(frmMain& f, int Index, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        QWidget* next = nullptr;
        switch (Index) {
        case Combo::Maker: next = f.Combo1(Combo::QorFlags).Visible() ? &f.Combo1(Combo::QorFlags) : &f.Combo1(Combo::Stages); break;
        case Combo::QorFlags: next = &f.Combo1(Combo::Stages); break;
        case Combo::Stages: next = &f.Combo1(Combo::Cylinders); break;
        case Combo::Cylinders: next = &f.Combo1(Combo::Throws); break;
        case Combo::Throws: next = &f.Text1(Box::AtmosphericPressure); break;
        case Combo::Slippage: next = &f.Text1(Box::StrokeIn); break;
        case Combo::PinReversalIncrement: next = &f.Text1(Box::AuxiliaryLoad); break;
        case Combo::MechEfficiency: next = &f.Text1(Box::FrameName); break;
        default: break;
        }
        if (next)
            next->setFocus();
        return;
    }
    ComboBox& c = f.Combo1(Index);
    // The efficiency typed or pasted is a number, as the analysis reads it:
    // what the numeric boxes refuse never stands in the list's box.
    if (Index == Combo::MechEfficiency) {
        NumericKeyPress(KeyAscii, c.lineEdit(), QString());
        if (KeyAscii == 0)
            return;
    }
    if (c.Text().size() > 32)
        c.setText(c.Text().left(31));
}

void UnitEntryCombo1LostFocus(frmMain& f, int Index)
{
    if (Index == Combo::MechEfficiency && MakerCodeOfItem(f.Combo1(Combo::Maker).Text()) != Maker::DresserRand) {
        ComboBox& eff = f.Combo1(Combo::MechEfficiency);
        // An entry of the list is already in form: rewriting it to its bare
        // number would change nothing the model keeps, yet mark it changed.
        const bool listed = eff.ListIndex() >= 0 && eff.Text() == eff.List(eff.ListIndex());
        // An efficiency outside 0.6 to 1 (85 meant as a percent) stays as
        // typed, so that the analysis refuses it with its message rather
        // than running another efficiency.
        // The form takes no place the typed number has: 0.955 stays 0.955
        // (two places would make it 0.96, which the analysis would run).
        const float v = ValVariant(eff.Text().left(9));
        if (!listed && v >= 0.6f && v <= 1.0f && ValVariant(eff.Text()) == v)
            for (const char* form : {"0.00", "0.00####"})
                if (const QString t = FormatUS(v, form); ValVariant(t) == v) {
                    eff.setText(t);
                    break;
                }
    }
    if (Index == Combo::Maker && f.Combo1(Combo::Maker).ListIndex() == 9)
        QorMsgBox(QStringLiteral("Note: The Ariel (2019 on) is still being tested. Do not use for actual jobs until "
                                 "finished."),
                  0, QStringLiteral("Zolt Warning:"));
}

void UnitEntryNoCoolerClick(frmMain& f, int Index)
{
    if (Index < 0 || Index > 4)
        return;
    TextBox& lo = f.Text1(Box::SuctionTempMinOf(Index + 2));
    TextBox& hi = f.Text1(Box::SuctionTempMaxOf(Index + 2));
    const bool noCooler = f.chkNoCooler(Index).Value() == vbChecked;
    QString (&kept)[2] = f.NoCoolerKept[Index];
    lo.setVisible(!noCooler);
    if (noCooler) {
        // A model being loaded ticks the box over its own 0 and drop, which
        // are no suction range: unticking it later gives the new-model range
        // that the reset left kept, not 0 .. the drop.
        if (!f.UpdatingScreen) {
            kept[0] = lo.Text();
            kept[1] = hi.Text();
        }
        lo.setText(QStringLiteral("0"));
        hi.setText(QStringLiteral("0"));
    } else {
        lo.setText(kept[0].isEmpty() ? QStringLiteral("55") : kept[0]);
        hi.setText(kept[1].isEmpty() ? QStringLiteral("55") : kept[1]);
    }
    SetVisible(At(f.Label1, TempDropLabel[Index]), lo.isHidden());
    LockTabs(f, true);
}

void cmdBrennick_Click(frmMain& f, int Index)
{
    if (Index != 0)
        return;
    for (int i = 0; i <= 20; ++i)
        if (TextBox* t = At(f.txtAGA, i))
            t->setText(QString());
    f.optVol(VolumeUnit::MoleFraction).setValue(true);
    f.optGasMethod(GasOption::Aga8).setValue(true);
    QApplication::processEvents();
    f.txtAGA(AgaGas::Nitrogen).setText(QStringLiteral("0.78084"));
    f.txtAGA(AgaGas::Oxygen).setText(QStringLiteral("0.20946"));
    f.txtAGA(AgaGas::Argon).setText(QStringLiteral("0.00934"));
    f.txtAGA(AgaGas::CarbonDioxide).setText(QStringLiteral("0.00036"));
    const std::pair<int, const char*> ranges[] = {{18, "0"}, {19, "5"},   {20, "0"},   {21, "160"},
                                                  {26, "-50"}, {27, "150"}, {28, "-50"}, {29, "170"}};
    for (const auto& [box, text] : ranges)
        f.Text1(box).setText(QString::fromLatin1(text));
    for (int i : {Combo::Stages, Combo::Cylinders, Combo::Throws})
        f.Combo1(i).setListIndex(1);
    SetCaption(At(f.Label1, Lbl1::FrameFriction), QStringLiteral("Fan (HP):"));
    MSFlexGrid& thr = f.MSFlexGrid1(Table::Throws);
    for (int c = 1; c < thr.Cols(); ++c)
        for (int r = 1; r <= 4; ++r)
            thr.setTextMatrix(r, c, QStringLiteral("10000"));
    // Row 6 goes out of sight unless the maker's connecting-rod weight or
    // the advanced settings use it: a row the next rescale or visit of the
    // Stages/Throws tab shows again would leave the reversal-weight check to
    // what was looked at.
    f.ThrowRowsFollowMaker();
    f.Combo1(Combo::MechEfficiency).setText(QStringLiteral("0.90"));
}

// ---- Frames ---------------------------------------------------------------------------------

void RefillFrameList(frmMain& f, int workingCode)
{
    ListBox& list = *f.lstFrames;
    list.hide();
    list.Clear();
    const FrameTableType& table = FrameTable();
    for (int slot : FrameListSlots(table, workingCode)) {
        list.AddItem(FrameListItem(table(slot), workingCode));
        list.setItemData(list.ListCount() - 1, slot);
    }
    list.show();
}

void lstFrames_DblClick(frmMain& f)
{
    if (ValVariant(f.Text1(Box::StrokeIn).Text()) != 0.0f
        && QorMsgBox(QStringLiteral("Frame data already entered.") + CRLF + CRLF
                         + QStringLiteral("Overwrite existing data with new data?"),
                     49, QString())
               == 2)
        return;
    ListBox& list = *f.lstFrames;
    const int item = list.ListIndex();
    if (item < 0)
        return;
    const int code = MakerCodeOfItem(f.Combo1(Combo::Maker).Text());
    const FrameTableType& table = FrameTable();
    // Each item remembers its own frame, so frames whose names agree in their
    // first 15 characters each fill their own data.
    int slot = -1;
    bool ok = false;
    const int kept = list.ItemData(item).toInt(&ok);
    if (ok && kept >= 0 && kept <= 700 && table(kept).MakerCode == WorkingMakerCode(code)
        && FrameKey(table(kept).ModelName).trimmed().toUpper() == list.List(item).left(15).trimmed().toUpper())
        slot = kept;
    else
        slot = FindFrameRecord(table, list.List(item), code);
    if (slot < 0)
        return;

    const FrameFill fill = FrameFillValues(table(slot), f.Combo1(Combo::Maker).ListIndex());
    f.Text1(Box::StrokeIn).setText(fill.stroke);
    f.Text1(Box::RatedSpeed).setText(fill.ratedRPM);
    f.Text1(Box::RatedBHP).setText(fill.ratedBHP);
    // A frame without a minimum speed keeps the one derived here until the
    // table is read again.
    if (!(table(slot).MinRPM > 0))
        FrameTable()(slot).MinRPM = fill.minRPMValue;
    f.lblMinRPM->setCaption(fill.minRPM);
    f.Text1(Box::FrameFriction).setText(fill.friction);
    f.Text1(Box::AuxiliaryLoad).setText(fill.auxLoad);
    f.Text1(Box::NotUsed).setText(QStringLiteral("0"));
    f.Text1(Box::ConRodLength).setText(fill.conRod);
    f.Text1(Box::FrameName).setText(fill.name);
    if (!fill.counts.isEmpty()) {
        // The lists' click is not run by the fill (it would redo the list
        // steps), but the tables show the columns of the counts the analysis
        // will read: a cylinder or throw it takes is never hidden.
        for (int i : {Combo::Cylinders, Combo::Throws}) {
            const QSignalBlocker noClick(f.Combo1(i));
            f.Combo1(i).setText(fill.counts);
        }
        CylindersClick(f);
        ThrowsClick(f);
    }
    f.Combo1(Combo::MechEfficiency).setText(fill.mechEff);
    f.Text1(Box::SpeedMax).setText(fill.ratedRPM);
    f.Text1(Box::SpeedMin).setText(fill.minRPM);
}

// ---- Buttons, labels and menus ------------------------------------------------------------

void Command2_Click(frmMain& f, int Index)
{
    switch (Index) {
    case Cmd2::GenericPressureDrops: PressureDropsByRule(f); break;
    case Cmd2::GasKFromAnalysis: {
        FlexCells stages(f.MSFlexGrid1(Table::Stages));
        if (SetGasKAndSGForAllStages(stages, f.txtGas(GasProp::K).Text(), f.txtGas(GasProp::SG).Text()))
            LockTabs(f, true);
        break;
    }
    case Cmd2::PlcData: ControllerData(f); break;
    case Cmd2::SequenceFromVVPs: {
        int key = 49;
        f.MSFlexGrid1(Table::Devices).KeyDown.Raise(key, 2);
        break;
    }
    default: ConvertToAlternateMethod(f); break;
    }
}

void Command1_Click(frmMain& f, int Index)
{
    switch (Index) {
    case Cmd1::TuningNotes: OpenCommandWindow(QStringLiteral("frmTuningIssues"), &f, true); break;
    case Cmd1::SelectDiagram: SelectUnitDiagram(f); break;
    case Cmd1::ClearDiagram: ClearUnitDiagram(f); break;
    case Cmd1::TandemNotes: OpenCommandWindow(QStringLiteral("frmTandemNotes"), &f, true); break;
    case Cmd1::DataEntryNotes:
        Message({QStringLiteral("Keyboard Shortcuts:"), QStringLiteral(" * Control-X: Cut column to clipboard."),
                 QStringLiteral(" * Control-C: Copy column to clipboard."),
                 QStringLiteral(" * Control-V: Paste column from clipboard."),
                 QStringLiteral(" * Control-A: Copy above cell to current cell."),
                 QStringLiteral(" * Control-L: Copy left cell to current cell."),
                 QStringLiteral(" * Control-R: Copy cell contents to all cells on the right."), QString(),
                 QStringLiteral("Clipboard is unique per table!")},
                QStringLiteral("Zolt Data Entry Info:"), true);
        break;
    case Cmd1::BoreNotes:
        Message({QStringLiteral("Common Bore Sizes and Number of Valves:"),
                 QStringLiteral(" *   3 to   8 in: 1 valve/corner,"), QStringLiteral(" *   8 to 13 in: 2 valves/corner,"),
                 QStringLiteral(" * 13 to 22 in: 3 valves/corner,"), QStringLiteral(" * 23 to 29 in: 4 valves/corner,"),
                 QStringLiteral(" * 30 to 35 in: 5 valves/corner,"), QStringLiteral(" * 36 to 42 in: 6 valves/corner."),
                 QString(), QStringLiteral("These are just ballpark valves. Actual numbers depend"),
                 QStringLiteral("on sizes and/or arrangements of valves used.")},
                QStringLiteral("Zolt Valve Info:"));
        break;
    case Cmd1::DriverOptions: Label35_Click(f, Link::DriverData); break;
    case Cmd1::MiscDataItems:
        if (!OpenCommandWindow(QStringLiteral("frmMiscDBItems"), &f, true))
            break;
        // The items are saved with the model; the results stay as they are.
        f.Session.ModelChanged = true;
        break;
    case Cmd1::MwpNotes:
        Message({QStringLiteral("Many terms are used for indicating maximum allowed pressures:"),
                 QStringLiteral("MWP:  Max Working Pressure,"),
                 QStringLiteral("RDP:  Rated Discharge Pressure (same as MWP),"),
                 QStringLiteral("MAOP: Maximum Allowed Operating Pressure (same as MWP),"),
                 QStringLiteral("MAWP: Maximum Allowed Working Pressure."), QString(),
                 QStringLiteral("Generally, MWP = 90% of MAWP, and MWP should be used"),
                 QStringLiteral("as the limit of the discharge pressure from the cylinder,"),
                 QStringLiteral("whilst the MAWP is often used as the Relief Valve setting."), QString(),
                 QStringLiteral("Some OEMs may allow continuous operations with a discharge"),
                 QStringLiteral("pressure of MAWP, but make sure you obtain approval prior to"),
                 QStringLiteral("to running unit with that high of a discharge pressure."), QString(),
                 QStringLiteral("For more detailed rules and guidelines, please consult API-618's"),
                 QStringLiteral("section on relief valves (Section 7.8.5 Relief Valves).")},
                QStringLiteral("Zolt MWP Info:"));
        break;
    case Cmd1::TorqueEffortItems:
        if (!OpenCommandWindow(QStringLiteral("frmTorqueEffortInputs"), &f, true))
            break;
        f.Combo1(Combo::PinReversalIncrement).setListIndex(2);
        break;
    case Cmd1::SpecialNotes: OpenCommandWindow(QStringLiteral("frmQorOnly"), &f, true); break;
    default: break;
    }
}

void Label35_Click(frmMain& f, int Index)
{
    switch (Index) {
    case Link::OemFrameData: OpenCommandWindow(QStringLiteral("frmOEMwebsites"), &f, true); break;
    case Link::ProjectNotes: OpenCommandWindow(QStringLiteral("frmNotes"), &f, true); break;
    case Link::ThrowData: {
        if (QorMsgBox(QStringLiteral("Estimate rod load limits based on Rod Diameter?"), 33, QString()) == 2)
            return;
        FlexCells thr(f.MSFlexGrid1(Table::Throws)), cyl(f.MSFlexGrid1(Table::Cylinders));
        EstimateRodLoadLimits(thr, cyl, int(frmMain::Num(f.Combo1(Combo::Cylinders).Text())));
        LockTabs(f, true);
        break;
    }
    case Link::FrameData: ShowAdvancedSettings(f); break;
    case Link::DriverData: f.menuEngineHP->Press(); break;
    case Link::DerateCompressor: f.mnuCalcFrameDerate->Press(); break;
    case Link::LiquidDropout: OpenCommandWindow(QStringLiteral("frmThermo"), &f, false); break;
    case Link::LoadStepNames: {
        if (QorMsgBox(QStringList{QStringLiteral("Remove numbers from Load Step names?"), QString(),
                                  QStringLiteral("Caution advised if end deactivation is present!")}
                          .join(CRLF),
                      1, QString())
            == 2)
            return;
        FlexCells alt(f.MSFlexGrid1(Table::Clearances));
        CleanLoadStepNames(alt);
        LockTabs(f, true);
        break;
    }
    case Link::RodLoadHelp: OpenCommandWindow(QStringLiteral("frmRLRef"), &f, false); break;
    default: break;
    }
}

void mnuClrAsVol_Click(frmMain& f)
{
    // A clearance still in the open cell editor was typed in the form the
    // caption named: it goes into its cell before the cells change form.
    f.CommitOpenEdit();
    f.mnuClrAsVol->setChecked(!f.mnuClrAsVol->Checked());
    ClearancesAsVolumes(f);
}

void ClearancesAsVolumes(frmMain& f)
{
    FlexCells cyl(f.MSFlexGrid1(Table::Cylinders)), alt(f.MSFlexGrid1(Table::Clearances));
    const bool toVolume = f.mnuClrAsVol->Checked();
    // The Alternate-Method table is converted to volumes while that method is
    // in force, and only when it does not hold the asked-for form already:
    // percents kept while the table was reference data must not be taken for
    // volumes.  Volumes it holds go back to percents also while it is
    // reference data, the form reference data has: left as volumes under
    // the percent display, they would read as percents.
    const bool inForce = f.chkDoNotUseLSClr->Value() == vbUnchecked;
    const bool alternate = f.AlternateClearancesAsVolumes != toVolume && (inForce || !toVolume);
    const float stroke = ValVariant(f.Text1(Box::StrokeIn).Text());
    // A clearance whose end has no swept volume yet cannot change its form:
    // left as it is under the other caption, the analysis would read a
    // percent as a volume (or the reverse).  The clearances keep the form
    // they have.
    if (const QString end = ClearanceWithoutSweptVolume(cyl, alternate ? &alt : nullptr, stroke); !end.isEmpty()) {
        f.mnuClrAsVol->setChecked(!toVolume);
        cyl.SetTextMatrix(7, 0, toVolume ? QStringLiteral("Fixed Clearance (%)") : QStringLiteral("Fixed Clearance (in3)"));
        QorMsgBox(QStringLiteral("The clearance of ") + end
                      + QStringLiteral(" cannot be shown as a ") + (toVolume ? QStringLiteral("volume") : QStringLiteral("percent"))
                      + QStringLiteral(": its stroke, bore and rod give no swept volume.\r\n\r\nClearances stay shown as ")
                      + (toVolume ? QStringLiteral("percents.") : QStringLiteral("volumes.")),
                  48, QStringLiteral("Zolt Warning:"));
        return;
    }
    ClearancesAsVolumes(cyl, alternate ? &alt : nullptr, stroke, toVolume, &f.ClearancePercentsShown);
    if (alternate)
        f.AlternateClearancesAsVolumes = toVolume;
    f.SSTab1->setTab(MainTab::Cylinders);
    LockTabs(f, true);
}

namespace {

//! The swept volume behind a clearance cell: the cylinder table's own
//! column, or for the Alternate-Method table the end its column names.
std::optional<float> ClearanceCellSweptVolume(frmMain& f, int table, int row, int col)
{
    MSFlexGrid& g = f.MSFlexGrid1(table);
    const int cylCol = table == Table::Clearances ? col - 1 : col;
    FlexCells cyl(f.MSFlexGrid1(Table::Cylinders));
    if (row < 0 || row >= g.Rows() || col < 0 || col >= g.Cols() || cylCol < 1 || cylCol >= cyl.Cols()
        || (table == Table::Cylinders && row != 7))
        return std::nullopt;
    return ClearanceSweptVolume(cyl, cylCol, ValVariant(f.Text1(Box::StrokeIn).Text()));
}

} // namespace

std::optional<QString> ShownClearancePercent(frmMain& f, int table, int row, int col)
{
    const bool asVolume = table == Table::Clearances ? f.AlternateClearancesAsVolumes : f.mnuClrAsVol->Checked();
    if (!asVolume)
        return std::nullopt;
    const std::optional<float> swept = ClearanceCellSweptVolume(f, table, row, col);
    if (!swept)
        return std::nullopt;
    return f.ClearancePercentsShown.PercentOf(table, row, col, f.MSFlexGrid1(table).TextMatrix(row, col), *swept);
}

QString AlternateClearancePercentCell(frmMain& f, int row, int col)
{
    const MSFlexGrid& g = f.MSFlexGrid1(Table::Clearances);
    const QString cell = row < g.Rows() && col < g.Cols() ? g.TextMatrix(row, col) : QString();
    if (!f.AlternateClearancesAsVolumes || row < 2 || col < 2 || cell.trimmed().isEmpty() || DeactivationCodeCell(cell))
        return cell;
    if (const std::optional<QString> percent = ShownClearancePercent(f, Table::Clearances, row, col))
        return *percent;
    const FlexCells cyl(f.MSFlexGrid1(Table::Cylinders));
    if (col - 1 >= cyl.Cols())
        return cell;
    return ConvertClearanceCell(cell, ClearanceSweptVolume(cyl, col - 1, ValVariant(f.Text1(Box::StrokeIn).Text())), false);
}

void KeepShownClearance(frmMain& f, int table, int row, int col, const QString& percent, const QString& volume)
{
    if (const std::optional<float> swept = ClearanceCellSweptVolume(f, table, row, col))
        f.ClearancePercentsShown.Keep(table, row, col, percent, volume, *swept);
}

void ForgetShownClearance(frmMain& f, int table, int row, int col)
{
    f.ClearancePercentsShown.Forget(table, row, col);
}

void mnuEstVND_Click(frmMain& f)
{
    const QString answer = UnitEntryInputBox()(
        QStringLiteral("Estimate VND"),
        QStringLiteral("Enter cylinder bore diameter (in) for which to estimate a reasonable VND (in):"),
        QStringLiteral("0"));
    const float b = ValVariant(answer);
    if (b <= 1)
        return;
    QorMsgBox(VNDMessage(b, EstimateVND(b)), 0, QString());
}

void ConnectUnitEntry(frmMain& f)
{
    for (const auto& [i, c] : f.Combo1) {
        const int index = i;
        c->Change.Connect([&f, index] { UnitEntryCombo1Change(f, index); });
        c->KeyPress.Connect([&f, index](int& k) { UnitEntryCombo1KeyPress(f, index, k); });
        c->LostFocus.Connect([&f, index] { UnitEntryCombo1LostFocus(f, index); });
    }
    // Fixed pitch, so that throws and strokes line up under the names.
    QFont pitch(QStringLiteral("Courier New"));
    pitch.setStyleHint(QFont::TypeWriter);
    pitch.setFixedPitch(true);
    f.lstFrames->setFont(pitch);
    f.lstFrames->setProperty("fixedPitch", true); // the window's style sheet keeps it
    f.lstFrames->setToolTipText(QStringLiteral(" Frame/Model Name  #Throws  Stroke(in)"));
    f.lstFrames->DblClick.Connect([&f] { lstFrames_DblClick(f); });
    for (const auto& [i, b] : f.Command1)
        b->Click.Connect([&f, index = i] { Command1_Click(f, index); });
    for (const auto& [i, b] : f.Command2)
        b->Click.Connect([&f, index = i] { Command2_Click(f, index); });
    for (const auto& [i, l] : f.Label35)
        l->Click.Connect([&f, index = i] { Label35_Click(f, index); });
    f.mnuClrAsVol->Click.Connect([&f] { mnuClrAsVol_Click(f); });
    f.mnuEstVND->Click.Connect([&f] { mnuEstVND_Click(f); });
    for (const auto& [i, b] : f.cmdBrennick)
        b->Click.Connect([&f, index = i] { cmdBrennick_Click(f, index); });
}

} // namespace zolt
