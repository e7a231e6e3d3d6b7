#pragma once
// Unit data entry rules of the main window that need no window: the maker
// list and each maker's defaults, the frame list and the values a picked
// frame fills in, the unit-size relayout of the model tables, and the entry
// helpers (pressure drops by rule, k and SG into every stage, the rod-load
// estimate, clearances as volumes or percents, the valve nose diameter
// estimate, the load-step name cleaner).  The window code in
// frmMain_unit.cpp applies them to the controls.
#include "files/ReferenceTables.h"
#include "kernel/MakerRules.h"
#include "platform/GridCells.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <tuple>
#include <optional>
#include <utility>
#include <vector>

namespace zolt {

// ---- Makers -------------------------------------------------------------------

//! The 26 items of the maker list, "code: name", in list order.
const QStringList& MakerListItems();

//! The maker code of a maker-list item: its leading number as a byte.
int MakerCodeOfItem(const QString& item);

//! Code 14 (the newer volumetric-efficiency equation of maker 3) shares the
//! frames, logo, defaults and visibility of code 3.
inline int WorkingMakerCode(int code) { return code == Maker::ArielNewVE ? Code(Maker::ArielOldVE) : code; }

//! What choosing a maker puts on the screen.  Text1 settings are (box index,
//! text) pairs applied in order.
struct MakerDefaults {
    int code = 0;
    QString shortName;   //!< stem of the logo file "<short name>_Zolt.BMP"
    QString mechEff;     //!< text for the mechanical-efficiency list
    //! Always applied.
    std::vector<std::pair<int, QString>> makerText;
    bool perThrowBHPCaption = false; //!< friction caption becomes the per-throw BHP limit
    bool ignoreInternalGRL = false;  //!< ticks "Ignore Internal Gas Rod Load Errors"
    bool molePercentWhenNoGas = false; //!< switches to mole percent while no gas is worked out
    QString curveMenuCaption;        //!< non-empty: a curve-method maker (coefficient menu caption)
    //! Applied only when the engineer chooses the maker (not while a model loads).
    std::vector<std::pair<int, QString>> defaultText;
    QString notes;       //!< notes lines joined by CR LF
};

//! The row of a maker code; codes without a row of their own get an empty
//! row with the mechanical efficiency "0.95".
const MakerDefaults& MakerRow(int code);

//! The fixed legal disclaimer shown beside a maker's logo.
QString LegalDisclaimerText();

//! The logo file of a short name in the program folder (ending in "/").
QString MakerLogoPath(const QString& programFolder, const QString& shortName);

// ---- Frames -------------------------------------------------------------------

//! The first 15 characters of a frame name, blank-padded: the key by which a
//! list item finds its frame again.
QString FrameKey(const std::string& name);

//! A frame-list item: the key alone for maker code 4, else the key, two
//! blanks, the throw count, "-T s=" and the stroke text.
QString FrameListItem(const FrameRecord& f, int workingCode);

//! Table slots listed for a working code, in table order: records of that
//! code with throws, up to the end mark (code 255).
std::vector<int> FrameListSlots(const FrameTableType& table, int workingCode);

//! The first slot whose code matches (14 searched as 3) and whose name, upper
//! case and cut to 15 characters, equals the item's (trailing blanks ignored);
//! -1 when none does.
int FindFrameRecord(const FrameTableType& table, const QString& itemText, int makerCode);

//! The texts a picked frame fills in.
struct FrameFill {
    QString stroke, ratedRPM, ratedBHP, minRPM, friction, auxLoad, conRod, name, mechEff;
    QString counts;       //!< cylinder and throw count; empty: counts unchanged
    float minRPMValue = 0; //!< the speed shown as minimum (half the rated speed when not given)
};

//! makerListIndex is the maker list's position (1 is the maker whose frame
//! friction is a fixed auxiliary load, 4 the maker with a per-throw BHP limit).
//! The table entry itself is left as read (the frame pick writes the derived
//! minimum speed back).
FrameFill FrameFillValues(const FrameRecord& f, int makerListIndex);

// ---- Unit size ----------------------------------------------------------------

//! Count typed or chosen in a size list, read as a whole number and kept
//! within 0 .. max.
int CountFromListText(const QString& text, int max);

//! Shows stage columns 1 .. n of a stage-wise table (stage table, coefficient
//! table), hides the others; values stay.
void LayStageColumns(CellGrid& g, int n);

//! Cylinders 1 .. n in the cylinder table, the Alternate-Method table and the
//! unloading-device table (n of 0 shows all ten).
void LayCylinderColumns(CellGrid& cylinders, CellGrid& alternate, CellGrid& devices, int n);

//! Throw columns 1 .. n of the throw table; the throw summary takes the same widths.
void LayThrowColumns(CellGrid& throws, CellGrid* summary, int n);

// ---- Stage and load-step helpers --------------------------------------------

//! The pressure drops of every stage from the operating ranges (psig) and the
//! atmospheric pressure (psia).  For each stage 1 .. stages, rows 5 .. 8 of
//! the stage table: drop into the stage in psi and in %, drop out in psi and
//! in %.  Empty when the stage count is below 1 or above 6 or the average
//! suction pressure is not above 0.
struct PressureDropTable {
    int stages = 0;
    std::vector<std::array<QString, 4>> rows; //!< [stage - 1][row - 5]
};
std::optional<PressureDropTable> GenericPressureDrops(float atm, float psMin, float psMax, float pdMin,
                                                      float pdMax, int stages);

//! Writes the drops into rows 5 .. 8 of the stage table.
void ApplyPressureDrops(CellGrid& stageTable, const PressureDropTable& t);

//! k and specific gravity into rows 2 and 1 of every stage column.  A gas
//! box that holds no number ("N/A" before a mixture is computed) leaves its
//! row as typed.  True when a row was written.
bool SetGasKAndSGForAllStages(CellGrid& stageTable, const QString& k, const QString& sg);

//! One end's cell of the Alternate Method for a load step: "0" when the end is
//! deactivated, otherwise its clearance in in^3 (asVolume, two places) or in
//! percent with two places or as many more as reading it back as a percent
//! / 100 in single precision takes to give `clearance` again.
QString AlternateClearanceText(bool active, bool asVolume, float strokeIn, float netDiaSq, float clearance);

//! Number of uses of the controller-data command after which the
//! multiple-bore note shows again.
constexpr int PLCDataNoteCycle = 50;

// ---- Cylinder and unit helpers ------------------------------------------------

//! Rod-load limit (lbf) of a throw estimated from its rod diameter (in),
//! rounded to 1000, never negative.
float RodLoadEstimate(float rodDiameterIn);

//! Fills rows 1 .. 4 of each throw column with the estimate from the thinnest
//! crank-end rod of the unit's cylinders on that throw (0 without one).
void EstimateRodLoadLimits(CellGrid& throws, const CellGrid& cylinders, int cylinderCount);

//! A load-step name without digits and "_" (trimmed first).
QString CleanLoadStepName(const QString& name);
//! Cleans every non-empty name of the Alternate-Method table (column 1, rows 2 ..).
void CleanLoadStepNames(CellGrid& alternate);

//! Swept volume of an end: stroke x pi/4 x (bore^2 - rod^2) [in^3].
float SweptVolume(float strokeIn, float boreIn, float rodIn);

//! Swept volume of the end in cylinder-table column `col`, from its bore and
//! rod cells, as the clearance switch converts that end's clearances.
float ClearanceSweptVolume(const CellGrid& cylinders, int col, float strokeIn);

//! Whether a cell of the Alternate-Method clearance table holds an end's
//! deactivation code (a value of 1 or less: the parasitic-loss multiplier
//! less 1), which the analysis reads as such whatever form the table shows:
//! no clearance to convert between percent and volume.
bool DeactivationCodeCell(const QString& cell);

//! One clearance cell converted: to volumes (percent read, volume written
//! "###0.00") or to percents (volume read, percent written "##0.000").  The
//! value stays when the swept volume is not within 0 .. 99999.  Empty cells
//! stay empty on the way to percents.
QString ConvertClearanceCell(const QString& cell, float swept, bool toVolume);

//! The percents behind the volumes the clearance switch shows: the volumes
//! are a view, so a cell that still holds the volume it was given, over the
//! same swept volume, stands for the percent it came from (not for the
//! volume's rounded percent).
class ClearancePercents {
public:
    //! Notes that `percent` was shown as `volume` over `swept` in1^3.
    void Keep(int table, int row, int col, const QString& percent, const QString& volume, float swept);
    //! The percent a cell holding `volume` over `swept` came from, if any.
    std::optional<QString> PercentOf(int table, int row, int col, const QString& volume, float swept) const;
    //! The cell holds a volume of its own now.
    void Forget(int table, int row, int col) { m_cells.erase({table, row, col}); }
    void Clear() { m_cells.clear(); }

private:
    struct Kept {
        QString percent, volume;
        float swept = 0;
    };
    std::map<std::tuple<int, int, int>, Kept> m_cells;
};

//! The clearance row of the cylinder table (shown columns only) and, when the
//! Alternate Method is in force, its clearance cells.  With `kept`, the
//! percents shown as volumes are noted there, and volumes still as shown
//! go back to them.
void ClearancesAsVolumes(CellGrid& cylinders, CellGrid* alternate, float strokeIn, bool toVolume,
                         ClearancePercents* kept = nullptr);

//! The first shown cylinder end ("Cyl #2 CE") whose fixed clearance (or
//! Alternate-Method clearance, with `alternate`) is not 0 while its stroke,
//! bore and rod give no swept volume: such a clearance cannot change its
//! form; empty when there is none.
QString ClearanceWithoutSweptVolume(const CellGrid& cylinders, const CellGrid* alternate, float strokeIn);

//! The valve-nose-diameter estimate for a bore (in).
struct VNDEstimate {
    int valvesPerCorner = 0;
    float vnd = 0; //!< in, down to a quarter inch
};
VNDEstimate EstimateVND(float boreIn);
//! The message lines of the estimate (joined by CR LF).
QString VNDMessage(float boreIn, const VNDEstimate& e);

} // namespace zolt
