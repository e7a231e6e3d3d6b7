// The set-up step that runs whenever the main tab changes.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "mainwindow/ModelAnalysis.h"

namespace zolt {

namespace {
// The maker code is the number in front of the maker list's item.
int MakerCode(const ComboBox& c) { return int(ValVariant(c.Text().section(QLatin1Char(':'), 0, 0).toStdString())); }
QString US(float v) { return QString::fromStdString(FormatUS(v, "")); }
// The gas boxes read "N/A" until a mixture is computed; that text must not
// become a stage's specific gravity or k value.
bool IsNumberText(const QString& t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}
// The gas box that a row of the stage table takes its default from.
QString GasTextOfStageRow(frmMain& f, int row)
{
    return f.txtGas(row == 1 ? GasProp::SG : GasProp::K).Text();
}
} // namespace

void frmMain::StageCellsFollowGas()
{
    // A copied value that the engineer has not replaced is the gas's, not
    // stage data of its own: left as it was, the analysis would model the
    // stage with a gas that is no longer the model's.
    MSFlexGrid* st = MSFlexGrid1.Get(Table::Stages);
    if (!st)
        return;
    for (int row : {1, 2}) {
        const QString gas = GasTextOfStageRow(*this, row);
        for (int s = 1; s < int(StageGasCopies[0].size()) && s < st->Cols(); ++s) {
            QString& copy = StageGasCopies[std::size_t(row - 1)][std::size_t(s)];
            if (copy.isEmpty())
                continue;
            if (st->TextMatrix(row, s) != copy)
                copy.clear(); // the engineer's own value from now on
            else if (IsNumberText(gas) && gas != copy)
                st->setTextMatrix(row, s, copy = gas);
        }
    }
}

bool frmMain::MakerKeepsRodWeights() const { return MakerCode(Combo1(Combo::Maker)) == 6; }

void frmMain::ThrowRowsFollowMaker()
{
    MSFlexGrid& th = MSFlexGrid1(Table::Throws);
    const bool rodWeights = MakerKeepsRodWeights();
    if (rodWeights) {
        th.setTextMatrix(1, 0, QStringLiteral("DA/SACE (normal) Crank Force Limit:"));
        th.setTextMatrix(2, 0, QStringLiteral("SAHE (rarely used) Crank Force Limit:"));
        th.setTextMatrix(5, 0, QStringLiteral("ConRod Reciprocating Weights (lbs):"));
        th.setTextMatrix(6, 0, QStringLiteral("ConRod Rotating Weights (lbs):"));
    } else {
        th.setTextMatrix(1, 0, QStringLiteral("Max Gas Rod Loads: Compression:"));
        th.setTextMatrix(2, 0, QStringLiteral("Max Gas Rod Loads: Tension:"));
        // Rows 5 and 6 hold these weights under every maker but 6, also
        // while the advanced rows keep row 6 shown: a caption of maker 6
        // left there would ask for the connecting rod's weights.
        th.setTextMatrix(5, 0, QStringLiteral("Weights for Net Rod Loads (lbs):"));
        th.setTextMatrix(6, 0, QStringLiteral("Unbalanced Rotating Weights (lbs):"));
    }
    // Whether row 6 shows is a matter of the model, not of the tab last
    // looked at: the reversal-weight check counts the row only while it is
    // shown, and maker 6's rod loads always use it.
    const bool advanced = Label17(Lbl17::RotatingWeight).Visible();
    th.setRowHeight(6, rodWeights || advanced ? th.RowHeight(1) : 0);
}

void frmMain::ApplyNewModelRodLoadRule()
{
    if (Num(Text1(Box::RatedSpeed).Text()) > 500 && chkOldRodLoads->Tag() == QStringLiteral("NOT SET")) {
        chkOldRodLoads->setTag(QString());
        chkOldRodLoads->setValue(vbUnchecked);
    }
}

void frmMain::SSTab1_Click(int PreviousTab)
{
    // The cell editor floats above the pages and a tab click takes no focus
    // from it: an edit left open goes into its cell before the new page is
    // set up from the tables.
    CommitOpenEdit();
    const int stages = int(Num(Combo1(Combo::Stages).Text()));
    const int cylinders = int(Num(Combo1(Combo::Cylinders).Text()));
    MSFlexGrid& cyl = MSFlexGrid1(Table::Cylinders);
    // A default filled into an empty cell is saved with the model like a
    // typed value: the model counts as changed, as after an edit.
    bool filled = false;

    switch (SSTab1->Tab()) {
    case MainTab::GasData: {
        // Moving the focus must not lock or unlock the result tabs.
        bool enabled[3];
        for (int i = 0; i < 3; ++i)
            enabled[i] = SSTab1->TabEnabled(MainTab::ResultTabs[i]);
        cmbHumidity->SetFocus();
        for (int i = 0; i < 3; ++i)
            SSTab1->setTabEnabled(MainTab::ResultTabs[i], enabled[i]);
        break;
    }
    case MainTab::Cylinders:
        for (int c = 1; c <= cylinders; ++c) {
            if (stages == 1 && cyl.TextMatrix(2, 2 * c - 1).isEmpty()) {
                cyl.setTextMatrix(2, 2 * c - 1, QStringLiteral("1"));
                cyl.setTextMatrix(2, 2 * c, QStringLiteral("1"));
                filled = true;
            }
            if (cyl.TextMatrix(3, 2 * c - 1).isEmpty()) {
                cyl.setTextMatrix(3, 2 * c - 1, US(c));
                cyl.setTextMatrix(3, 2 * c, US(c));
                filled = true;
            }
        }
        break;
    case MainTab::StagesThrows: {
        MSFlexGrid& st = MSFlexGrid1(Table::Stages);
        if (!UpdatingScreen) {
            for (int s = 1; s <= stages; ++s) {
                for (int row : {1, 2}) {
                    const QString gas = GasTextOfStageRow(*this, row);
                    if (st.TextMatrix(row, s).trimmed().isEmpty() && IsNumberText(gas)) {
                        st.setTextMatrix(row, s, gas);
                        filled = true;
                        if (s < int(StageGasCopies[0].size()))
                            StageGasCopies[std::size_t(row - 1)][std::size_t(s)] = gas;
                    }
                }
            }
            ApplyNewModelRodLoadRule();
        }
        BuildCylinderStageTable();
        ThrowRowsFollowMaker();
        break;
    }
    case MainTab::LoadSteps:
        SSTab7->setTab(chkDoNotUseLSClr->Value() == vbChecked ? 0 : 1);
        for (int c = 1; c <= cylinders; ++c) {
            // The head end's throw cell is the cylinder's throw for the
            // analysis and the summary; the crank end's cell only echoes it.
            const float t = Num(cyl.TextMatrix(3, 2 * c - 1));
            const QString head = QStringLiteral("(T=") + US(t) + QStringLiteral(") ");
            MSFlexGrid1(Table::Clearances).setTextMatrix(0, 2 * c + 1, head);
            MSFlexGrid1(Table::Devices).setTextMatrix(0, 4 * c - 1, head);
        }
        break;
    default:
        break;
    }
    if (filled)
        LockTabs(*this, true);

    // Leaving the Tuning tab after the tuning options changed on a model
    // that carries tuning from a kernel file: the shown results would not
    // reflect the new options until the model is re-tuned.
    if (PreviousTab == MainTab::Tuning && TuningOptionsChanged && Session.ModelKernel().Unit(1).Reserved4 != 0)
        QorMsgBox(QStringLiteral("Warning: You changed tuning options/data but never re-tuned the data.\r\n\r\n"
                                 "Results displayed may be VERY misleading until you elect to\r\n\r\n"
                                 "retune the data based on your new settings."),
                  0, QStringLiteral("Zolt Warning:"));
}

} // namespace zolt
