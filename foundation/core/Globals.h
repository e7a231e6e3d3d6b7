#pragma once
#include <string>

// Process-wide values that the start procedure sets once and the rest of the
// program reads.  Folders always end with "/".
namespace zolt {

inline std::string ProgramFolder; //!< folder of the executable and its installed data files
inline std::string UserFolder;    //!< "Qor Zolt/" in the per-user data folder (XDG data home)
inline std::string DataFolder;    //!< UserFolder, or ProgramFolder when the per-user folder is unusable

//! Separators of the desktop's number format, found at start by formatting
//! sample numbers.  Empty until then, which makes FormatUS a plain locale format.
inline std::string DecimalSep;
inline std::string ThousandsSep;

//! Separators that the locale formatter itself writes (the desktop's number
//! format).  The start procedure copies them from the system locale; tests may
//! set them to imitate another locale.
inline std::string LocaleDecimalPoint = ".";
inline std::string LocaleGroupSeparator = ",";

inline bool FirstInstance = true;            //!< no other copy was running at start
inline bool ShiftAtStart = false;            //!< a Shift key was held as the program started
inline bool SkipFont = false;                //!< "SKIPFONT" or "CITRIX" on the command line
inline bool ScreenResolutionChanged = false; //!< the screen check had to be retried at start
inline bool IsNewerOS = true;                //!< newer than the two oldest desktop versions

} // namespace zolt
