#pragma once
// "Load Step/Load/Speed for a Desired Flow Rate for each Set of Ps vs. Pd:":
// for a desired flow, the load step, load and speed that meet it at 21 x 21
// suction and discharge pressures and three stage 1 suction temperatures.
// The cells are searched on kernel copies in worker threads and shown as
// they finish; Escape ends an Update and keeps what was found.
#include <QDialog>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "graphs/maptools/FixedFlowTable.h"
#include "graphs/maptools/MapWindowFrame.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

namespace zolt {

class frmFixedFlowTable : public QDialog {
public:
    frmFixedFlowTable(const Kernel& K, MapToolContext ctx, QWidget* owner = nullptr);

    Frame* RegionFrame = nullptr;
    Frame* TsFrame = nullptr;
    ControlArray<TextBox> Text1;     //!< MapTools::RegionBox
    ControlArray<CheckBox> Check1;   //!< MapTools::TsBlock
    ControlArray<Label> Label5;      //!< legend squares 0, 2, 4
    ComboBox* Combo1 = nullptr;      //!< tolerance
    ControlArray<CommandButton> Command1; //!< MapTools::RegionCmd
    ControlArray<Label> Label3;      //!< 7: the key to the cell texts
    Label* lblPressEsc = nullptr;
    Label* Label6 = nullptr;
    MSFlexGrid* MSFlexGrid1 = nullptr;

    int Threads = 0;
    bool Updating() const { return m_updating; }
    //! Called on the window's thread while an Update runs.
    std::function<void(int done, int total)> OnProgress;

    void GenerateFlowTable();
    void CopyTable();
    //! The text the copy puts on the clipboard.
    QString CopyText() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void ShowFinished();
    void SetControlsEnabled(bool on);

    const Kernel& K;
    MapToolContext m_ctx;
    std::unique_ptr<Kernel> m_base;
    StageTemps m_ts{};
    std::array<Rgb, FlowTableBlocks> m_blockColours{};
    std::atomic<bool> m_cancel{false};
    bool m_updating = false, m_closeAfter = false;
    std::vector<TargetFlowOutcome> m_cells;
    std::unique_ptr<CellsDone> m_done;
    std::vector<char> m_shown;
    //! The desired-flow and speed-range texts the table was computed from
    //! (empty before the first update: the boxes then name the copy).
    QStringList m_tableTexts;
};

} // namespace zolt
