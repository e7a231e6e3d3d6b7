#pragma once
// "Frame Information Deration to Driver Speed": the frame's rated load and
// friction scaled to the driver's maximum speed.
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

class frmDerateCalc : public QDialog {
public:
    explicit frmDerateCalc(QWidget* owner = nullptr);

    // In: the frame's rating; out: the derated one, cRatedBHP -1 when
    // cancelled or unusable.
    float cRatedBHP = 0;
    float cRatedSpeed = 0;
    float cFrameFriction = 0;
    //! The operating speed range the main window shows ("900 - 1000"); empty
    //! when not known.
    QString SpeedRangeShown;

    ControlArray<TextBox> Text1; //!< DerateBox::RatedLoad .. DerateBox::DeratedFriction
    CommandButton* cmdCancel = nullptr;
    CommandButton* cmdAccept = nullptr;
    //! Names the operating speed range that Accept writes with the rating.
    Label* lblSpeedRange = nullptr;

    void Form_Activate();
    void RecalcDerate();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override { cmdCancel->Press(); }

private:
    bool m_ready = false;
};

} // namespace zolt
