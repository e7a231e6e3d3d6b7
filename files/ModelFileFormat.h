#pragma once
// The model file (".zlt", and the locked ".zltx"): the main window's controls
// and the records of other windows, one value per line.  This part turns the
// values into text and back; the window layer gathers them from the controls
// and puts them back.
#include "files/ViewerFile.h"
#include "kernel/OperatingConstraints.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zolt {

using CellBlock = std::vector<std::vector<std::string>>; //!< [row][column], both from 0

//! Everything a model file holds, in the forms the main window shows it.
struct ModelFileData {
    ModelFileData();

    // ---- main section -------------------------------------------------------
    std::array<std::string, 39> Text1;           //!< Text1(0) .. Text1(38)
    std::array<int, 9> ComboIndex{};             //!< Combo1(0) .. Combo1(8) list positions
    float MechEfficiency = 0.95f;                //!< value of Combo1(9)
    CellBlock Grid0;                             //!< cylinders, rows 2..33 x columns 1..20
    CellBlock Grid1;                             //!< stages, rows 1..11 x columns 1..6
    CellBlock Grid2;                             //!< throws, rows 1..7 x columns 1..10
    CellBlock Grid3;                             //!< unloading devices, rows 3..28 x columns 1..40
    struct StdRow {
        std::string Devices, Ends;
        bool Omitted = false;
    };
    std::vector<StdRow> StdRows;                 //!< Standard-Method rows 1..N
    bool MoleFractions = true;                   //!< optVol(0); false: mole percent
    int GasSetIndex = 0;                         //!< cmbGas
    std::array<std::string, 32> Vol;             //!< txtVol
    std::array<std::string, 21> AGA;             //!< txtAGA
    int HumidityIndex = 0;                       //!< cmbHumidity's entry, -1: none holds the humidity
    //! The humidity in percent when no list entry holds it (the line after
    //! the position, 0 otherwise): a typed or imported 35 comes back as 35.
    float HumidityTyped = 0.0f;
    //! The same humidity as the box shows it, every digit typed (empty: the
    //! display form of HumidityTyped).
    std::string HumidityText;
    int OldRodLoads = 0;
    int GasMethod = 0;                           //!< selected optGasMethod, 0..5
    std::array<std::string, 2> GrossAdj;         //!< Text1(39), Text1(40)
    std::array<std::array<float, 53>, 5> GasSetFractions{};
    //! Per stored gas value: its text as typed when that holds more figures
    //! than the Single shows (empty: the Single's own form).
    std::array<std::array<std::string, 53>, 5> GasSetTexts{};
    std::string Notes;                           //!< line breaks as CR LF
    //! A site elevation typed into its box (ft, as typed; empty: none, the
    //! box shows the pressure's).  It takes the first two reserved lines
    //! after the notes, which other readers ignore: a 1, then the elevation.
    std::string SiteElevation;
    //! What the simple input mode of a curve-method maker wrote over, when
    //! the model is saved in the mode (empty: nothing), as the window puts it
    //! in one line without quotes or line breaks.  It takes the third
    //! reserved line after the notes, which other readers ignore: choosing
    //! another maker after Open gives the cells and ticks back.
    std::string SimpleModeKept;
    std::array<std::string, 2> SpecialSG;
    std::array<int, 5> NoCooler{};
    CellBlock Grid7;                             //!< Alternate Method, rows 1..201 x columns 1..21
    int DoNotUseLSClr = 0;
    std::vector<std::string> Points;             //!< saved operating points, at most 50
    DriverConstraintData Driver;                 //!< tables, driver power and fuel model
    int OEMID = 0;                               //!< maker code that places the method coefficients
    int StageCount = 1;                          //!< stages whose coefficients are stored
    //! Maker code of a position of the maker list: the reader takes the
    //! maker and the stage count from the list positions it has just read.
    std::function<int(int)> MakerCodeOfIndex;
    std::array<Array1<float, 1, 9>, 6> MethodCoef{}; //!< per stage 1..6 (index 0..5)
    std::array<std::string, 398> ExtGasFractions; //!< extended gas table column 10, rows 1..398
    std::array<int, 2> DynamicOptions{};         //!< chkZoltOptions(1), (2)

    // ---- tail section -------------------------------------------------------
    float MinCompressionRatio = 0, MaxCompressionRatio = 0;
    std::array<float, 6> MaxCoolerFlow{};
    float MaxDiffPressure1 = 99999;
    std::array<std::array<std::string, 3>, 5> UnusableRPMText;
    CellBlock NistGrid;                          //!< MSFlexGrid1(9), rows 1..5 x stage columns 1..6
    std::array<std::string, 7> NistZ;            //!< MSFlexGrid1(10) row 1, columns 1..7
    AuxTuneData AuxTune;
    std::string CreatedDate, ModifiedDate;       //!< "yyyy-MM-dd hh:mm:ss"
    Flag PTConstraintsOn = 0;
    Array2<float, 0, 10, 0, 3> FGCoef{};
    std::array<MiscDataText, 64> Misc;
    int SpecialGRL = 0;
    float MinLoadBHP = 0;
    int Combo10Index = 0;
    Array1<CoefRow8, 0, 150> PdBoundCoef{};
    int ViewerMinLoadChangeIndex = 1, ViewerMaxLoadChangeIndex = 3;
    int ViewerLoadingMethod = 0;
    Array1<CoefRow8, 0, 150> VETuneCoef{};
    CoefRow8 ExtraTuneCoef{};
    std::array<int, 2> TwoStageModes{};          //!< chkZoltOptions(5), (6)
    std::array<float, 12> ConRodRecipWt{}, CrankOffsetDeg{};

    // ---- what the reader asks of the window --------------------------------
    bool CopyGasFractionsToGrid = false;         //!< fill column 10 from the composition boxes
};

//! Entries of the Standard-Method row-count list, Combo1(5).
int StdRowsForListIndex(int index);

//! The whole file.  saveTime becomes the last-modified date in the file.
std::string ModelFileText(const ModelFileData& d, const std::string& saveTime);

//! The method coefficients the file has no place for, one line each as a
//! save names them: those of the stages past the unit's, and of each stage
//! the triple that the maker's choice leaves out (4 to 6 for makers 26 and 7,
//! 7 to 9 for the others).  Zeros are not named: the file gives 0 back.
std::vector<std::string> MethodCoefficientsLeftOut(const ModelFileData& d);

//! Outcome of reading a model file.
struct ModelReadResult {
    bool Ok = false;
    std::string Problem;     //!< what was wrong, for the message and tests
    //! A value of the closing section that cannot be read ends the reading
    //! there, and the file opens with what was read before it.  The line
    //! (1 = first; 0 when the file was read to its end or ended between
    //! groups as older files do), what was wrong with it, and the groups from
    //! there on, which keep what the model held before the read.
    int StoppedAtLine = 0;
    std::string StopCause{};
    std::vector<std::string> GroupsNotRead{};
    //! An older or shorter file that ends between groups: the groups it
    //! does not hold, which keep what the model held before the read.
    std::vector<std::string> GroupsMissing{};
};

//! Reads a model file into d.  Values the file does not reach keep what d
//! held (the caller passes the new-model state).  On failure d holds what
//! was read before it; the caller decides what to keep.  Line numbers of the
//! messages count lines as a text editor shows them (a line break inside
//! the notes starts a line too).
ModelReadResult ReadModelText(const std::string& text, ModelFileData& d);

//! Text of a number as a box shows it (0.5, 14.7, -2).
std::string DisplayText(float v);

} // namespace zolt
