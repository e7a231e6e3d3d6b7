// Model options: the check boxes that switch modelling methods on or off.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "mainwindow/ModelAnalysis.h"

namespace zolt {

void frmMain::chkZoltOptions_Click(int Index)
{
    CheckBox& box = chkZoltOptions(Index);
    const bool on = box.Value() == vbChecked;
    Kernel& k = Session.ModelKernel();
    switch (Index) {
    case 0:
        LSEntryMode = on;
        break;
    case 1:
        if (on && !UpdatingScreen)
            QorMsgBox(QStringLiteral("Dynamic pressure drops will be considered along with user-specified drops.\r\n\r\n"
                                     "If user-specified drops not desired, set them to 0's."),
                      0, QStringLiteral("Zolt Warning:"));
        LockTabs(*this, true);
        break;
    case 2: {
        MSFlexGrid& st = MSFlexGrid1(Table::Stages);
        if (on) {
            if (optGasMethod(GasOption::Aga8).Value() && SSTab6->Tab() != 5 && !UpdatingScreen)
                QorMsgBox(QStringLiteral("Warning: Current Zolt version only support Gas Set #1 when AGA-8 Method is "
                                         "being used."));
            st.setRowHeight(1, 0);
            st.setRowHeight(2, 0);
            st.setRowHeight(3, st.RowHeight(0));
            // A gas set beyond the five becomes set 1 when the box is ticked;
            // a model being filled keeps a number above 5 as it was saved,
            // since the analysis takes it as set 5 (below 1 it takes set 1).
            for (int s = 1; s < st.Cols(); ++s) {
                const float set = ValVariant(st.TextMatrix(3, s).toStdString());
                if (set < 1 || (set > 5 && !UpdatingScreen))
                    st.setTextMatrix(3, s, QStringLiteral("1"));
            }
            ResultsGrid(Results::Stages).setTextMatrix(7, 0, QStringLiteral("Gas K-Value:"));
        } else {
            st.setRowHeight(1, st.RowHeight(0));
            st.setRowHeight(2, st.RowHeight(0));
            st.setRowHeight(3, 0);
            ResultsGrid(Results::Stages).setTextMatrix(7, 0, QString());
        }
        for (int s = 1; s <= std::min(k.NumStages, 6); ++s)
            k.Unit(1).Stages(s).UseDynamicGasK = on ? -1 : 0;
        LockTabs(*this, true);
        break;
    }
    case 4: {
        MSFlexGrid& gx = MSFlexGrid1(Table::ExtendedGases);
        gx.setVisible(false);
        gx.setRedraw(false);
        const int shown = gx.RowHeight(0);
        for (int r = 1; r < gx.Rows(); ++r) {
            if (on) {
                if (ValVariant(gx.TextMatrix(r, 10).toStdString()) == 0)
                    gx.setRowHeight(r, 0);
            } else {
                gx.setRowHeight(r, shown);
            }
        }
        gx.setRedraw(true);
        gx.setVisible(true);
        break;
    }
    case 5:
    case 6:
        if (on) {
            // The two special two-stage modes exclude each other and apply
            // to two-stage units only.
            if (Combo1(Combo::Stages).ListIndex() == 1)
                chkZoltOptions(Index == 5 ? 6 : 5).setValue(vbUnchecked);
            else
                box.setValue(vbUnchecked);
        }
        LockTabs(*this, true);
        break;
    default:
        break;
    }
}

void frmMain::chkOldRodLoads_Click()
{
    // A change outside a load is a choice for this model: the new-model
    // speed rule of the Stages/Throws tab no longer overrides it.
    if (!UpdatingScreen)
        chkOldRodLoads->setTag(QString());
    OldRodLoadsTickedByMaker = false;
    LockTabs(*this, true);
    Label17(Lbl17::FullRodLoadNote).setVisible(chkOldRodLoads->Value() != vbUnchecked);
    Combo1(Combo::PinReversalIncrement).setVisible(!Label17(Lbl17::FullRodLoadNote).Visible());
    lblPinReversalIncrements->setVisible(Combo1(Combo::PinReversalIncrement).Visible());
}

void frmMain::chkTarvo_Click()
{
    LockTabs(*this, true);
    if (chkTarvo->Value() == vbChecked)
        QorMsgBox(QStringLiteral("MaxVE=0.98, Static RLs, Slip=Min(3.5, CR)/100, Ariel Preheat, Deact Ends Preheat+20, "
                                 "normal DEV, PLHP=2.5*"),
                  0, QStringLiteral("Tarvo Method"));
}

void frmMain::chkSpecialGRL_Click() { LockTabs(*this, true); }

} // namespace zolt
