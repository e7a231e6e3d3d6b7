/*
 * Filters typed characters and cuts texts to a field's width.
 */
#include "toolwindows/databases/MiscItemText.h"

#include <algorithm>
#include <cstring>

#include "foundation/core/NumberText.h"

namespace zolt {

bool MiscItemCharAllowed(int key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'))
        return true;
    static const char punctuation[] = " !@#$%&*()+-_[]:;',.<>?/\\";
    // strchr also matches the closing zero and narrows key to char, so 0 and 289 (which would
    // become '!') are ruled out first.
    return key > 0 && key < 128 && std::strchr(punctuation, key) != nullptr;
}

std::string FitMiscField(const std::string& text, int length)
{
    // Cut on a character boundary (the text is UTF-8).
    return Utf8Left(text, static_cast<std::size_t>(std::max(length, 0)));
}

} // namespace zolt
