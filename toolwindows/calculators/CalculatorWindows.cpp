/*
 * Registers the calculator windows by name, each with a function that builds it on demand and,
 * where needed, fills it from the main window. Register covers the usual case of one reused window
 * per name. The derate and revenue calculators have their own registration, since one passes
 * values in and back and the other stays loaded when closed. Owners that are not the main window
 * are accepted and lead to a window without starting values.
 */
#include "toolwindows/calculators/CalculatorWindows.h"

#include "foundation/ToolWindows.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryWindow.h"
#include "platform/FlexCells.h"
#include "foundation/NumberTextQt.h"
#include "toolwindows/calculators/frmAddLiner.h"
#include "toolwindows/calculators/frmClrCalc.h"
#include "toolwindows/calculators/frmConversions.h"
#include "toolwindows/calculators/frmConvertMassVol.h"
#include "toolwindows/calculators/frmDerateCalc.h"
#include "toolwindows/calculators/frmEstimateDevices.h"
#include "toolwindows/calculators/frmRadialValveInfo.h"
#include "toolwindows/calculators/frmRevenues.h"
#include "toolwindows/calculators/frmRfWorksheet.h"

#include <QPointer>
#include <cmath>
#include <memory>

namespace zolt {

namespace {

//! A window shown modeless (or modal when asked).  keep: the window's close
//! buttons only hide it, so the next showing finds it as it was left; the
//! close box of the title bar always unloads it.
template <class W, class Make = W* (*)(QWidget*)>
void Register(const char* name, Make make = [](QWidget* owner) { return new W(owner); })
{
    // Shared by the show and hide functions. The QPointer turns null when WA_DeleteOnClose
    // destroys the window, so the next showing builds a new one.
    auto held = std::make_shared<QPointer<W>>();
    RegisterToolWindow(
        QString::fromLatin1(name),
        [held, make](QWidget* owner, bool modal) {
            // make runs only when no window exists. A hidden window comes back with its own
            // entries, and starting values are not read from the main window again.
            if (!*held) {
                *held = make(owner);
                (*held)->setAttribute(Qt::WA_DeleteOnClose);
            }
            W* w = *held;
            if (modal) {
                w->exec();
                // Leaves w alone after exec, because closing may have deleted the window.
                return;
            }
            w->show();
            w->raise();
            w->activateWindow();
        },
        [held] {
            if (*held)
                (*held)->hide();
        });
}

// Rows of the main window's cylinder table that the calculators start from.
constexpr int BoreRow = 5, RodRow = 6, ClearanceRow = 7;

ClearancePreset PresetFrom(frmMain& f)
{
    ClearancePreset p;
    p.Stroke = f.Text1(Box::StrokeIn).Text();
    MSFlexGrid& g = f.MSFlexGrid1(Table::Cylinders);
    // Column 0 holds no cylinder end, so it is treated as column 1. Ends come in pairs, the head
    // end in the odd column and the crank end in the even one after it.
    int c = std::max(1, g.Col());
    // Read before c steps back, so the bore is that of the selected end. With column 4 selected,
    // the bore and rod come from column 4 and the tail rod from column 3.
    p.Bore = g.TextMatrix(BoreRow, c);
    if (c % 2 == 0)
        --c; // the cylinder's head-end column
    p.Rod = g.TextMatrix(RodRow, c + 1);
    p.TailRod = g.TextMatrix(RodRow, c);
    p.HeadEndClearance = g.TextMatrix(ClearanceRow, c);
    p.CrankEndClearance = g.TextMatrix(ClearanceRow, c + 1);
    p.AsVolumes = f.mnuClrAsVol->Checked();
    // The table's cells then hold volumes, so the percent behind each cell is looked up instead of
    // reading the rounded text back.
    if (p.AsVolumes) {
        // A percent shown as a volume: the volume it stands for, unrounded.
        const FlexCells cells(g);
        const float stroke = ValVariant(p.Stroke);
        auto behind = [&](int col) -> std::optional<double> {
            const std::optional<QString> percent = ShownClearancePercent(f, Table::Cylinders, ClearanceRow, col);
            if (!percent)
                return std::nullopt;
            // A swept volume of 400 with 15 percent gives 60. A cell without a percent behind it
            // gives no value rather than zero.
            return double(ClearanceSweptVolume(cells, col, stroke)) * ValVariant(*percent) / 100.0;
        };
        p.HeadEndVolume = behind(c);
        p.CrankEndVolume = behind(c + 1);
    }
    return p;
}

} // namespace

// Only stores the functions; no window is built until one is asked for.
void RegisterCalculatorWindows()
{
    Register<frmConversions>("frmConversions");
    Register<frmConvertMassVol>("frmConvertMassVol");
    Register<frmRadialValveInfo>("frmRadialValveInfo");
    Register<frmEstimateDevices>("frmEstimateDevices");
    Register<frmClrCalc>("frmClrCalc", [](QWidget* owner) {
        auto* f = dynamic_cast<frmMain*>(owner);
        if (!f)
            return new frmClrCalc(owner);
        // The preset is a local, so the pointer handed to the window is good only while its
        // constructor runs.
        const ClearancePreset p = PresetFrom(*f);
        return new frmClrCalc(owner, &p);
    });
    Register<frmAddLiner>("frmAddLiner", [](QWidget* owner) {
        auto* f = dynamic_cast<frmMain*>(owner);
        // The stroke starts at 0 when the owner is not the main window.
        return new frmAddLiner(f ? frmMain::Num(f->Text1(Box::StrokeIn).Text()) : 0.0f, owner);
    });

    RegisterDerateCalc([](QWidget* owner, DerateValues& v) {
        frmDerateCalc d(owner);
        d.cRatedBHP = v.cRatedBHP;
        d.cRatedSpeed = v.cRatedSpeed;
        d.cFrameFriction = v.cFrameFriction;
        d.SpeedRangeShown = v.SpeedRangeShown;
        // exec blocks until the dialog closes. Its result is not looked at, so the three values
        // are copied back however it was closed; SpeedRangeShown only goes in.
        d.exec();
        v.cRatedBHP = d.cRatedBHP;
        v.cRatedSpeed = d.cRatedSpeed;
        v.cFrameFriction = d.cFrameFriction;
    });
    // The revenue calculator is hidden, not unloaded, when closed: its
    // entries last as long as the program.
    auto revenues = std::make_shared<QPointer<frmRevenues>>();
    // The modal flag is ignored, as this window is shown with exec in either case.
    // WA_DeleteOnClose is not set, which is why closing it keeps the object for the next call.
    RegisterToolWindow(QStringLiteral("frmRevenues"), [revenues](QWidget* owner, bool) {
        if (!*revenues)
            *revenues = new frmRevenues(Revenues(), owner);
        (*revenues)->exec();
    });
    Register<frmRfWorksheet>("frmRfWorksheet", [](QWidget* owner) {
        auto* f = dynamic_cast<frmMain*>(owner);
        // The maker number is the combo's value rounded to the nearest whole number, or 0 without
        // a main window.
        const int maker = f ? int(std::lround(frmMain::Num(f->Combo1(Combo::Maker).Text()))) : 0;
        return new frmRfWorksheet(maker, owner);
    });
}

} // namespace zolt
