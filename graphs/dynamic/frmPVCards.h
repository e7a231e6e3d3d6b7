#pragma once
// "Zolt: Pressure-Volume/Pressure-Time Graphs": one cylinder's head-end and
// crank-end pressures over a revolution against the swept volume or the crank
// angle, with trial valve resistances, clearances and pressure drops written
// into the record for one run only, drawn over the card as selected (dots).
#include <QDialog>

#include "graphs/dynamic/core/PressureCards.h"
#include "graphs/dynamic/frmPVCardsControls.h"
#include "platform/Controls.h"

class QFrame;

namespace zolt {

class Kernel;
class frmPVDataOptions;

class frmPVCards : public QDialog {
public:
    explicit frmPVCards(Kernel& K, QWidget* owner = nullptr);
    ~frmPVCards() override;

    int CurrLoadstep = 1;

    HScrollBar* HScroll1 = nullptr;
    Label* lblCylNum = nullptr;
    Frame* fraDynamic = nullptr;
    ControlArray<TextBox> Text1;        //!< PVWhatIfBox
    ControlArray<HScrollBar> HScroll2;  //!< PVWhatIfBox
    ControlArray<Label> Label4;         //!< PVWhatIfBox
    ControlArray<OptionButton> Option1; //!< PVCardsWindow::Card
    CheckBox* chkHE = nullptr;
    CheckBox* chkCE = nullptr;
    ControlArray<Label> Label1;         //!< PVCardsWindow::Legend
    CheckBox* chkLockGraph = nullptr;
    TextBox* txtCrankAngleOffset = nullptr;
    Label* lblCrankAngleOffset = nullptr;
    HScrollBar* HScroll3 = nullptr;
    PictureBox* Picture1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    Label* lblInvalidConditions = nullptr;
    ControlArray<Label> Label11;        //!< PVCardsWindow::CardText
    ControlArray<Label> lblYAxis;       //!< PVCardsWindow::Axis
    ControlArray<Label> lblXaxis;       //!< PVCardsWindow::Axis
    Label* Label8 = nullptr;
    Label* Label5 = nullptr;
    ControlArray<Label> Label2;         //!< PVCardsWindow::Readout
    ControlArray<Label> Label3;         //!< PVCardsWindow::Readout
    CommandButton* Command1 = nullptr;
    CommandButton* cmdPrint = nullptr;
    CommandButton* cmdCopy = nullptr;
    CommandButton* Command2 = nullptr;

    bool DotsMode = false;

    //! The activation: reloads the cylinder from the record and its card.
    void Form_Activate();
    void SelectCylinder();
    //! The what-if run of a slider: its box takes the slider's value, then
    //! the cylinder runs with the numbers every box shows.
    void WhatIf(int box);
    //! The what-if run with the numbers the twelve boxes show.
    void RunShownValues();
    void CrankAngleOffset();
    void DrawPVCard();
    float RodRatio() const { return m_rodRatio; }
    const PVWhatIfValues& ValuesAtSelection() const { return m_atSelection; }
    frmPVDataOptions& DataOptions();

    // ---- handlers -----------------------------------------------------------------
    void Text1_Change(int box);
    void Text1_KeyPress(int box, int& key);
    void Option1_Click(int index);
    void Picture1_MouseDown(int button, double x, double y);
    void Command2_Click();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    PVWhatIfValues BoxValues() const;
    //! Draws the card of the run the record holds now.
    void DrawRun();
    bool PVCard() const { return Option1(PVCardsWindow::Card::PressureVolume).Value(); }

    Kernel& K;
    bool m_busy = false;
    bool m_shown = false;
    float m_rodRatio = 3;
    PVWhatIfValues m_atSelection{};
    DegreeTable m_baseHE, m_baseCE;
    PVCardRange m_range;
    float m_drawnPd = 0, m_drawnPs = 0; //!< the ends' pressures of the run shown [psig]
    bool m_run = false;                  //!< the record holds the run being drawn
    bool m_leftWindow = false; //!< another window was active since the last activation
    frmPVDataOptions* m_options = nullptr;
};

} // namespace zolt
