#pragma once
// The written form of a load step on the Load Steps tab and in the load-step
// list: device references ("1A2A 10C", cylinder number then device letter),
// end tokens ("h1 c3", head or crank end then cylinder number), numbering
// flags of the first row ("~R", "~0", "~R0") and ";" notes.  No Qt here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

//! Whole number of a value, halves to the even neighbour; values beyond the
//! 32-bit range are held at its ends.
std::int32_t WholeNumber(double x);

//! A cell or box value as the tolerant reader takes it (separators not cleaned).
float CellValue(std::string_view text);

//! Number text of the messages (US form, general format: 3 gives "3").
std::string NumText(double x);

//! True when `text` deactivates the end of cylinder `cyl`: `end` followed by
//! the cylinder number anywhere in the text, in whatever order the tokens
//! were typed ("h10 h1" deactivates both head ends), where "h1" at the start
//! of "h10" is cylinder 10's.  The search is case-sensitive; callers pass the
//! case they look for ('h'/'c' or 'H'/'C').
bool HasEndToken(std::string_view text, char end, int cyl);

//! One device reference of a load step.
struct DeviceRef {
    int Cyl = 0;        //!< 1..10
    char Letter = 'A';  //!< 'A'..'Z'
};

enum class DeviceParse {
    Ok,             //!< every reference read; reading stopped at a text that is not one
    MissingLetter,  //!< a cylinder number was the last thing in the text ("3", "1A2")
    BadLetter,      //!< a cylinder number was followed by something other than A..Z (or was negative)
};

//! Reads the device references of a "Volume Device(s) Open" cell: the text
//! before the first ";" in upper case, each reference a cylinder number 1..10
//! and one letter; reading stops at the first text that does not begin with
//! such a number (numbering flags, notes).  On BadLetter, badCyl names the
//! cylinder whose reference is faulty.
DeviceParse ParseDeviceRefs(std::string_view cell, std::vector<DeviceRef>& refs, int* badCyl = nullptr);

//! Numbering of the load-step list from the flags of row 1.
struct LoadStepNumbering {
    bool Default = true;
    int Start = 1;
    int Step = 1;
};
LoadStepNumbering NumberingFromFlags(std::string_view row1Devices, int numLoadSteps);

//! The list entry of load step i under the Standard Method.  m is the running
//! number (shown when the numbering is not the default one).
std::string StandardLoadStepEntry(int i, const LoadStepNumbering& num, int m, const std::string& devices,
                                  const std::string& ends, const std::string& name);

//! The solenoids of one Standard-Method load step as the maps count them:
//! the devices ("Volume Device(s) Open") and deactivated ends the analysis
//! reads in its two cells, as one text of codes ("1A10C" then "H1C3"); the
//! numbering flags and ";" notes name none.
std::string SolenoidDefinition(std::string_view devices, std::string_view ends);

//! Curve colour of a load step with n ends deactivated by its definition.
std::int32_t LoadStepColor(int n);

} // namespace zolt
