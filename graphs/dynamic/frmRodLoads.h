#pragma once
// "Zolt: Rod Load/Reversal Graphs": one throw's gas, inertia and combined
// rod loads over a revolution against its limits, with a trial reciprocating
// (or pin-reversal) weight and speed that are written into the unit record
// for one run only, and the minimum degrees of crosshead-pin reversal.
#include <QDialog>

#include "graphs/dynamic/core/RodLoadGraph.h"
#include "platform/Controls.h"

class QFrame;

namespace zolt {

class Kernel;
class frmRLDataOptions;
class VerticalWord;

class frmRodLoads : public QDialog {
public:
    explicit frmRodLoads(Kernel& K, QWidget* owner = nullptr);
    ~frmRodLoads() override;

    int CurrThrowNum = 1;  //!< the throw shown
    int CurrLoadstep = 1;  //!< the load step of every run

    TextBox* txtRecipWeight = nullptr;
    HScrollBar* HScroll2 = nullptr;
    TextBox* txtRPMs = nullptr;
    HScrollBar* HScroll3 = nullptr;
    HScrollBar* HScroll1 = nullptr;
    CommandButton* cmdReset = nullptr;
    ControlArray<OptionButton> Option1; //!< RodLoadsWindow::View
    Label* Label5 = nullptr;
    Label* Label11 = nullptr;
    Label* Label12 = nullptr;
    Label* lblShowReversal = nullptr;
    Label* lblThrowNum = nullptr;
    Label* lblPressures = nullptr;
    PictureBox* Picture1 = nullptr;
    QFrame* Line2 = nullptr; //!< horizontal cross-hair
    QFrame* Line3 = nullptr; //!< vertical cross-hair
    Label* lblInvalidConditions = nullptr;
    VerticalWord* Image4 = nullptr; //!< "Tension", beside the upper half
    VerticalWord* Image5 = nullptr; //!< "Compression", beside the lower half
    ControlArray<Label> lblYAxis;  //!< RodLoadsWindow::Axis
    ControlArray<Label> Label8;    //!< RodLoadsWindow::SliderEnd
    ControlArray<Label> Label1;    //!< RodLoadsWindow::Legend
    ControlArray<Label> Label2;    //!< RodLoadsWindow::Readout
    ControlArray<Label> Label3;    //!< RodLoadsWindow::Readout
    CheckBox* chkLockGraph = nullptr;
    CommandButton* Command1 = nullptr;
    CommandButton* cmdPrint = nullptr;
    CommandButton* cmdCopy = nullptr;
    CommandButton* Command2 = nullptr;

    //! The window's load on throw `startThrow`: false when neither view has
    //! usable weights (the window is then not shown).
    bool Form_Load(int startThrow);
    void DrawRodLoadGraph();
    float MinDegreesOfReversal() const;
    //! "Invalid Operating Conditions..." with the limit messages of the last
    //! run, or hidden when the run broke none.
    void ShowInvalidConditions();

    //! The last run and drawing, for the curve data export.
    const RodLoadRun& LastRun() const { return m_run; }
    //! The export's options dialog (kept while the window is open).
    frmRLDataOptions& DataOptions();

    // ---- handlers -----------------------------------------------------------------
    void HScroll1_Change();
    void HScroll2_Change();
    void txtRecipWeight_Change();
    void HScroll3_Change();
    void txtRPMs_Change();
    void Option1_Click(int index);
    void cmdReset_Click();
    void Picture1_MouseDown(int button, double x, double y);
    void cmdCopy_Click();
    void cmdPrint_Click();
    void Command2_Click();
    void Command1_Click();

protected:
    void reject() override;

private:
    float SavedWeight() const;
    bool PinView() const;
    void MarkThrowsForRecalc(int which);
    void Repaint();
    //! The graph as the shown throw and the axis captions give it.
    RodLoadPlot Plot() const;

    Kernel& K;
    float m_savedNet = 0, m_savedPin = 0, m_savedSpeed = 0;
    bool m_busy = false;
    RodLoadRun m_run;
    frmRLDataOptions* m_options = nullptr;
};

} // namespace zolt
