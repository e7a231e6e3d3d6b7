#pragma once
#include "foundation/core/ReadFile.h"

#include <string>
#include <string_view>

namespace zolt {

//! Reads a sequential text file the way the old input statements did, so that
//! every reader of our line-per-value files (model, kernel and viewer files,
//! reference tables, databases) splits values by the same rules.
//!
//! Two ways of reading:
//!  - InputItem: one list item.  Leading blanks and tabs are skipped; a field
//!    that opens with a double quote runs to the closing quote (it may hold
//!    commas and line breaks) and the rest of its field up to the next comma or
//!    line end is dropped; any other field ends at a comma or at the line end
//!    and loses its trailing blanks.  An empty line is one empty item.
//!  - LineInput: the rest of the current line, unchanged.
//! Line ends are CR LF, LF or a lone CR.
class TextInput {
public:
    TextInput() = default;
    explicit TextInput(std::string text) : buf_(std::move(text)) {}

    //! Reads the whole file into memory; false (and an empty input) when it
    //! cannot be opened, is no regular file or holds more than `limit` bytes
    //! (see ReadFileWhole), with the reason in *problem when given.
    bool Open(const std::string& path, std::size_t limit, std::string* problem = nullptr);

    //! True when nothing but nothing is left to read.
    bool Eof() const { return pos_ >= buf_.size(); }

    //! Reads one list item; false at the end of the input (item left empty).
    bool InputItem(std::string& item);

    //! As InputItem, except that inside a quoted field a doubled quote ("")
    //! stands for one quote character, so texts holding quotes come back
    //! whole from files whose writer doubles them.
    bool InputItemDoubledQuotes(std::string& item);

    //! Reads one whole line without its line end; false at the end of the input.
    bool LineInput(std::string& line);

    //! Reads one line that ends only at a CR (a CR LF pair is one line end);
    //! a lone LF stays part of the line.  False at the end of the input.
    bool LineInputCR(std::string& line);

    //! True when only blanks and line ends are left (a table's trailing
    //! blank lines).
    bool OnlyBlanksLeft() const { return buf_.find_first_not_of(" \t\r\n", pos_) == std::string::npos; }

    //! Position in bytes, for tests and error messages.
    std::size_t Position() const { return pos_; }

private:
    void SkipLineEnd();
    bool AtLineEnd() const;
    bool ReadItem(std::string& item, bool doubledQuotes);

    std::string buf_;
    std::size_t pos_ = 0;
};

} // namespace zolt
