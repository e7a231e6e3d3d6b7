#pragma once
// "Sensitivity Check": how far the drift of pressures, temperatures and
// speed during a test moves the predicted load and flow.  The ranges are
// typed into a table; Proceed runs the kernel over their combinations for
// one load step on copies of the program's kernel, with progress and Cancel.
#include "platform/GridCellEditor.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

#include <QDialog>
#include <QStringList>
#include <atomic>

class QProgressBar;

namespace zolt {

class Kernel;
struct SensitivityOutcome;

class frmSensitivityCheck : public QDialog {
public:
    //! loadSteps: the entries of the main window's load-step list; entry k
    //! is load step k + 1.
    frmSensitivityCheck(const Kernel& K, const QStringList& loadSteps, QWidget* owner = nullptr);

    ControlArray<Label> Label1;           //!< TuningControls::SensitivityLabel
    ComboBox* Combo1 = nullptr;
    ControlArray<MSFlexGrid> ResultsGrid; //!< TuningControls::SensitivityGrid
    CommandButton* Command1 = nullptr;    //!< "Proceed"
    CommandButton* cmdCancel = nullptr;   //!< shown while a run goes on
    QProgressBar* prgReview = nullptr;

    void Command1_Click();
    //! Stops a run that goes on (also Escape, which has no other use outside the cell editor).
    void cmdCancel_Click();

    //! Worker threads of a run; 0: every core.
    int Threads = 0;
    bool Running() const { return m_running; }
    //! Called while a run goes on, with the combinations done (tests cancel here).
    std::function<void(int done, int total)> Progressed = [](int, int) {};

    GridCellEditor& Editor() { return m_editor; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    //! Closing during a run stops the run first.
    void reject() override;

private:
    void BuildControls();
    void ClearResultsGrids();
    //! Shows the spread of each range; false at the first blank entry.
    bool ShowInputVariances();
    void RunSensitivityCheck();
    void ShowResults(const SensitivityOutcome& out);
    //! Empties the figures of load and flow and the count.
    void BlankFigures();
    //! The load step and the ranges of the rows a run reads.
    QStringList RunInputs() const;
    //! The figures on show go once the load step or a range they came from
    //! has changed.
    void DropStaleFigures();
    GridKeyVerdict GridKeyAllowed(const GridKeyInput& in, int key) const;
    bool EditorKeyDown(int keyCode, int shift);

    const Kernel& m_kernel;
    GridCellEditor m_editor;
    std::atomic<bool> m_stop{false};
    bool m_running = false;
    QStringList m_figuresFor; //!< RunInputs() of the figures on show; empty: none shown
    QStringList m_spreadFor;  //!< per range row, the two ends its spread was worked out from
};

} // namespace zolt
