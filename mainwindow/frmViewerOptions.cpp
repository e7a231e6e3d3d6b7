/*
 * Builds the window that asks how a viewer file is to be made and hands the answers back through
 * two structures and a few public members. The constructor creates the controls, ShowModal fills
 * the three lists from the stored settings before each showing, and cmdContinue_Click checks the
 * choices and stores them. The skip flag and the stamp message are set as soon as their boxes are
 * clicked, without waiting for Continue. The load-change limits live both as list positions and as
 * fractions, and two free functions convert between them. After ShowModal returns, CannotContinue
 * tells the caller whether to go on.
 */
#include "mainwindow/frmViewerOptions.h"

#include "mainwindow/KernelFileIO.h"
#include "files/ViewerFile.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "platform/ScreenFit.h"
#include "platform/SystemInfo.h"

#include <cmath>

#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLocale>
#include <QAbstractItemView>

namespace zolt {

std::function<QString(const QString&, const QString&, const QString&)> frmViewerOptions::InputBox =
    [](const QString& prompt, const QString& title, const QString& proposed) {
        bool ok = false;
        QString s = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, proposed, &ok);
        // A cancelled box and an empty answer both come back as empty text.
        return ok ? s : QString();
    };
// Starts as a function that does nothing, so it can be called without a test; ModalScript starts
// empty and is tested before its call.
std::function<void()> frmViewerOptions::ShowLoadStepMethods = [] {};
std::function<void(frmViewerOptions&)> frmViewerOptions::ModalScript;

namespace {

// Makes one list line such as "12 - Load without Optimization"; codes below 10 are padded to two
// places, and codes without a name read "Reserved". The code must stay in front, because
// cmdContinue_Click reads the method number back from this text.
QString MethodEntry(int code)
{
    static const std::map<int, const char*> named = {
        {0, "NO OPTION!"},
        {1, "Flow with Optimization"},
        {2, "Flow without Optimization"},
        {3, "Flow based on following LS Sequence"},
        {11, "Load with Optimization"},
        {12, "Load without Optimization"},
        {13, "Load based on following LS Sequence"},
        {21, "Follow LS sequence"},
        {31, "Use when all unloading is via paralell aVVCP"},
        {41, "Use when 1 aVVCP used with Fixed Devices"},
        {45, "Special 2-Stage Mode with Fixed Interstage"},
        {46, "Special 2-Stage Mode with Fixed Interstage"}};
    auto it = named.find(code);
    return QStringLiteral("%1 - %2").arg(code, 2).arg(it == named.end() ? "Reserved" : it->second);
}

// Percentages of the two load-change lists, in list order.
constexpr float MinLoadChangePercents[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Both tables must match, entry for entry, the item texts the constructor gives to the lists,
// since one position is used for either. The spacing is uneven: steps of 2.5 up to 30, of 5 up to
// 40, then of 10.
constexpr float MaxLoadChangePercents[] = {10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30,
                                           35, 40, 50, 60, 70, 80, 90, 100};

// Turns a list position into a fraction: position 1 of the maximum table gives 12.5 / 100 = 0.125.
// A position outside the table, such as -1, uses `fallback`, which is not range-checked itself and
// must be a valid position.
template <std::size_t N>
float FractionAt(const float (&percents)[N], int pos, int fallback)
{
    return percents[pos >= 0 && pos < static_cast<int>(N) ? pos : fallback] / 100.0f;
}

// Finds the entry closest to a fraction. In the maximum table 0.33 means 33 percent, which is 2
// from 35 and 3 from 30, so the answer is position 9. The strict comparison keeps the lower
// position on a tie, and values beyond either end give the first or last entry.
template <std::size_t N>
int NearestPosition(const float (&percents)[N], float fraction)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(N); ++i)
        if (std::abs(percents[i] - fraction * 100) < std::abs(percents[best] - fraction * 100))
            best = i;
    return best;
}

//! A stored position shown in a list; out-of-range positions show the
//! list's default entry instead of stopping the program.
void SetPosition(ComboBox& c, int pos, int fallback)
{
    c.setListIndex(pos >= 0 && pos < c.ListCount() ? pos : fallback);
}

} // namespace

void ViewerFractionsFromPositions(const ViewerFileOptions& options, KernelFileCompanions& companions)
{
    // The fallback positions 1 and 3 stand for 2% and 17.5%. Form_Activate uses the same two, so
    // the entry shown and the fraction agree for a bad position.
    companions.ViewerMinLoadChange = FractionAt(MinLoadChangePercents, options.ViewerMinLoadChangeIndex, 1);
    companions.ViewerMaxLoadChange = FractionAt(MaxLoadChangePercents, options.ViewerMaxLoadChangeIndex, 3);
}

void ViewerPositionsFromFractions(ViewerFileOptions& options, const KernelFileCompanions& companions)
{
    // A fraction that is not in the list is rounded to an entry, so converting there and back can
    // change it: 0.33 returns as 0.35.
    options.ViewerMinLoadChangeIndex = NearestPosition(MinLoadChangePercents, companions.ViewerMinLoadChange);
    options.ViewerMaxLoadChangeIndex = NearestPosition(MaxLoadChangePercents, companions.ViewerMaxLoadChange);
}

// Either pointer may be null on its own, and the window's own structure then takes its place.
// Structures passed in are not copied, so they must outlive the window.
frmViewerOptions::frmViewerOptions(QWidget* owner, ViewerFileOptions* options, KernelFileCompanions* companions)
    : QDialog(owner), Options(options ? options : &m_ownOptions),
      Companions(companions ? companions : &m_ownCompanions)
{
    setObjectName(QStringLiteral("frmViewerOptions"));
    setWindowTitle(QStringLiteral("Create Viewer File Options:"));
    // CustomizeWindowHint switches off the default title bar buttons, leaving just the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        setFont(tahoma);
    }
    // The sizes are in twips, 15 to a pixel, so the window opens at 413 by 558 pixels.
    resize(ToPixels(6195), ToPixels(8370));
    auto* grid = new QGridLayout(this);
    // The helpers below share this counter by reference, so the order of their calls is the order
    // of the rows on screen.
    int row = 0;
    auto addLabel = [&](int i, const QString& text, const QColor& color = QColor()) {
        auto* l = &Label1.Add(i, new Label(text, this));
        l->setWordWrap(true);
        if (color.isValid())
            l->setForeColor(color);
        grid->addWidget(l, row++, 0, 1, 3);
        return l;
    };
    auto addCheck = [&](int i, const QString& text) {
        auto* c = &Check1.Add(i, new CheckBox(text, this));
        // The index is captured by value because the handler runs long after this helper has
        // returned.
        c->Click.Connect([this, i] { Check1_Click(i); });
        grid->addWidget(c, row++, 0, 1, 3);
        return c;
    };
    const QColor darkRed(128, 0, 0), blue(0, 0, 255);
    addLabel(viewer::Lbl::Intro, QStringLiteral("Select which options you want to activate in the Zolt Viewer when the user loads in this file:"));
    addCheck(viewer::Check::AllowPrint, QStringLiteral("Allow the user the ability to print reports and graphs?"));
    addCheck(viewer::Check::HidePointDetails, QStringLiteral("Do not allow the user the ability to view point detailed information such as Stage/Throw/Cylinder data."));
    addCheck(viewer::Check::HideInvalidReasons, QStringLiteral("Do not display specific reasons why the point is invalid, but rather just that the point is invalid."));
    addCheck(viewer::Check::HideGraphs, QStringLiteral("Do not allow user to view graphs."));
    addCheck(viewer::Check::VerifiedStamp, QStringLiteral("Show \"Official Verified Curves\" Stamp."));
    addCheck(viewer::Check::SkipUnchecked, QStringLiteral("Skip Unchecked Load Steps when creating Zolt Viewer model."))
        ->setToolTipText(QStringLiteral(" Default=Unchecked. Used most often to not include temporary load steps created for unit tuning. "));
    auto* express = addCheck(viewer::Check::Express, QStringLiteral("Create SPECIAL Zolt Viewer file for Zolt Express."));
    express->setStyleSheet(QStringLiteral("color: rgb(128,0,0)"));
    express->setToolTipText(QStringLiteral(" Default=Unchecked. Only for files made for the Zolt Express panels and add-ons. "));
    addLabel(viewer::Lbl::ExpressNote, QStringLiteral("Zolt Express Note: Filenames must start with a '1' through '9', only use alphanumeric characters, and be no more than 24 characters in length."), darkRed);

    auto addCombo = [&](int labelIndex, const QString& caption, int comboIndex, const QStringList& items) {
        auto* l = &Label1.Add(labelIndex, new Label(caption, this));
        l->setWordWrap(true);
        auto* c = &Combo1.Add(comboIndex, new ComboBox(this));
        for (const QString& s : items)
            c->AddItem(s);
        // Caption and box share one row, so the counter moves on only with the second of them.
        grid->addWidget(l, row, 0, 1, 2);
        grid->addWidget(c, row++, 2);
        return c;
    };
    addCombo(viewer::Lbl::MinLoadChangeCaption, QStringLiteral("Min % Load (Flow) Change when selecting Next Steps Up/Down."), viewer::Combo::MinLoadChange,
             {"1%", "2% **", "3%", "4%", "5%", "6%", "7%", "8%", "9%", "10%"})
        ->setToolTipText(QStringLiteral(" Default is 2%. This is common for automation. "));
    addLabel(viewer::Lbl::MinLoadChangeHint, QStringLiteral("Use 1% for Flow Modes, or Load Modes with Load Step sequences with lots of curve-crossings. Use 2% for Load Modes with little or no curve-crossings."), blue);
    addCombo(viewer::Lbl::MaxLoadChangeCaption, QStringLiteral("Max % LOAD Change when selecting Next Steps Up/Down."), viewer::Combo::MaxLoadChange,
             {"10.0%", "12.5%", "15.0%", "17.5% **", "20.0%", "22.5%", "25.0%", "27.5%", "30.0%", "35.0%", "40.0%",
              "50.0%", "60.0%", "70.0%", "80.0%", "90.0%", "100.0%"})
        ->setToolTipText(QStringLiteral(" For engines 15-20% is common. Motors 20-35%. Default is 27.5%. "));
    addLabel(viewer::Lbl::MaxLoadChangeHint, QStringLiteral("Maximum allowed safe load change on driver."), blue);
    QStringList methods;
    // Every code from 0 to 50 gets an entry, reserved ones too, so that the list position equals
    // the method code. Form_Activate depends on this when it uses the stored method as a position.
    for (int code = 0; code <= 50; ++code)
        methods << MethodEntry(code);
    addCombo(viewer::Lbl::LoadingMethodCaption, QStringLiteral("Method to use for Next Load Step Up/Down."), viewer::Combo::LoadingMethod, methods)
        ->setToolTipText(QStringLiteral(" Explore curves and select best option! "));
    Label1(viewer::Lbl::LoadingMethodCaption).setToolTipText(QStringLiteral(" When in doubt, select Option 12 with 1% Min Change. "));
    addLabel(viewer::Lbl::LoadingMethodHint, QStringLiteral("You must select an option."), blue);

    Label3 = new Label(QStringLiteral("Make sure end-users have the latest version of the Zolt Viewer."), this);
    Label3->setStyleSheet(QStringLiteral("font-weight: bold; background: rgb(255,255,192)"));
    grid->addWidget(Label3, row++, 0, 1, 3);
    cmdMoreInfo = new CommandButton(QStringLiteral("More Info"), this);
    cmdContinue = new CommandButton(QStringLiteral("Continue"), this);
    cmdCancel = new CommandButton(QStringLiteral("Cancel"), this);
    cmdContinue->setDefault(true);
    grid->addWidget(cmdMoreInfo, row, 0);
    grid->addWidget(cmdContinue, row, 1);
    grid->addWidget(cmdCancel, row, 2);
    cmdMoreInfo->Click.Connect([this] { cmdMoreInfo_Click(); });
    cmdContinue->Click.Connect([this] { cmdContinue_Click(); });
    cmdCancel->Click.Connect([this] { cmdCancel_Click(); });

    // Form_Load does not touch this box, so its starting state is set here.
    Check1(viewer::Check::AllowPrint).setValue(vbChecked);
    // Has to follow the creation of the controls: asking a control array for a missing index ends
    // the program.
    Form_Load();
    FixedBorder(*this);
}

void frmViewerOptions::Form_Load()
{
    for (int i : {viewer::Check::HidePointDetails, viewer::Check::HideInvalidReasons, viewer::Check::HideGraphs, viewer::Check::VerifiedStamp,
                  viewer::Check::SkipUnchecked})
        Check1(i).setValue(vbUnchecked);
    // This writes to the caller's structure when one was given, so creating the window clears a
    // flag stored earlier and matches the unchecked box.
    Options->ViewerSkipUncheckedSteps = false;
    // The list is sized from the box's width as laid out.
    if (layout())
        layout()->activate();
    SetComboDropWidth(&Combo1(viewer::Combo::LoadingMethod), 2);
}

// Refreshes only the lists; the check boxes keep their state from one showing to the next. A
// stored method outside the list shows entry 0, "NO OPTION!".
void frmViewerOptions::Form_Activate()
{
    SetPosition(Combo1(viewer::Combo::MinLoadChange), Options->ViewerMinLoadChangeIndex, 1);
    SetPosition(Combo1(viewer::Combo::MaxLoadChange), Options->ViewerMaxLoadChangeIndex, 3);
    SetPosition(Combo1(viewer::Combo::LoadingMethod), Companions->ViewerLoadingMethod, 0);
}

// Keeps the stamp message and the skip flag in line with the boxes. While one click is handled
// m_inClick is set, so a click raised by setValue on another box returns at once instead of
// running this again.
void frmViewerOptions::Check1_Click(int Index)
{
    if (m_inClick || !Check1(Index).isEnabled())
        return;
    m_inClick = true;
    if (Index == viewer::Check::VerifiedStamp) {
        // The message lasts only as long as the check mark: unchecking clears it, and checking
        // again asks anew with today's date proposed.
        if (Check1(viewer::Check::VerifiedStamp).Value() == vbChecked)
            StampMsg = InputBox(QStringLiteral("Enter message for users (IE Initials, Date of Curve Verification, etc."),
                                QStringLiteral("Zolt Viewer Verified Curves:"),
                                QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        else
            StampMsg.clear();
    } else if (Index == viewer::Check::SkipUnchecked) {
        Options->ViewerSkipUncheckedSteps = Check1(viewer::Check::SkipUnchecked).Value() == vbChecked;
        // Express requires unchecked steps to be skipped, so while it is on, an attempt to uncheck
        // this box is reversed.
        if (Check1(viewer::Check::Express).Value() == vbChecked) {
            Check1(viewer::Check::SkipUnchecked).setValue(vbChecked);
            Options->ViewerSkipUncheckedSteps = true;
        }
    } else if (Index == viewer::Check::Express) {
        // SkipUnchecked follows Express both ways: turning Express off unchecks it too, even if it
        // was checked before.
        Check1(viewer::Check::SkipUnchecked).setValue(Check1(viewer::Check::Express).Value());
        // Set by hand, since m_inClick keeps the box's own click from doing it.
        Options->ViewerSkipUncheckedSteps = Check1(viewer::Check::SkipUnchecked).Value() == vbChecked;
    }
    m_inClick = false;
}

// Runs the Express checks before anything is stored, then writes positions, fractions and method.
// The window hides only if nothing was refused.
void frmViewerOptions::cmdContinue_Click()
{
    SpecialZoltExpressType = false;
    const bool express = Check1(viewer::Check::Express).Value() == vbChecked;
    // Each refusal returns from the handler right after the message, so the window stays open for
    // another try.
    auto refuse = [this](const QString& text) {
        QorMsgBox(text, 0, QStringLiteral("Zolt Express Error:"));
        CannotContinue = true;
    };
    if (express) {
        const ViewerUnitFacts& u = Unit;
        if (u.NumStages > 6)
            return refuse(QStringLiteral("Zolt Express only models units with from 1 to 6 stages, inclusive."));
        if (u.NumThrows > 10 || u.NumCylinders > 10)
            return refuse(QStringLiteral("Zolt Express only models units with from 1 to 10 cylinders and/or throws, inclusive."));
        if (u.NumLoadSteps > 100)
            return refuse(QStringLiteral("Zolt Express only models units with from 1 to 100 load steps, inclusive. Call Qor/TKVL if more are required."));
        if (u.GasMethod < 1 || u.GasMethod > 3)
            return refuse(QStringLiteral("Zolt Express only models units using Redlich-Kwong or AGA-8 gas modeling."));
        // Exactly 12000 passes; only larger limits are refused.
        if (u.MaxPs > 12000 || u.MaxPd > 12000)
            return refuse(QStringLiteral("Zolt Express currently does not model units with Suction or Discharge Pressure Limits exceeding 12,000 psiG. Please adjust and retry."));
        const QString first = u.FirstStepDevices.trimmed();
        if (first.contains(QStringLiteral("~R")) || first.contains(QStringLiteral("~0")))
            return refuse(QStringLiteral("Zolt Express only models units with load steps sequences numbered from LS#1=(Full Load) and then down."));
        // An empty result means the file name is acceptable.
        const std::string nameProblem = ExpressNameProblem(u.ModelFileName.toStdString());
        if (!nameProblem.empty())
            return refuse(QString::fromStdString(nameProblem));
        SpecialZoltExpressType = true;
    }
    // Positions and fractions are stored together so that the two forms describe the same entry.
    Options->ViewerMinLoadChangeIndex = Combo1(viewer::Combo::MinLoadChange).ListIndex();
    Options->ViewerMaxLoadChangeIndex = Combo1(viewer::Combo::MaxLoadChange).ListIndex();
    KernelFileCompanions& c = *Companions;
    c.ViewerMinLoadChange = ValVariant(Combo1(viewer::Combo::MinLoadChange).Text().toStdString()) / 100.0f;
    // The number is taken from the entry's text, marks and all: "17.5% **" stands for 17.5 and is
    // stored as 0.175, the value the table gives for position 3.
    c.ViewerMaxLoadChange = ValVariant(Combo1(viewer::Combo::MaxLoadChange).Text().toStdString()) / 100.0f;
    c.ViewerLoadingMethod = static_cast<int>(ValVariant(Combo1(viewer::Combo::LoadingMethod).Text().toStdString()));
    // Entry 0 means that nothing was chosen. An Express file needs a real choice; otherwise method
    // 12, "Load without Optimization", is put in its place.
    if (c.ViewerLoadingMethod == 0) {
        if (SpecialZoltExpressType)
            return refuse(QStringLiteral("You MUST select a Loading Method..."));
        c.ViewerLoadingMethod = 12;
    }
    CannotContinue = false;
    // Hiding a modal dialog ends its exec loop, while the object and its members remain for the
    // caller to read.
    hide();
}

// The list choices are dropped, because only Continue stores them.
void frmViewerOptions::cmdCancel_Click()
{
    CannotContinue = true;
    hide();
}

void frmViewerOptions::cmdMoreInfo_Click() { ShowLoadStepMethods(); }

// Does not pass the event to QDialog, whose handler would call reject(), and that is overridden
// here to open More Info.
void frmViewerOptions::closeEvent(QCloseEvent* e)
{
    e->accept();
    hide();
}

void frmViewerOptions::ShowModal()
{
    // Set before each showing, so every way out other than a successful Continue tells the caller
    // to stop.
    CannotContinue = true;
    Form_Activate();
    if (ModalScript)
        ModalScript(*this);
    else
        exec();
}

} // namespace zolt
