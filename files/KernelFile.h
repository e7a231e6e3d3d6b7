#pragma once
// The kernel file: the unit record and the tables that go with it as plain
// text, one value per line, in a fixed order.  Other performance software and
// compressor controllers exchange units through it, and every viewer file
// begins with one.  This part is plain C++: it turns a Kernel into text and
// back; the commands that pick files and show messages live beside it.
#include "foundation/core/Array1.h"
#include "kernel/FixedText.h"
#include "kernel/Kernel.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zolt {

//! The source program this program names in the files it writes.
inline constexpr const char* OwnSourceProgram = "Qor Zolt";

//! Values the kernel file carries besides the kernel object itself.
struct KernelFileCompanions {
    float SiteElevationFt = 0;          //!< [ft]
    FixedText<128> SourceProgram;       //!< program that produced the model
    CoefRow8 ExtraTuneCoef;             //!< extra tuning row (a0..a3, b0..b3)
    float ViewerMinLoadChange = 0;      //!< fraction, for the viewer's next-step rule
    float ViewerMaxLoadChange = 0;      //!< fraction
    std::int32_t ViewerLoadingMethod = 0;
    //! The file gave the unit's minimum discharge VE (the older versions
    //! leave the record's value as it was).
    bool CarriesMinDischargeVE = false;
    //! Load-step labels exactly as the last kernel file carried them.
    Array1<std::string, 1, 150> KernelLoadStepNames;
};

//! What the writer is asked to do beyond the record itself.
struct KernelWriteOptions {
    int UnitIndex = 1;
    //! Leave out the load steps that are not selected; the count line then
    //! holds the number actually written (counted here, not by the caller).
    bool SkipUnselected = false;
    //! Special two-stage mode of a two-stage unit: 1.0 marks the fixed
    //! n-stage pressure mode, a negative value is the side-stream-out value of
    //! the dynamic side-stream mode, 0 is none.
    float TwoStageMode = 0;
};

//! The header line of the version this program writes.
inline constexpr const char* KernelFileHeader = "A004";

//! The whole version-4 kernel part as text with CR LF line ends.  The caller
//! has checked that the unit was analysed (NumStages above 0).
std::string KernelFileText(const Kernel& K, const KernelFileCompanions& C, const KernelWriteOptions& o);

//! The minimum discharge VE (fraction) the reader takes from the file's line
//! `v` for maker code `oem`: 0 is the maker's own value (0.05 for codes 3,
//! 14 and 27, 0.1 otherwise), and a value outside 0.02 to 0.2 is 0.1.
float MinDischargeVEAsRead(float v, int oem);

//! The deactivated valve count the reader takes: from 0 to the active count.
inline float DeactivatedValvesAsRead(float deact, float active) { return std::fmax(0.0f, std::fmin(deact, active)); }

//! The deactivated valves' nose diameter the reader takes: at least the
//! active valves' one.
inline float DeactivatedNoseDiaAsRead(float deact, float active) { return std::fmax(deact, active); }

//! The values of the unit that the kernel file's own lines cannot keep, one
//! line per value, as a message before writing lists them: a stage's line
//! for the suction temperature holds either the temperature drop (of a stage
//! without a cooler after it) or the temperature adder; the reader clears
//! the side stream in, its temperature and the side stream out of the last
//! stage; with the fitted-Z gas method stage 1's method-coefficient lines
//! hold the fit; and the values the reader takes in another form (a minimum
//! discharge VE outside its range, deactivated valves above the active count
//! or with a nose diameter below the active one, a head-end fixed clearance
//! below 0).
std::vector<std::string> ValuesTheKernelFileLeavesOut(const UnitData& u);

//! The load-step values of unit 1 that the kernel file has no place for,
//! one line per load step and kind, as the same message lists them: the
//! parasitic-loss multipliers other than 1 of the ends a load step idles,
//! and a load-step name (names(k - 1) for load step k) longer than the 8
//! characters of the file's label.
std::vector<std::string> LoadStepValuesTheKernelFileLeavesOut(const Kernel& K, const std::vector<std::string>& names);

//! The auxiliary tuning, which the kernel file has no place for (the viewer
//! file keeps it): one line per row other than the neutral one, as the same
//! message lists them.
std::vector<std::string> AuxTuneTheKernelFileLeavesOut(const AuxTuneData& a);

//! A message the reader wants shown: text, message-box style, title.
struct KernelFileMessage {
    std::string Text;
    int Style = 0;
    std::string Title;
};

//! Everything the reader needs besides the text.
struct KernelReadContext {
    int UnitIndex = 1;
    //! Component index table of other makers' files (0 when unknown).
    std::function<int(long)> LookupVMGIndex;
    //! "major.minor.revision" of this program, for the failure message.
    std::string ProgramVersion;
};

//! The optional groups of a version-4 file that its kernel part ends before,
//! in file order, each named for the user.  The import runs New first, so
//! they hold a new model's values: the reader leaves the groups New sets as
//! the record held them and gives the limits New leaves alone (ratio bounds,
//! cooler flows, speed bands) a fresh start's values.
struct KernelMissingGroups {
    std::vector<std::string> OfNewModel;
    bool empty() const { return OfNewModel.empty(); }
};

//! Outcome of reading a kernel file.
struct KernelReadResult {
    int Version = 0;                        //!< format version read; 0 on failure
    std::vector<KernelFileMessage> Messages; //!< to be shown, in order
    KernelMissingGroups MissingGroups;
    //! Where the kernel part ends in the text (a viewer file's section
    //! follows it); 0 on failure.
    std::size_t PartEnd = 0;
};

//! Reads a kernel file's plain text into the kernel.  The record and its
//! companions change only when the read succeeds: a failed read leaves them
//! exactly as they were.  A text that holds no compressor unit (no stage, no
//! cylinder, or a unit name that is not text) fails like a damaged file.
KernelReadResult ReadKernelText(const std::string& text, Kernel& K, KernelFileCompanions& C,
                                const KernelReadContext& ctx);

//! Where the kernel part of a kernel or viewer file's plain text ends, as
//! ReadKernelText reads it; 0 when it does not read.  A text of the kernel
//! part (the unit's name, say) may read like the viewer section's marker:
//! the section is sought from here.
std::size_t KernelPartEnd(const std::string& text);

//! The plain text of a kernel or viewer file from its descrambling copy.  A
//! plain file that an editor saved with a UTF-8 byte-order mark in front
//! does not begin with "A", so the copy took it for scrambled: that is
//! undone and the mark dropped.  Any other copy is the text as it is.
std::string KernelTextOfCopy(std::string copy);

//! The viewer section's first line as the writer writes it.
inline constexpr const char* ViewerMarkerLine = "\"=====ZOLT VIEWER=====\"";

} // namespace zolt
