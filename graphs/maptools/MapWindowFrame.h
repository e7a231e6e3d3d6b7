#pragma once
// The frame of the flow map and the usability map: a plot of suction
// against discharge pressure filled cell by cell.  The cells are evaluated
// on kernel copies in worker threads while the window stays responsive and
// draws them as they finish; Stop (Esc) ends a sweep within a moment and
// keeps what was drawn.  The program's kernel is never changed.
#include <QBoxLayout>
#include <QDialog>
#include <QImage>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "graphs/maptools/MapFrame.h"
#include "graphs/maptools/TargetFlow.h"
#include "kernel/Kernel.h"
#include "platform/Controls.h"

namespace zolt {

//! What the map windows take from the main window that opens them.
struct MapToolContext {
    //! The special two-stage mode line ("Based on ...") or empty.
    QString SpecialMode;
    //! The shared target flow of the flow maps (MMscfd).
    float* TargetFlow = nullptr;
    //! The main window's load-step list entries, load step 1 first.
    QStringList LoadStepItems;
    //! Each load step's solenoids, load step 1 first: the codes of the
    //! devices and ends its definition opens and deactivates ("1A2BH1").
    std::vector<std::string> Definitions;
};

//! Axis captions beside a plot: a column from `first` to the other end,
//! and a row from index 0 (left) to 5, spread by stretches.
QBoxLayout* AxisColumn(ControlArray<Label>& labels, int first);
QBoxLayout* AxisRow(ControlArray<Label>& labels);

//! The "Based on ..." line of the special two-stage modes.
QString SpecialModeLine(const Kernel& K, bool fixNStagePressure, bool adjustSideStreamOut);

class MapWindowFrame : public QDialog {
public:
    PictureBox* Picture2 = nullptr;
    ControlArray<Label> labelXScale, labelYScale;
    Label* Label2 = nullptr;
    CommandButton* cmdDoIt = nullptr;
    CommandButton* cmdClose = nullptr;
    CommandButton* cmdPrint = nullptr;
    HScrollBar* HScroll1 = nullptr;
    Label* Label9 = nullptr;
    Label* SpecialModeLabel = nullptr; //!< Label10 on the flow map, Label3 on the usability map

    //! Worker threads of a sweep; 0 uses every core.
    int Threads = 0;
    bool Sweeping() const { return m_sweeping; }
    bool Ready() const { return m_ready; }
    //! The last sweep's cells and results (valid where Done()).
    const MapCells& Cells() const { return m_cells; }
    const std::vector<std::int32_t>& Results() const { return m_results; }
    bool Done(int i) const { return m_done && i < m_done->Count() && (*m_done)[i]; }
    //! Called on the window's thread while a sweep runs (tests stop it here).
    std::function<void(int done, int total)> OnProgress;

    void Form_Activate();
    void cmdClose_Click();
    void cmdPrint_Click();

protected:
    struct Texts {
        QString Name, CaptionPrefix, Title, DoIt, Note, CopyMessage;
        bool StandardBoxes = false;
    };
    MapWindowFrame(const Kernel& K, MapToolContext ctx, const Texts& texts, QWidget* owner);

    //! Region, temperatures, captions, grid and mode line (the kernel copy
    //! used for the sweeps is `base`).
    void LoadFrame(std::unique_ptr<Kernel> base, const MapRegion& region);
    //! The sweep with n cells per axis.
    void RunSweep(int n);
    //! Clears the plot to the background (with its grid lines when `grid`,
    //! else plain white); cells already finished are not drawn again.
    void ClearPlot(bool grid = true);

    //! One cell on a worker thread: reads only what was fixed before the sweep.
    virtual std::int32_t EvaluateCell(Kernel& k, float ps, float pd) const = 0;
    virtual void DrawCell(Canvas& c, const ScaleMap& s, float ps, float pd, std::int32_t result) const = 0;
    virtual void SweepControls(bool enabled) = 0;
    virtual void AfterSweep(Canvas&, const ScaleMap&) {}
    virtual void Activated() {}

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    const Kernel& K;
    std::unique_ptr<Kernel> m_base;  //!< the map's own copy of the kernel
    std::unique_ptr<Kernel> m_probe; //!< the mouse read-outs' copy
    MapToolContext m_ctx;
    MapRegion m_region;
    StageTemps m_ts{};
    std::atomic<bool> m_cancel{false};

private:
    void DrawFinished();
    void ShowPlot();
    template <class F>
    void Paint(F&& draw);

    Texts m_texts;
    bool m_ready = false, m_idle = false, m_sweeping = false, m_refused = false;
    MapCells m_cells;
    std::vector<std::int32_t> m_results;
    std::unique_ptr<CellsDone> m_done;
    std::vector<char> m_drawn;
    QImage m_plot;
};

} // namespace zolt
