#pragma once
// "Print Preview Options": the modal settings window of the print preview.
// It edits the page settings in its own controls and hands them to the
// preview on Close; suggests a Y range for the curve pages; prints the
// identifier page of the map's short identifiers; holds the vertex table of
// the enclosing polygon; saves and loads all of it as a settings file.
#include <QDialog>
#include <functional>
#include <memory>

#include "graphs/print/core/PrintSettingsFile.h"
#include "platform/Controls.h"

class QFrame;
class QPrinter;

namespace zolt {

class GridCellEditor;
class Kernel;
struct CurveTables;
struct GraphPrintSettings;

//! What the options window reads from the rest of the program.
struct PreviewOptionsSource {
    std::function<int()> PlotTab = [] { return 0; }; //!< the main window's plot page
    std::function<const Kernel*()> K = [] { return static_cast<const Kernel*>(nullptr); };
    std::function<const CurveTables*()> Curves = [] { return static_cast<const CurveTables*>(nullptr); };
    //! Where the file dialogs open: the model file's folder (empty: none).
    std::function<QString()> ModelFolder = [] { return QString(); };
};

class frmPrintPreviewOptions : public QDialog {
public:
    frmPrintPreviewOptions(GraphPrintSettings& settings, PreviewOptionsSource source, QWidget* owner = nullptr);
    ~frmPrintPreviewOptions() override;

    ControlArray<TextBox> Text1;
    ControlArray<CheckBox> Check1;
    ControlArray<Label> lblY;
    QFrame* Line1 = nullptr; //!< the vertical line the Y scale labels stand beside
    ComboBox* Combo1 = nullptr;
    ComboBox* Combo2 = nullptr;
    ComboBox* Combo3 = nullptr;
    ComboBox* cmbFontSize = nullptr;
    CommandButton* cmdClose = nullptr;
    CommandButton* cmdLoad = nullptr;
    CommandButton* cmdSave = nullptr;
    CommandButton* cmdSuggestScale = nullptr;
    CommandButton* Command1 = nullptr;
    CommandButton* cmdPrintIDs = nullptr;
    MSFlexGrid* MSFlexGrid1 = nullptr;
    SSTab* SSTab1 = nullptr;
    CommonDialog* CommonDialog1 = nullptr;

    // ---- handlers ----
    void cmdClose_Click();
    void cmdSuggestScale_Click();
    void ShowYScaleLabels();
    void Command1_Click();
    void cmdPrintIDs_Click();
    void cmdSave_Click();
    void cmdLoad_Click();
    //! Before each showing: the Y range boxes keep what was typed in them
    //! while the same kind of page (load or flow) is edited, and show the
    //! other kind's own range when the page shown is of that kind.
    void ShowUserY();
    //! Before each showing: the message box shows the page's message in
    //! force, which the print command may have written since the last Close.
    void ShowUserMsg();
    void Check1_Click(int index);
    //! Opens the floating editor over the current vertex cell.
    void GridEdit(int& KeyAscii);

    //! The controls the settings file keeps, and putting them back.
    PrintOptionsState FileState() const;
    void SetFileState(const PrintOptionsState& st);
    //! The new-model reset: the page text boxes 0 to 5 emptied and the short
    //! identifiers unticked, as the reset turns them off.
    void ClearForNewModel();

    //! Offers the printer choice for the identifier page; false when cancelled.
    std::function<bool(QPrinter&)> ChoosePrinter;
    //! The colour dialog; returns false when cancelled.  Tests answer here.
    std::function<bool(QColor& chosen)> ChooseColour;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void ShowFlowLineColour();
    void WritePolygon();
    //! The Y range boxes from the settings of the page kind now edited.
    void ShowSettingsY();
    GraphPrintSettings& S;
    PreviewOptionsSource m_source;
    std::unique_ptr<GridCellEditor> m_editor;
    QColor m_lastColour;
    //! The kind of page whose Y range the boxes hold; -1: loaded before any
    //! page was chosen, which holds for whichever kind comes first.
    int m_yBoxesPage = -1;
};

} // namespace zolt
