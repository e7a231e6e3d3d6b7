#pragma once
// "Dataset of Constants for use in HMI/SCADA Software to Model this Unit":
// the unit block as text, its printing and clipboard copy, and the way to
// the comparison with the full model.  The text is rebuilt on every
// activation, so it always shows the block as last built.
#include <QDialog>
#include <functional>

#include "platform/Controls.h"

class QPrinter;

namespace zolt {

class Kernel;
struct UnitBlockSet;

//! What the dataset window reads from the main window.
struct ShowBlockContext {
    std::function<QString()> ModelFileName = [] { return QString(); };
    //! The analysis report (txtAnalyzeResults).
    std::function<QString()> AnalysisText = [] { return QString(); };
    //! The gas method is Redlich-Kwong, generic SG or miscellaneous
    //! (optGasMethod 0, 2 or 5).
    std::function<bool()> ComparableGasMethod = [] { return true; };
};

class frmShowBlock : public QDialog {
public:
    frmShowBlock(Kernel& K, const UnitBlockSet& block, ShowBlockContext context, QWidget* owner = nullptr);

    MultiTextBox* Text1 = nullptr;
    CommandButton* cmdPrint = nullptr;
    CommandButton* cmdClipboard = nullptr;
    CommandButton* cmdComparePLCPredictions = nullptr;
    CommandButton* cmdClose = nullptr;

    void Form_Activate();
    void cmdPrint_Click();
    void cmdClipboard_Click();
    void cmdComparePLCPredictions_Click();

    //! Points the printer at the program's current printer (the PDF entry
    //! asks for its file); false when that is cancelled.  Tests point the
    //! printer at a file here.
    std::function<bool(QPrinter&)> ChoosePrinter;
    //! Opens the comparison window modally over this one.
    std::function<void()> ShowComparison;

    //! The printed page's lines: header, model, date, the dataset text.
    QStringList PrintLines() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Kernel& K;
    const UnitBlockSet& m_block;
    ShowBlockContext m_context;
};

} // namespace zolt
