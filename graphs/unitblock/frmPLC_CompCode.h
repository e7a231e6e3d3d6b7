#pragma once
// "Compare Zolt Load Predictions to PLC Algorithm's Load Predictions": the
// unit block against the full model over the suction-versus-discharge plane
// at one speed and load step.  The cells are solved on kernel copies in
// worker threads (progress shown, Stop or Escape ends the map early); the
// point report under the mouse runs on the program's kernel.
#include <QDialog>
#include <atomic>
#include <vector>

#include "graphs/unitblock/UnitBlockComparison.h"
#include "platform/Controls.h"

class QPainter;

namespace zolt {

class Kernel;

//! Draws a comparison map into `scale` (painter coordinates: suction
//! pressure across, discharge pressure up; the height may be negative):
//! the background grid, then one filled cell per point at (xs[i], ys[j])
//! of size dx x dy.  Screen and printer draw through it alike.
void DrawComparisonCells(QPainter& painter, const QRectF& scale, std::span<const float> xs, std::span<const float> ys,
                         std::span<const ComparisonPoint> cells, double dx, double dy);

class frmPLC_CompCode : public QDialog {
public:
    frmPLC_CompCode(Kernel& K, const UnitBlockSet& block, QWidget* owner = nullptr);

    PictureBox* Picture2 = nullptr;
    ControlArray<Label> labelXScale;
    ControlArray<Label> labelYScale;
    ControlArray<Label> Label1; //!< PlcCompare::Note
    ControlArray<Label> Label2; //!< PlcCompare::Caption
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    Label* lblAdjNote = nullptr;
    Label* lblProgress = nullptr;
    TextBox* txtSpeed = nullptr;
    ComboBox* cmbLS = nullptr;
    ComboBox* Combo1 = nullptr;
    CheckBox* Check1 = nullptr;
    MultiTextBox* txtReport = nullptr;
    CommandButton* cmdPrint = nullptr;
    CommandButton* cmdStop = nullptr;
    CommandButton* cmdClose = nullptr;

    void Form_Load();
    void Form_Activate();
    //! Draws the map of load step n; false when the speed was refused.
    bool DrawPlcComparisonMap(int n);
    //! The report of the point (psig) under the mouse.
    void PointReport(double x, double y);
    void cmdPrint_Click();
    void txtSpeed_KeyPress(int& key);

    //! The last map: axis values and cells (row by row, lowest Pd first).
    std::vector<float> Xs, Ys;
    std::vector<ComparisonPoint> Cells;
    bool MapStopped = false;
    int CellsPerAxis() const { return m_cells; }
    float Multiplier() const { return m_multiplier; }
    //! Worker threads of the map; 0 uses every core.
    int Threads = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void Redraw();
    void SetAxisLabels(ControlArray<Label>& labels, float low, float high);
    ComparisonSettings Settings(float speed, int n) const;
    //! The speed of the box: the box shows whole rpm, so the unit's lowest
    //! or highest speed shown there stands for the range's own bound.
    float BoxSpeed() const;
    void ShowMap();
    //! Speed, load step, multiplier and resolution: off while a map runs.
    void SetSettingsEnabled(bool on);

    Kernel& K;
    const UnitBlockSet& m_block;
    float m_modelSpeed = 0; //!< the kernel's speed when the window opened
    float m_psLow = 0, m_psHigh = 0, m_pdLow = 0, m_pdHigh = 0;
    float m_ts1 = 0, m_ts2 = 0;
    int m_cells = 50;
    int m_mapCells = 50; //!< cells per axis of the map shown
    float m_mapSpeed = 0; //!< speed of the map shown (0: none)
    float m_multiplier = 1;
    bool m_loading = true;
    bool m_activated = false;
    bool m_running = false;
    std::atomic<bool> m_stop{false};
};

} // namespace zolt
