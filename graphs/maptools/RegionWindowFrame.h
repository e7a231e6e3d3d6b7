#pragma once
// The frame of the region maps (solenoid map, safety map): a region typed by
// the user, checked against the unit's ranges, swept in 51 x 51 cells over
// temperature combinations and speeds on kernel copies in worker threads.
// The grid fills as cells finish, with an estimate of the time left; Escape
// (confirmed) or closing the window stops a sweep.  The program's kernel is
// never changed.
#include <QDialog>
#include <QElapsedTimer>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "graphs/maptools/MapWindowFrame.h"
#include "graphs/maptools/RegionSweep.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

namespace zolt {

class RegionWindowFrame : public QDialog {
public:
    Frame* Frame2 = nullptr;
    ControlArray<TextBox> Text1;   //!< MapTools::RegionBox (0..5)
    ControlArray<Label> Label2;    //!< captions of the boxes
    ControlArray<Label> Label3;    //!< pressure units of boxes 0..3
    ControlArray<CommandButton> Command1; //!< MapTools::RegionCmd
    MSFlexGrid* MSFlexGrid1 = nullptr;
    ControlArray<Label> Label1;    //!< MapTools::AxisTitle
    ControlArray<Label> labelXScale, labelYScale;
    Label* lblGraphCaption = nullptr;
    Label* lblPressEsc = nullptr;
    Label* lblEstimatedTime = nullptr;
    Label* lblLongTime = nullptr;
    Label* lblResults = nullptr;

    bool NeedsUpdate = true;
    std::atomic<bool> StopRequested{false};
    bool QuickRun = false;
    SweepRegion Region;
    TsCombos Combos;
    int LSCount = 0;
    //! Worker threads; 0 uses every core.
    int Threads = 0;
    bool Sweeping() const { return m_sweeping; }
    //! Cells of the current or last sweep that are solved.
    int SolvedCells() const;
    //! Workers of the sweep neither held by the question of Escape nor
    //! finished: while the question is open, 0 means no cell is under way.
    int BusyWorkers() const { return m_busy; }
    std::function<void(int done, int total)> OnProgress;

    //! Update Plot.
    void UpdatePlot();
    void ClearGrid();
    //! A region box or an option of the window changed: the map shown (a
    //! finished one or the part a stop left) is no map of the inputs now
    //! shown, so it is cleared, and Update Plot runs again.
    void InputsChanged();
    void CopyPicture();

protected:
    RegionWindowFrame(const Kernel& K, MapToolContext ctx, const QString& name, QWidget* owner);
    //! The set-up at load; the window's own controls are placed in `extra`.
    //! `afterRegion` fills the window's own lists once the region boxes hold
    //! the unit's ranges, before the pockets' note.
    void LoadFrame(QLayout* extra, const std::function<void()>& afterRegion = {});

    virtual int LoadStepCount() = 0;
    //! The temperature combinations; false ends the sweep.
    virtual bool ChooseCombos();
    //! Controls disabled during a sweep, beyond the frame's.
    virtual void SweepControls(bool) {}
    //! The map's own kernel before the sweep starts (options applied to it).
    virtual void PrepareBase(Kernel&) {}
    virtual SweepOutcome Sweep(const Kernel& base, CellsDone& done, const SweepOptions& options) = 0;
    virtual RegionCellLook CellLook(int index) const = 0;
    virtual void CellShown(int) {}
    virtual void SweepEnded(bool stopped) = 0;
    virtual void GridCleared() {}

    //! Whether the cell was solved before a stop was requested (every cell
    //! while no stop is): a cell under way then may have been cut short.
    bool SolvedBeforeStop(int index) const;

    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    const Kernel& K;
    MapToolContext m_ctx;
    double m_nominal = 0;
    //! Escape in a region box is taken by the window's question alone and
    //! never reaches the box (which would mark the map stale).
    bool m_escapeOnlyAsks = false;

private:
    //! The grid shows cells of a sweep (since its start, until cleared).
    bool m_mapShown = false;
    //! Paints the cells done since the last call (atEnd: every one).
    void ShowFinished(bool atEnd);
    void SetAxisLabels();
    //! The value of a region box: the unit's own value while the box still
    //! holds the text it was loaded with (the box shows it rounded), else
    //! what the box reads.
    float BoxValue(int box) const;
    //! Sets StopRequested, noting how many cells were solved by then.
    void RequestStop();
    //! The question of Escape; OK stops a sweep.
    void AskToStop();

    bool m_sweeping = false;
    std::atomic<bool> m_pause{false};
    std::atomic<int> m_busy{0};
    int m_solvedAtStop = -1;
    std::vector<char> m_solvedAtStopCells;
    std::unique_ptr<CellsDone> m_done;
    std::vector<char> m_shown;
    QElapsedTimer m_clock;
    //! The unit's ranges as loaded into the region boxes, and their texts.
    std::array<float, 6> m_loadedValue{};
    std::array<QString, 6> m_loadedText;
};

} // namespace zolt
