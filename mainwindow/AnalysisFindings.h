#pragma once
// What the checks of one analysis found: error and review lines in the
// message text, warnings apart, and whether the analysis may go on.
#include <string>

namespace zolt {

struct AnalysisFindings {
    std::string Message;    //!< error and review lines, each ending with CR LF
    std::string Warning;    //!< warning lines, each ending with CR LF
    bool Success = true;    //!< False after the first error
    bool AGA8 = false;      //!< the detailed AGA-8 gas method is chosen

    void Error(const std::string& line)
    {
        Message += line + "\r\n";
        Success = false;
    }
    void Review(const std::string& line) { Message += line + "\r\n"; }
    void Warn(const std::string& line) { Warning += line + "\r\n"; }
};

} // namespace zolt
