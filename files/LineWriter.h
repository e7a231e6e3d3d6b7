#pragma once
// The common ground of our sequential-file writers: one value a line, every
// line ended with CR LF, collected into one text that is written in one go.
#include <string>
#include <utility>

namespace zolt {

class CrLfLines {
public:
    //! The text written so far; the writer is empty afterwards.
    std::string Take() { return std::move(out_); }

protected:
    void Put(const std::string& s)
    {
        out_ += s;
        out_ += "\r\n";
    }

private:
    std::string out_;
};

} // namespace zolt
