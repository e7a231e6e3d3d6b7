#pragma once
// The texts of the Reports tab, built apart from the window: the report
// header, the general data report, the load-step and automation reports, the
// point blocks of the point report and the load-step summary.  The window
// gathers what its controls show into the structures below (ReportScreen.cpp)
// and puts the returned text into its report boxes.
//
// Layout rules shared by every report: lines end CR LF; every non-empty line
// starts with a margin of three blanks; a right-aligned field of width n is
// the text padded on the left and cut to its last n characters, a left-aligned
// one padded on the right and cut to its first n characters.  Values are the
// texts the controls show, copied unchanged and never cut: a table column, a
// range minimum or a definition whose text is longer than its field is
// widened for the whole table, so that a blank still parts it from the value
// before it and every number reads back as the one the control shows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace zolt {

inline const QString ReportMargin = QStringLiteral("   ");
inline const QString CrLf = QStringLiteral("\r\n");
//! Ends every block of the point report; the printout starts a page after it.
inline const QString NewPageMark = QStringLiteral("[New Page]");
//! A point block is added only while the report and the block hold at most this many characters.
inline constexpr int PointReportLimit = 32000;
//! The program's copyright line as the report header shows it.
inline const QString ProgramCopyrightText = QStringLiteral("Copyright (C) Qor. All rights reserved.");

//! `text` padded on the right and cut to its first n characters.
QString LeftField(const QString& text, int n);
//! `text` padded on the left and cut to its last n characters.
QString RightField(const QString& text, int n);
//! The margin and n "=" characters.
QString RuleLine(int n);

//! A model or result table as the window shows it: cell texts, and the
//! widths and heights that say which columns and rows are shown (0 = hidden).
struct TableText {
    int Rows = 0, Cols = 0;
    std::vector<QString> Cells;      //!< row by row
    std::vector<int> ColWidths;
    std::vector<int> RowHeights;

    TableText() = default;
    TableText(int rows, int cols)
        : Rows(rows), Cols(cols), Cells(std::size_t(rows * cols)), ColWidths(std::size_t(cols), 1),
          RowHeights(std::size_t(rows), 1) {}
    const QString& Cell(int r, int c) const;
    void Set(int r, int c, const QString& t) { Cells[std::size_t(r * Cols + c)] = t; }
    bool ColShown(int c) const { return c >= 0 && c < Cols && ColWidths[std::size_t(c)] > 0; }
    bool RowShown(int r) const { return r >= 0 && r < Rows && RowHeights[std::size_t(r)] > 0; }
};

// ---- Header -----------------------------------------------------------------

struct ReportHeaderValues {
    QString UnitName;               //!< Text1(0)
    QString FrameName;              //!< Text1(17)
    QString Copyright = ProgramCopyrightText;
    QString User;
    QString Date;                   //!< ReportDate()
    QString Time;                   //!< ReportTime()
};

//! "05-Mar-2024".
QString ReportDate(const QDate& d);
//! "02:07:09 PM": twelve-hour clock with the given designators.
QString ReportTime(const QTime& t, const QString& am = QStringLiteral("AM"), const QString& pm = QStringLiteral("PM"));
//! The four header lines (the fourth empty).
QString ReportHeader(const ReportHeaderValues& h);

// ---- General data report -------------------------------------------------------

struct GasComponentText {
    QString Name;
    QString Value;
};

struct GeneralReportValues {
    ReportHeaderValues Header;
    int MakerCode = 0;              //!< UnitData.OEMID
    // GENERAL DATA, in the order of the report.
    QString UnitName, Maker, Stages, Cylinders, Throws, AtmosphericPressure, BasePressure, BaseTemperature,
        MinSuctionVolEff;
    // FRAME DATA.
    QString Stroke, RatedSpeed, MinSpeed, RatedBHP, FrameFriction, AuxiliaryLoad, ConRodLength, MechEfficiency,
        FrameName;
    //! Range boxes Text1(18) .. Text1(37) at [box - 18].
    QStringList Ranges;
    //! Stage k (2..6) has an intercooler ahead of it: its temperature range is listed.
    bool StageCooled[7] = {};
    // GAS DATA.
    QString GasMethodName;
    QString Humidity, GasK, SpecificGravity, MoleWeight, CriticalPressure, CriticalTemperature;
    bool GenericComposition = false; //!< no composition list: the generic line instead
    std::vector<GasComponentText> Components; //!< every component with its value text
    QString CompositionTotal;
    // Tables.
    TableText CylinderTable, StageTable, ThrowTable;
    bool SideStreamOutNote = false;  //!< two-stage side-stream-out mode on a two-stage unit
};

QString GeneralReportText(const GeneralReportValues& v);

// ---- Load-step and automation reports -------------------------------------------

struct LoadStepReportValues {
    ReportHeaderValues Header;
    bool StandardMethod = true;     //!< the Standard Method tables define the load steps
    int NumCylinders = 0;
    TableText Devices;              //!< MSFlexGrid1(3)
    TableText Sequence;             //!< MSFlexGrid1(4)
    TableText Clearances;           //!< MSFlexGrid1(7)
};

QString LoadStepReportText(const LoadStepReportValues& v);

//! The header followed by each line of the automation notes.
QString AutomationReportText(const ReportHeaderValues& h, const QStringList& lines);

// ---- Point report ------------------------------------------------------------------

struct PointBlockValues {
    QString Ps, Pd, Speed, Ts1, Torque;
    QString PistonSpeed, PistonSpeedUnit;
    int LoadStepNumber = 0;         //!< list position + 1
    QString LoadStepItem;           //!< the load-step list entry
    QString Load, RatedLoad, AllowedLoad;
    QString FlowUnit, Flow;
    bool Invalid = false;           //!< the point showed problem lines (a failed limit, an overload, a warning)
    TableText StageResults, ThrowResults, EndResults;
    int SideStreams = 0;            //!< side-stream flows in and out of stages 1..n-1 that are not 0
    int PinReversalStep = 0;        //!< crank-angle step [deg] of the "Deg Rev" figures; 0: none shown
};

QString PointBlockText(const PointBlockValues& v);

//! What adding a block does to a report of the given length.
enum class PointAddition { Append, AskToClear };
PointAddition PointAdditionFor(int reportLength, int blockLength);

//! Text of the question shown when the point report is full.
QString PointReportFullText();

//! The pieces of a point report that each make a printed page: the text
//! before each "[New Page]" mark (the first from the start, the others from
//! the line break after the previous mark).  The rest after the last mark is
//! not printed.
QStringList PointReportPages(const QString& report);

// ---- Load-step summary ------------------------------------------------------------

//! One stage line of the summary.
struct SummaryStage {
    QString Ps, Pd, Ts, Td;
    float MaxRLC = 0, MaxRLT = 0;
};

struct SummaryLoadStep {
    int LoadStep = 0;
    bool Valid = false;
    QString Flow, Load;
    std::vector<SummaryStage> Stages;
};

//! The number a result cell stands for: 0 for blank text; a trailing " %"
//! (rod loads shown as percentages) is read as the number before it.
float TextToSingle(const QString& text);

//! The TAB-separated table: column names, then one line per stage of each
//! load step; lines joined by CR LF, none after the last.
QString LoadStepSummaryText(const std::vector<SummaryLoadStep>& steps);

//! Text of "Info for all Load Steps --> Clipboard" before its first use.
QString LoadStepSummaryHint();

} // namespace zolt

namespace zolt {

//! The lines a printed text is made of: three empty lines, then the text's
//! lines (CR LF or LF; a final line break ends the last line).
QStringList PrintedLines(const QString& text);

} // namespace zolt
