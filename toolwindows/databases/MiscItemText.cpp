#include "toolwindows/databases/MiscItemText.h"

#include <cstring>

namespace zolt {

bool MiscItemCharAllowed(int key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'))
        return true;
    static const char punctuation[] = " !@#$%&*()+-_[]:;',.<>?/\\";
    return key > 0 && key < 128 && std::strchr(punctuation, key) != nullptr;
}

std::string FitMiscField(const std::string& text, int length)
{
    // Cut on a character boundary (the text is UTF-8).
    std::size_t bytes = 0;
    for (int n = 0; bytes < text.size() && n < length; ++n) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
    }
    return text.substr(0, bytes);
}

} // namespace zolt
