#pragma once
// "Estimated Valve Port Diameters and Estimated Added Clearance for Unloading
// Devices": rules of thumb for plug ports and for the clearance that
// replacing a single-deck valve adds, with a reference list of devices.
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

class frmEstimateDevices : public QDialog {
public:
    explicit frmEstimateDevices(QWidget* owner = nullptr);

    SSTab* SSTab1 = nullptr;
    ControlArray<TextBox> Text1; //!< DeviceBox::Speed .. PortDiameter
    Image* Image1 = nullptr;     //!< the pocket and its port, on the port page
    ControlArray<TextBox> Text2; //!< DeviceBox::Nose .. RadialUnloading
    CommandButton* Command1 = nullptr; //!< "Even better Radial Valve Estimates"
    ListBox* List1 = nullptr;

    void EstimatePortDiameter();
    void EstimateDeviceClearances();

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace zolt
