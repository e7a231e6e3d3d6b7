#pragma once
// "Clearance Calculator": a cylinder's clearance as percent of the swept
// volume and as volume, head end and crank end, and the volume change since
// the last "Volume Differences".
#include "platform/Controls.h"

#include <QDialog>

#include <map>
#include <optional>

namespace zolt {

//! The cylinder the calculator starts with, as the main window's table shows it.
struct ClearancePreset {
    QString Stroke, Bore, Rod;
    QString TailRod; //!< the head end's rod cell: a tail rod takes its area from the head end
    QString HeadEndClearance, CrankEndClearance;
    bool AsVolumes = false; //!< the table shows clearances as volumes, not percents
    //! Shown as volumes: the volume each end's shown text rounds, when the
    //! table knows the clearance behind it (a percent shown as a volume).
    std::optional<double> HeadEndVolume, CrankEndVolume;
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
    float m_tailRod = 0; //!< the starting cylinder's tail rod [in]
    //! A clearance box's number as last worked out, beside the rounded text
    //! it was shown as: while the box still shows that text, the number is
    //! read instead of the text, so that a volume typed in and the percent
    //! worked out from it give that volume back.
    struct Worked {
        QString Text;
        double Value = 0;
    };
    std::map<int, Worked> m_worked;
    double BoxValue(int box) const;
    void ShowWorked(int box, double value, const char* format);
    void PresetVolume(int box, const QString& cell, const std::optional<double>& exact);

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace zolt
