#pragma once
// The result tables of the operating point as texts and colours, computed
// from what the last kernel run left in the unit record, apart from the
// grids that show them.  The window copies each written cell into its grid.
//
// Rules: values above a limit are red, values near a limit or outside a
// recommended range magenta, others black; thresholds compare strictly.
// "n/a" marks a value that does not apply, "N/A" a value of a deactivated end
// or a verdict no rule names, the empty text an end that does not exist.
// A value that holds the invalid-point marker (-2e9) is never shown as a
// number.  Every cell of the rows and columns in use is written on every
// pass, so nothing of an earlier point stays behind.
#include <optional>
#include <string>
#include <vector>

namespace zolt {

class Kernel;

enum class CellColour { Keep, Black, Red, Magenta };

struct ResultCell {
    std::string Text;
    CellColour Colour = CellColour::Keep;
    bool Written = false;   //!< false: the grid cell is left as it is
};

//! Cells of one result grid, row 0 and column 0 being its captions.
class ResultTable {
public:
    ResultTable(int rows, int cols) : m_rows(rows), m_cols(cols), m_cells(std::size_t(rows * cols)) {}
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    ResultCell& operator()(int r, int c) { return m_cells[std::size_t(r * m_cols + c)]; }
    const ResultCell& operator()(int r, int c) const { return m_cells[std::size_t(r * m_cols + c)]; }
    //! Writes text (and a colour, when given) into cell (r, c).
    void Set(int r, int c, std::string text, CellColour colour = CellColour::Keep);
    //! Sets only the colour of a cell that is written later.
    void Colour(int r, int c, CellColour colour);

private:
    int m_rows, m_cols;
    std::vector<ResultCell> m_cells;
};

//! Display choices of the main window that change the tables.
struct ResultOptions {
    float FlowAdj = 1.0f;           //!< multiplier of every flow shown
    bool PercentOfLimits = false;   //!< rod loads as percentages of their limits
    bool DynamicGasK = false;       //!< show each stage's gas k in row 7
    bool FlangeRodLoadsOnly = false; //!< rod loads from the flange pressures only
};

//! Everything the result display shows at the point.
struct PointResults {
    ResultTable Stages{14, 7};      //!< rows 1..13, column s = stage s
    ResultTable Throws{11, 9};      //!< row t = throw t, columns 1..8
    ResultTable Ends{21, 17};       //!< rows 2c-1 (head end) and 2c (crank end)
    ResultTable Valves{11, 5};      //!< row c = cylinder c, columns 1..4
    std::string UnitIsentropicEff;  //!< percent, or "n/a"
    std::string DriverTorque;       //!< percent
    std::string LoadToolTip;        //!< " Torque = ..% "
    std::optional<std::string> TuningCaption; //!< only while the model is unchanged since tuning
    std::string PistonSpeed;        //!< ft/min
    //! Tip of the throw table's pin-reversal column: the crank-angle step its
    //! degrees were counted in; empty when no throw shows a reversal.
    std::string PinReversalToolTip;
};

//! Computes the display from the unit record and the last run.  It reads the
//! run's results and the stage flows; it does not run a load step and leaves
//! the throws' rod-load verdicts as the run set them.
PointResults ComputePointResults(Kernel& K, const ResultOptions& opt);

//! True when the last run could not reach its goal: every result of it is
//! erroneous, and the display shows none of them (nor an earlier point's).
bool PointResultsErroneous(const Kernel& K);

//! The crank-angle step [deg] in which the last run counted the degrees of
//! pin reversal that the throw table shows; 0 when it shows none (no throw
//! with a pin-reversal weight, or no result at all).
int PinReversalStep(const Kernel& K);

//! A number in a result format, or the empty text for the invalid-point marker.
std::string ResultNumber(double value, const char* format);

} // namespace zolt
