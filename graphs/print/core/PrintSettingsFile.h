#pragma once
// The print-settings file (".zps") of the print preview's options window:
// one value per line, CR LF line ends.  Lines 1-6 check boxes 0-5; 7 the
// title; 8 the message; 9-12 highlight, Y top, Y bottom and the plot limit;
// 13-32 the ten polygon vertices (suction, discharge); 33 check box 6; 34-35
// the X range; 36 the line thickness.  Older files end after line 33 or 35.
#include <array>
#include <string>
#include <string_view>

namespace zolt {

//! The options window's controls that the file keeps.
struct PrintOptionsState {
    std::array<int, 7> Check{};          //!< check box states 0 unchecked, 1 checked, 2 grey
    std::array<std::string, 8> Text;     //!< title, message, highlight, Y top, Y bottom, limit, X left, X right
    std::array<std::string, 10> Suction; //!< vertex cells of the polygon table
    std::array<std::string, 10> Discharge;
    int Thickness = 0;                   //!< 0 Normal, 1 Thick, 2 Very Thick, 3 Thin
};

//! The file's text for these controls (36 lines).
std::string PrintSettingsText(const PrintOptionsState& st);

//! Reads a file's text into the controls.  Every line is one value: a comma
//! inside a value stays in it.  Lines the file does not have leave their
//! controls as they are, and so does a state line without a valid state.
//! Returns the number of lines the file held.
int ReadPrintSettings(std::string_view text, PrintOptionsState& st);

} // namespace zolt
