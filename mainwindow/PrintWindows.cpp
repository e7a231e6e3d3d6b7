#include "mainwindow/PrintWindows.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include "foundation/NumberTextQt.h"
#include "graphs/OperatingMap.h"
#include "graphs/core/PsPdMaps.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "graphs/print/frmPrintPreview.h"
#include "kernel/Kernel.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PerformancePlot.h"
#include "mainwindow/PsPdMapPage.h"
#include "mainwindow/UnitEntryWindow.h"
#include "foundation/ToolWindows.h"

namespace zolt {

namespace {

std::string Str(const QString& s) { return s.toStdString(); }

std::vector<std::string> LoadStepTexts(frmMain& f)
{
    std::vector<std::string> texts;
    for (int i = 0; i < f.lstLoadSteps->ListCount(); ++i)
        texts.push_back(Str(f.lstLoadSteps->List(i)));
    return texts;
}

//! The list entry whose map the map page shows: the first when no load step
//! is current (as the map page computes it).
int ShownLoadStepIndex(frmMain& f) { return std::max(0, f.lstLoadSteps->ListIndex()); }

std::array<std::string, 4> OpCondTexts(frmMain& f)
{
    return {Str(f.txtOpCond(OpCond::SuctionPressure).Text()), Str(f.txtOpCond(OpCond::DischargePressure).Text()),
            Str(f.txtOpCond(OpCond::Speed).Text()), Str(f.txtOpCond(OpCond::SuctionTemp).Text())};
}

PreviewSource MainWindowSource(frmMain& w)
{
    QPointer<frmMain> f(&w);
    PreviewSource s;
    s.Page = [f] {
        GraphPageInputs in;
        if (!f)
            return in;
        // The page of the graph on the screen: on the points page the curve
        // page whose curves and captions it shows.
        in.Tab = ShownPlotPage(*f);
        in.TabCaption = Str(f->SSTab2->TabCaption(in.Tab));
        in.OpCond = OpCondTexts(*f);
        in.PsUnit = Str(f->Label6(Lbl6::SuctionPressureUnit).Caption());
        in.PdUnit = Str(f->Label6(Lbl6::DischargePressureUnit).Caption());
        in.TsUnit = Str(f->Label6(Lbl6::SuctionTempUnit).Caption());
        for (int i = 0; i <= 5; ++i) {
            in.XScale[static_cast<std::size_t>(i)] = Str(f->labelXScale(i).Caption());
            in.YScale[static_cast<std::size_t>(i)] = Str(f->labelYScale(i).Caption());
        }
        in.LoadStepIndex = ShownLoadStepIndex(*f);
        in.LoadStepTexts = LoadStepTexts(*f);
        in.PsPdPlotMode = f->Session.Curves.PsPdMapMode;
        in.PsPdDesiredLoad = f->Session.Curves.PsPdDesiredLoad;
        in.DateText = Str(FormatUS(QDateTime::currentDateTime(), "dd-mmm-yyyy"));
        in.K = &f->Session.ModelKernel();
        in.Curves = &f->Session.Curves.Sweep;
        return in;
    };
    s.Map = [f](Canvas& c, int colorFlag, bool picture) {
        if (!f)
            return;
        // The page shows the map of the load step shown: a grid that an
        // earlier drawing left for another step (the points page draws no map
        // of its own) is computed again first, as the map page computes it.
        if (MapGridIsStale(*f))
            ComputePsPdMapPage(*f);
        OperatingMapRequest r;
        r.MapMode = f->Session.Curves.PsPdMapMode;
        r.LoadStep = ShownLoadStepIndex(*f) + 1;
        r.DesiredLoad = f->Session.Curves.PsPdDesiredLoad;
        r.PointCount = f->Session.Curves.Sweep.PointCount;
        r.ColorFlag = colorFlag;
        r.Print = &f->Session.GraphPrint;
        r.Grid = &f->Session.Curves.MapGrid;
        r.Contours = &f->Session.Curves.MapContours;
        r.Picture = picture;
        const PsPdMapResult drawn = DrawOperatingMap(c, f->Session.ModelKernel(), r);
        // The page's drawing of a desired-load curve offers its points too.
        OfferMapCurvePoints(*f, drawn.CurvePoints);
    };
    s.RawData = [f] {
        RawExportInputs in;
        if (!f)
            return in;
        // The page of the graph on the screen: on the points page the curve
        // page whose curves and captions it shows.
        in.Tab = ShownPlotPage(*f);
        in.TabCaption = Str(f->SSTab2->TabCaption(in.Tab));
        const QDateTime now = QDateTime::currentDateTime();
        in.DateText = Str(LongDateUS(now.date()));
        in.TimeText = Str(ShortTimeUS(now.time()));
        in.OpCond = OpCondTexts(*f);
        in.LoadStepIndex = ShownLoadStepIndex(*f);
        in.LoadText = Str(f->txtLoad->Text());
        in.LoadStepTexts = LoadStepTexts(*f);
        in.K = &f->Session.ModelKernel();
        in.Curves = &f->Session.Curves.Sweep;
        if (in.Tab > 3)
            in.MapNotExported = Str(MapGridExportProblem(*f));
        // The map's node grid as the last drawing of the map page left it.
        in.GridLoad = [f](int s, int d) {
            if (!f)
                return 0.0f;
            const PsPdGrid& G = f->Session.Curves.MapGrid;
            return s <= G.Last() && d <= G.Last() ? G.Load(s, d) : 0.0f;
        };
        return in;
    };
    s.Sheets = [f] { return f ? LoadStepSheetSource(*f) : LoadStepSheetInputs(); };
    s.NoClipping = [f] { return f && f->chkNoClipping->Value() == vbChecked; };
    s.UnitName = [f] { return f ? f->Text1(Box::UnitName).Text() : QString(); };
    s.ModelFolder = [f] {
        if (!f || f->Session.ModelFileName.isEmpty())
            return QString();
        return QFileInfo(f->Session.ModelFileName).absolutePath();
    };
    s.YCaptions = [f] {
        if (!f)
            return std::pair<float, float>{0, 0};
        return std::pair<float, float>{ValVariant(f->labelYScale(Scale::Min).Caption()),
                                       ValVariant(f->labelYScale(Scale::Max).Caption())};
    };
    return s;
}

} // namespace

LoadStepSheetInputs LoadStepSheetSource(frmMain& w)
{
    QPointer<frmMain> f(&w);
    const Kernel& K = w.Session.ModelKernel();
    LoadStepSheetInputs in;
    in.UnitName = Str(w.Text1(Box::UnitName).Text());
    in.LongDate = Str(LongDateUS(QDate::currentDate()));
    in.NumLoadSteps = K.NumLoadSteps;
    in.NumCylinders = K.NumCylinders;
    in.LoadStepTexts = LoadStepTexts(w);
    in.StandardMethod = w.chkDoNotUseLSClr->Value() == vbChecked;
    in.Unloading = [f](int r, int c) {
        if (!f || !f->MSFlexGrid1.Exists(Table::Sequence))
            return std::string();
        MSFlexGrid& g = f->MSFlexGrid1(Table::Sequence);
        return r < g.Rows() && c < g.Cols() ? Str(g.TextMatrix(r, c)) : std::string();
    };
    // The clearance table gives each end's clearance in percent, also while
    // the table shows volumes: its heading names clearances.
    in.Clearance = [f](int r, int c) {
        if (!f || !f->MSFlexGrid1.Exists(Table::Clearances))
            return std::string();
        MSFlexGrid& g = f->MSFlexGrid1(Table::Clearances);
        return r < g.Rows() && c < g.Cols() ? Str(AlternateClearancePercentCell(*f, r, c)) : std::string();
    };
    in.ClearanceRows = w.MSFlexGrid1.Exists(Table::Clearances) ? w.MSFlexGrid1(Table::Clearances).Rows() - 1 : 0;
    return in;
}

void RegisterPrintWindows()
{
    RegisterToolWindow(QStringLiteral("frmPrintPreview"), [](QWidget* owner, bool modal) {
        auto* f = dynamic_cast<frmMain*>(owner);
        if (!f)
            return;
        // Made once and kept hidden between showings, so its settings last.
        auto* preview = f->findChild<frmPrintPreview*>();
        if (!preview)
            preview = new frmPrintPreview(f->Session.GraphPrint, MainWindowSource(*f), f);
        if (modal)
            preview->exec();
        else
            preview->show();
    });
}

void mnuPrintGraph_Click(frmMain& f)
{
    if (!f.SSTab1->TabEnabled(MainTab::Performance))
        return;
    // The page and its raw data name the operating point as the boxes show
    // it: a value typed but not yet applied is applied first, so that the
    // curves are those of the point named.
    ApplyPendingOperatingPoint(f);
    GraphPrintSettings& s = f.Session.GraphPrint;
    const StageData& stage1 = f.Session.ModelKernel().Unit(1).Stages(1);
    // The message is read on the page, so its number is in the reader's own form.
    // A message this command wrote names the basis of the curves when it was
    // written; it is written again, so that the page never names a fixed
    // pressure or side stream no longer in force.  The user's own message
    // (typed in the options window) stays, in the two-stage modes too.
    std::string& written = f.Reports.GraphMessageWritten;
    const bool ours = !written.empty() && s.UserMsg == written;
    const bool usersOwn = !ours && !QString::fromStdString(s.UserMsg).trimmed().isEmpty();
    if (!usersOwn) {
        if (f.chkZoltOptions(ZoltOption::FixNStagePressure).Value() == vbChecked && stage1.NStageAdjust > 0)
            s.UserMsg = written = "Based on fixed Pd1 = " + Str(FormatUS(stage1.NStageAdjust, "###0.0")) + " psiG.";
        else if (f.chkZoltOptions(ZoltOption::AdjustSideStreamOut).Value() == vbChecked)
            s.UserMsg = written = "Based on SS Out = " + Str(FormatUS(stage1.SSOutFlow, "###0.0")) + " MMscfd.";
        else
            s.UserMsg = written = Str(f.Text1(Box::UnitName).Text().trimmed());
    }
    OpenCommandWindow(QStringLiteral("frmPrintPreview"), &f, true);
    // The screen's map carries the page's labels and polygon: it shows the
    // choices the preview left.
    RepaintMapPage(f);
}

void ResetGraphPrintForNewModel(frmMain& f)
{
    f.Session.GraphPrint.NewModelReset();
    if (auto* preview = f.findChild<frmPrintPreview*>())
        preview->Options->ClearForNewModel();
}

} // namespace zolt
