#pragma once
// "Clearance Calculator": a cylinder's clearance as percent of the swept
// volume and as volume, head end and crank end, and the volume change since
// the last "Volume Differences".
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

//! The cylinder the calculator starts with, as the main window's table shows it.
struct ClearancePreset {
    QString Stroke, Bore, Rod;
    QString HeadEndClearance, CrankEndClearance;
    bool AsVolumes = false; //!< the table shows clearances as volumes, not percents
};

class frmClrCalc : public QDialog {
public:
    explicit frmClrCalc(QWidget* owner = nullptr, const ClearancePreset* preset = nullptr);

    ControlArray<TextBox> Text1; //!< ClrBox::Bore .. ClrBox::CeVolume
    ControlArray<Label> Label5;  //!< ClrBox::LastHe .. ClrBox::DiffCe
    CommandButton* cmdVolDif = nullptr;

    //! volumeFromPercent: volumes from the percents, otherwise percents from the volumes.
    void RecalcClearances(bool volumeFromPercent);

private:
    bool m_busy = false;

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace zolt
