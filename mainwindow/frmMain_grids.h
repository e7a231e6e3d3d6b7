#pragma once
// Editing of the main window's model tables MSFlexGrid1(0..10): the floating
// cell editor with the model tables' rules, the table keys (copy, cut, paste
// of cells, blocks and spreadsheet text, fills, load-step row moves), the
// column pop-up, the quick-list drop, wheel scrolling and the table helpers.
//
// Table roles by index: 0 cylinders, 1 stages, 2 throws, 3 loading devices,
// 4 Standard-Method load steps, 5 extended gases, 7 Alternate-Method load
// steps, 9 and 10 NIST data.  The window owns the grids and hands them in;
// what the editing needs of the rest of the window goes through MainGridHost.
#include "mainwindow/GridHelpers.h"
#include "mainwindow/LoadStepRenumbering.h"
#include "platform/GridBlocks.h"
#include "platform/GridCellEditor.h"
#include "platform/MSFlexGrid.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zolt {

//! What the table editing needs of the main window.  Every member may be
//! left empty; the editing then does the least (no lock, never busy, ...).
struct MainGridHost {
    std::function<bool()> UpdatingScreen;         //!< the window fills its own controls
    std::function<void(bool)> LockTabs;           //!< the model-changed routine
    std::function<void()> SetModelChanged;        //!< ModelChanged = True
    std::function<bool()> LSEntryMode;            //!< "LS Entry Mode" checked
    std::function<void(int)> CalcMiscGasMixture;  //!< recompute the extended-gas mixture
    std::function<void()> AnalyzeKey;             //!< the window's F10 action
    std::function<int(int)> ComboValue;           //!< value of Combo1(i): counts 2 stages, 3 cylinders, 4 throws
    std::function<int()> NumStages;               //!< the kernel's current-unit stage count
    std::function<void(int)> SetNumStages;        //!< sets that count
    std::function<bool()> AdvancedSettings;       //!< advanced-settings rows shown
    std::function<void()> ShowAdvancedInputs;     //!< shows the advanced rows and box, without asking
    std::function<bool()> RodWeightRows;          //!< the maker keeps connecting-rod weights in throw rows 5, 6
    std::function<void(bool)> SimpleModeOptions;  //!< uncheck and show/hide chkZoltOptions(1), (2)
    std::function<std::vector<bool>()> SimpleModeOptionTicks; //!< whether chkZoltOptions(1), (2) are ticked
    //! Ticks again those of chkZoltOptions(1), (2) that were ticked before the simple mode.
    std::function<void(const std::vector<bool>&)> RetickSimpleModeOptions;
    std::function<void()> CheckDoNotUseLSClr;     //!< check chkDoNotUseLSClr
    std::function<void(int)> ShowEditPopup;       //!< the column pop-up menu of a table (modal)
    std::function<QString(int)> QuickListItem;    //!< text of a quick-list entry
    std::function<int()> QuickListIndex;          //!< the quick-list entry selected (-1: none)
    std::function<bool()> ClearancesAsVolumes;    //!< the fixed-clearance row holds in3, not percent
    std::function<float()> StrokeIn;              //!< the unit's stroke, for the swept volumes
    std::function<bool()> AlternateClearancesAsVolumes; //!< the Alternate-Method table holds in3, not percent
    //! The percent a clearance cell shown as a volume stands for (table, row, column).
    std::function<std::optional<QString>(int, int, int)> ShownClearancePercent;
    //! Notes the percent a clearance cell shows as a volume (table, row, column, percent, volume).
    std::function<void(int, int, int, const QString&, const QString&)> KeepShownClearance;
    //! A clearance cell now holds a volume of its own: no percent stands behind it (table, row, column).
    std::function<void(int, int, int)> ForgetShownClearance;
    //! A row command renumbered the load steps of table 4 or 7 (the table's index first).
    std::function<void(int, const LoadStepRenumbering&)> LoadStepsRenumbered;
};

class MainGridEditing {
public:
    //! host: the widget the editor floats in; box: the window's editor box
    //! (made here when null).
    MainGridEditing(QWidget* host, MainGridHost seams = {}, TextBox* box = nullptr);

    //! Makes grid table index of the model tables (0..10, no 6 and 8).
    void AttachModelTable(int index, MSFlexGrid* grid);
    //! The grids that the helpers also fill or size.
    MSFlexGrid* MSFlexGrid10 = nullptr;
    MSFlexGrid* ResultsGrid0 = nullptr;
    MSFlexGrid* ResultsGrid2 = nullptr;

    MainGridHost Host;
    GridCellEditor& Editor() { return m_editor; }
    int CurrentGrid() const { return m_editor.CurrentGrid; }
    void setCurrentGrid(int i) { m_editor.CurrentGrid = i; }
    bool EditorOpen() const { return m_editor.IsOpen(); }

    // The editor.
    void GridEdit(int& keyAscii) { m_editor.GridEdit(keyAscii); }

    // Table keys and blocks.
    void TableKeyDown(int index, int& keyCode, int shift);
    void GridCopyBlock(int index);
    void GridPasteBlock(int index);
    //! Pastes the clipboard's spreadsheet text, each cell as if typed;
    //! returns false (nothing written, a message shown) when a cell's key
    //! rules refuse its text.
    bool GridPasteClipboard(int index);
    void ScrollUp();
    void ScrollDown();
    void TableMouseDown(int index, int button, int shift, int x, int y);
    void TableDragOver(int index, int x, int y, int state);
    void TableDragDrop(int index);

    // Column commands of the pop-up on table CurrentGrid's current column;
    // each table keeps its own column buffer, as long as the table.
    void CopyColumn();
    void CutColumn();
    void PasteColumn();
    //! First data row of a table for the column commands.
    static int ColumnFirstRow(int table) { return table == 0 ? 2 : table == 3 ? 3 : 1; }

    // Helpers.
    void FillClearanceSteps(float stepPercent);
    void SetSimpleInputMode(bool simple);
    //! What the simple input mode wrote over belongs to the model it was
    //! written in: after New or a loaded unit, switching the mode off gives
    //! nothing back (and writes nothing of its own while the mode is on).
    void ForgetSimpleInputMode()
    {
        m_simpleKeep.Cells.clear();
        m_simpleKeptTicks.clear();
    }
    //! What the simple input mode holds while it is on, as the model file
    //! keeps it (empty: nothing to give back).
    QString SimpleModeKeptText(bool ownTick) const { return SimpleModeKeepText(m_simpleKeep, m_simpleKeptTicks, ownTick); }
    //! A model opened in the simple input mode: what leaving the mode gives
    //! back, as its file kept it.  Nothing while the mode is off.
    void RestoreSimpleModeKept(const QString& text, bool& ownTick)
    {
        if (m_simpleKeep.Held)
            ReadSimpleModeKeepText(text, m_simpleKeep, m_simpleKeptTicks, &ownTick);
    }
    void SizeGridColumns();
    void ApplyQuickListCylinder(int entry);
    void BuildCylinderStageTable();
    void SetupLoadStepsFromVVPs();
    //! Copies rows 4 and below of the cylinder table's two columns from
    //! head-end column `fromHE` into those from `toHE` (stage and throw stay).
    void CopyCylinderData(int fromHE, int toHE);

    // Copy buffers (shared by all tables while the window is open).
    std::map<int, QString> CellBuffer;
    std::map<int, QStringList> ColumnBuffer;
    BlockBuffer Block;
    bool DragActive = false;
    int LastDragCol = 0;

private:
    MSFlexGrid* T(int i) const { return m_editor.Grid(i); }
    //! The model-changed routine; markModified: the unit also counts as
    //! modified since tuning (a cell really changed).
    void Lock(bool markModified = true);
    void StepsRenumbered(int table, const LoadStepRenumbering& e)
    {
        if (Host.LoadStepsRenumbered)
            Host.LoadStepsRenumbered(table, e);
    }
    void EnterRules(int table, QString& text);
    bool EditorKey(int table, int keyCode, int shift);

    // Clearance cells.  The clearance form a table shows is a view of the
    // clearances: every command that copies, moves or fills cells carries
    // each clearance cell it reads (CarryClearance) to each cell it writes
    // (PlaceClearance), which shows the same clearance in the form and over
    // the swept volume of the cell written.
    struct CarriedClearance {
        bool asVolume = false;          //!< the form the cell was shown in
        std::optional<QString> percent; //!< the percent it stood for (none: a volume of its own)
        QString text;                   //!< the cell as shown
        float swept = 0;                //!< the swept volume of its end
    };
    bool ClearanceColumn(int table, int col) const;
    bool ClearanceCell(int table, int row, int col) const;
    bool ClearancesShownAsVolumes(int table) const;
    float ClearanceSwept(int table, int col) const;
    std::vector<int> ClearanceRows(int table) const;
    //! The clearance a cell holds, as a command takes it; none for a cell
    //! that holds no clearance (another row, empty, a deactivation code).
    std::optional<CarriedClearance> CarryClearance(int table, int row, int col) const;
    //! A cell just written from a carried clearance: shown as that clearance.
    void PlaceClearance(int table, int row, int col, const CarriedClearance& carried);
    //! The carried clearance, if any, into a cell just written.
    void PlaceClearance(int table, int row, int col, const std::optional<CarriedClearance>& carried)
    {
        if (carried && ClearanceCell(table, row, col))
            PlaceClearance(table, row, col, *carried);
    }
    //! Every clearance cell of a table before its rows move; each is placed
    //! again in the row `newRow` gives it (-1: gone) after the move.
    using CarriedCells = std::map<std::pair<int, int>, CarriedClearance>;
    CarriedCells CarryClearanceCells(int table) const;
    void PlaceMovedClearances(int table, const CarriedCells& carried, const std::function<int(int)>& newRow);
    //! Runs a command that writes cells; a clearance shown as a volume
    //! whose end it gave another swept volume (a bore, a rod pasted) and
    //! whose cell it left alone shows the same clearance over the new one.
    void KeepingClearances(const std::function<void()>& command);
    void CutColumnCells();
    void PasteColumnCells();
    void ApplyQuickListCylinderCells(int entry);

    void CopyClearances(int table, int col);
    void PasteClearances(int table, int col);
    //! The clearances of the last single cell copied or cut in each table.
    std::map<int, std::optional<CarriedClearance>> m_cellClearances;
    //! The clearances of a copied or cut column, by row (and column 0).
    std::map<int, CarriedCells> m_copiedClearances;
    //! Whether a hidden advanced row of the column holds a value other than
    //! its neutral one.
    bool HiddenAdvancedValue(int table, int col) const;
    //! After a command that changed cells of `table`: the extended gas
    //! table's mixture is worked out again.
    void GasTableChanged(int table);
    //! The clearances of the block copied last, by their place in the
    //! block (line, cell of the line).
    struct CopiedBlockClearances {
        int table = -1;
        std::map<std::pair<int, int>, CarriedClearance> cells;
    };
    CopiedBlockClearances m_blockClearances;
    void CopyBlockClearances(int table, int top, int left, int bottom, int right);
    void PasteBlockClearances(int table, int row, int col);

    GridCellEditor m_editor;
    SimpleModeKeep m_simpleKeep;          //!< what the simple input mode wrote over
    std::vector<bool> m_simpleKeptTicks;  //!< the option ticks it took away
};

} // namespace zolt
