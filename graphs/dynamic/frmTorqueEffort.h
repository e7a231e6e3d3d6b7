#pragma once
// "Torque Effort Curves": each throw's torque demand and the combined torque
// over a revolution at the current point and load step, with the extremes,
// the harmonic overlay, the copied data and the harmonics report.
#include <QDialog>

#include "graphs/dynamic/core/TorqueHarmonics.h"
#include "platform/Controls.h"

namespace zolt {

class Kernel;

class frmTorqueEffort : public QDialog {
public:
    frmTorqueEffort(Kernel& K, int loadStep, const CrankOffsets& offsets, QWidget* owner = nullptr);
    ~frmTorqueEffort() override;

    CommandButton* Command1 = nullptr; //!< "Copy Data"
    CommandButton* Command2 = nullptr; //!< "Report"
    CheckBox* chkHarmonics = nullptr;
    TextBox* txtResults = nullptr;
    PictureBox* pic1 = nullptr;
    Label* lblUnits = nullptr;

    //! Computes the table again and redraws, with the overlay when it is ticked.
    void TorqueEffortDrawCurves();
    //! Analyses row t (0 = combined) when the overlay is ticked or forced;
    //! for t = 0 the bars are drawn.  False when nothing was analysed.
    bool ComputeHarmonics(int t, bool forced);
    std::string TorqueReportText(int t) const;

    const TorqueTable& Table() const { return m_table; }
    const TorqueHarmonics& Harmonics() const { return m_harmonics; }
    float AxisTop() const { return m_axisTop; }
    float AxisBottom() const { return m_axisBottom; }
    int LoadStep() const { return m_loadStep; }

    void Command1_Click();
    void Command2_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ComputeTorqueTable();
    void Redraw();

    Kernel& K;
    int m_loadStep = 1;
    CrankOffsets m_offsets;
    TorqueTable m_table;
    TorqueHarmonics m_harmonics;
    TorquePlotFrame m_frame;
    float m_axisTop = -99999, m_axisBottom = 99999;
    bool m_overlay = false; //!< the bars of the last analysis are on the plot
};

//! "Additional Required Items for Torque Effort Plots": the connecting-rod
//! weights and crank offsets of twelve throws.
class frmTorqueEffortInputs : public QDialog {
public:
    frmTorqueEffortInputs(Array1<float, 1, 12>& weights, Array1<float, 1, 12>& offsets, QWidget* owner = nullptr);

    ControlArray<TextBox> Text1; //!< Text1(2k) weight and Text1(2k + 1) offset of throw k + 1
    CommandButton* cmdOK = nullptr;

    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Array1<float, 1, 12>& m_weights;
    Array1<float, 1, 12>& m_offsets;
};

} // namespace zolt
