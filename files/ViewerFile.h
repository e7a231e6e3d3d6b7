#pragma once
// The viewer file: a kernel file followed by a viewer section of display
// options, tuning data, miscellaneous items, load-step clearance exceptions
// and load-step descriptions, stored scrambled.  Plain C++: the command that
// gathers the values from the main window lives in the window layer.
#include "files/KernelFile.h"
#include "kernel/Array2.h"

#include <string>
#include <vector>

namespace zolt {

//! One load step as the viewer section describes it.
struct ViewerLoadStep {
    std::string ListText;     //!< its entry in the main window's load-step list
    bool Checked = true;      //!< ticked in that list
    std::string DevicesOpen;  //!< Standard-Method table, column 1 (Alternate Method: the step's name)
    std::string EndsDeact;    //!< Standard-Method table, column 2 (Alternate Method: ViewerEndsDeact)
};

//! A (load step, cylinder) whose deactivated-end factors differ from 1.
struct ClearanceException {
    int LoadStep = 0;
    int Cylinder = 0;
    float HeadEnd = 1;
    float CrankEnd = 1;
};

//! Unloading hardware as the viewer needs it: row 0 the end-deactivation
//! code of each cylinder (0 none, 1 head end, 2 crank end, 3 both); rows
//! 1..10 the volume of devices A..J per cylinder (head-end volume, or the
//! crank-end volume negated), rounded half to even.
using ViewerLSInfoTable = Array2<int, 0, 10, 1, 10>;

struct MiscDataText {
    std::string IDName;
    std::string Data;
};

//! Everything the viewer section carries.
struct ViewerSectionInput {
    std::vector<ViewerLoadStep> LoadSteps; //!< load steps 1 .. NumLoadSteps
    bool SkipUnchecked = false;
    float AmbientTempF = 0;
    float AtmPressPSIA = 0;
    std::string SourceProgram;             //!< written with all 128 characters
    std::string Notes;
    bool AllowPrint = true;
    int Restrictions = 0;                  //!< 16 no details + 4 no reasons + 1 no graphs
    bool Express = false;
    std::string ReservedDate;              //!< "yyyy-mm-dd hh:mm:ss"
    std::string ProgramVersion;            //!< "major.minor.revision"
    bool ShowStamp = false;
    std::string StampMsg;
    AuxTuneData AuxTune;
    std::vector<MiscDataText> MiscItems;   //!< the 64 items
    bool DoNotUseLSClr = false;
    std::vector<ClearanceException> Exceptions;
    ViewerLSInfoTable LSInfo{};
};

//! The viewer section, from its marker line to the last load-step line.
std::string ViewerSectionText(const ViewerSectionInput& in);

//! The ends that load step `loadStep` of the analysed unit deactivates, in
//! the load-step table's own form ("h2 c2 h3": end letter, then the
//! cylinder number), whichever method defined the load steps.  Cylinders
//! without a head-end bore (omitted) are left out.
std::string ViewerEndsDeact(const UnitData& u, int loadStep, int numCylinders);

//! Fills the viewer's unloading table.  endsDeact: the ends each load step
//! deactivates, as "h2 c3" tokens in either case; deviceVolume(d, c, headEnd):
//! the text of device d's head-end or crank-end volume cell of cylinder c.
template <class CellText>
ViewerLSInfoTable ViewerDeactCodes(const std::vector<std::string>& endsDeact, CellText deviceVolume,
                                   int numCylinders);

//! Names of the files that one viewer command makes from the model path.
struct ViewerFileNames {
    std::string Viewer; //!< the scrambled viewer file
};
ViewerFileNames ViewerNamesFor(const std::string& modelPath, bool express);

//! Widens the operating ranges for an Express file (pressures in psig).
void WidenRangesForExpress(UnitData& u, float atmPressPSIA);

//! The name part of a model path checked for Express files: empty when it
//! passes, else the message naming the problem.
std::string ExpressNameProblem(const std::string& modelPath);

// ---- implementation of the template ---------------------------------------
int RoundHalfEven(double v);
int ViewerEndCode(const std::string& collection, int cylinder);
std::string CollectEndsDeact(const std::vector<std::string>& endsDeact);
double LeadingNumberOf(const std::string& text);

template <class CellText>
ViewerLSInfoTable ViewerDeactCodes(const std::vector<std::string>& endsDeact, CellText deviceVolume,
                                   int numCylinders)
{
    ViewerLSInfoTable t{};
    const std::string all = CollectEndsDeact(endsDeact);
    for (int c = 10; c >= 1; --c)
        t(0, c) = ViewerEndCode(all, c);
    for (int d = 1; d <= 10; ++d)
        for (int c = 1; c <= 10; ++c) {
            if (c > numCylinders) {
                t(d, c) = 0;
                continue;
            }
            int v = RoundHalfEven(LeadingNumberOf(deviceVolume(d, c, true)));
            if (v == 0)
                v = RoundHalfEven(-LeadingNumberOf(deviceVolume(d, c, false)));
            t(d, c) = v;
        }
    return t;
}

} // namespace zolt

namespace zolt {

//! The load-step names that a viewer file's section gives back: the items
//! after the marker that follows the kernel part and two further items, for load steps 1..numLoadSteps
//! while the text lasts, each trimmed and cut after its first ":".  Empty
//! when the text has no viewer section.
std::vector<std::string> ViewerLoadStepNames(const std::string& plainText, int numLoadSteps);

//! Why a viewer file's section is incomplete: the sentence that names the
//! line where the file ends early, or empty when the section runs to its
//! last load-step line (or the text has no viewer section, or one of
//! another section version).  numLoadSteps: the load steps of its kernel
//! part, which has one load-step line at the end for each.
std::string ViewerSectionCut(const std::string& plainText, int numLoadSteps);

} // namespace zolt
