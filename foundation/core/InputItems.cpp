/*
 * Holds a whole file in memory and hands it out as lines or comma-separated items while one shared
 * byte position moves forward. Both item readers go through ReadItem and differ only in its flag.
 * Item and line reads can be mixed, because a read leaves the position behind the comma or line
 * end that closed its value. The result is cleared first, and false means that nothing was left at
 * the call, so an empty item or line still returns true.
 */
#include "foundation/core/InputItems.h"

#include "foundation/core/NumberText.h"
#include "foundation/core/ReadFile.h"


namespace zolt {

bool TextInput::Open(const std::string& path, std::size_t limit, std::string* problem)
{
    pos_ = 0;
    FileBytes r = ReadFileWhole(path, limit);
    buf_ = std::move(r.Bytes);
    if (problem)
        *problem = r.Cause;
    return r.Ok;
}

bool TextInput::AtLineEnd() const
{
    return pos_ >= buf_.size() || buf_[pos_] == '\r' || buf_[pos_] == '\n';
}

void TextInput::SkipLineEnd()
{
    // CR LF counts as one line end and LF LF as two, so a blank line is not swallowed with the
    // line before it.
    if (pos_ < buf_.size() && buf_[pos_] == '\r')
        ++pos_;
    if (pos_ < buf_.size() && buf_[pos_] == '\n')
        ++pos_;
}

bool TextInput::LineInput(std::string& line)
{
    line.clear();
    if (Eof())
        return false;
    std::size_t start = pos_;
    while (!AtLineEnd())
        ++pos_;
    line.assign(buf_, start, pos_ - start);
    SkipLineEnd();
    return true;
}

bool TextInput::LineInputCR(std::string& line)
{
    line.clear();
    if (Eof())
        return false;
    std::size_t end = buf_.find('\r', pos_);
    if (end == std::string::npos)
        end = buf_.size();
    line.assign(buf_, pos_, end - pos_);
    pos_ = end;
    SkipLineEnd();
    return true;
}

bool TextInput::InputItem(std::string& item) { return ReadItem(item, false); }

bool TextInput::InputItemDoubledQuotes(std::string& item) { return ReadItem(item, true); }

bool TextInput::ReadItem(std::string& item, bool doubledQuotes)
{
    item.clear();
    if (Eof())
        return false;
    while (pos_ < buf_.size() && (buf_[pos_] == ' ' || buf_[pos_] == '\t'))
        ++pos_;
    if (pos_ < buf_.size() && buf_[pos_] == '"') {
        std::size_t from = pos_ + 1;
        std::size_t close = buf_.find('"', from);
        // With the flag set, a pair of quotes adds one quote and the search goes on, so "a""b"
        // gives a"b. Without it the item ends at the first inner quote.
        while (doubledQuotes && close != std::string::npos && close + 1 < buf_.size() && buf_[close + 1] == '"') {
            item.append(buf_, from, close + 1 - from);
            from = close + 2;
            close = buf_.find('"', from);
        }
        if (close == std::string::npos)
            close = buf_.size();
        item.append(buf_, from, close - from);
        pos_ = close < buf_.size() ? close + 1 : close;
        // Whatever follows the closing quote up to the separator is not part of the item.
        while (!AtLineEnd() && buf_[pos_] != ',')
            ++pos_;
    } else {
        std::size_t start = pos_;
        while (!AtLineEnd() && buf_[pos_] != ',')
            ++pos_;
        item = TrimBlanks(std::string_view(buf_).substr(start, pos_ - start));
    }
    if (pos_ < buf_.size() && buf_[pos_] == ',') {
        // "1,2," and a line end therefore give two items, not a third empty one.
        ++pos_;
        // A comma at the end of a line also ends the line.
        if (pos_ < buf_.size() && (buf_[pos_] == '\r' || buf_[pos_] == '\n'))
            SkipLineEnd();
    } else {
        SkipLineEnd();
    }
    return true;
}

} // namespace zolt
