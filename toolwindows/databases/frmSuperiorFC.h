#pragma once
// "Items Required to Determine Superior Fixed Clearances": the stroke and
// crank-end rod with which the maker window turns the base clearance volumes
// of sets 2 and 33 into percentages.  Continue is the only way out.
#include "platform/Controls.h"

#include <QDialog>
#include <functional>

namespace zolt {

class frmSuperiorFC : public QDialog {
public:
    //! mainText: the main window's Text1(i).
    explicit frmSuperiorFC(std::function<QString(int)> mainText, QWidget* owner = nullptr);

    Label* Label1 = nullptr;
    ControlArray<Label> Label2;  //!< SuperiorFC::Field
    ControlArray<TextBox> Text1; //!< SuperiorFC::Field
    Label* Label4 = nullptr;
    CommandButton* cmdContinue = nullptr;

    float SuperiorStroke = 4; //!< in, 4 to 8
    float SuperiorRodDiam = 2; //!< in, 2 to 4

    //! Takes the value of each box that holds one within its range; a box
    //! being typed into is never rewritten.
    void Text1_Change();
    //! The range check of a box left: outside its range, or no number, a
    //! message names the range and the focus goes back to the box, which
    //! keeps its text.  True when the box holds a value in range.
    bool CheckBox(int field);

protected:
    void reject() override {} // no way out but Continue

private:
    bool m_checking = false;
};

} // namespace zolt
