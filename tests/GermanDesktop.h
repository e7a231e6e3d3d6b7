#pragma once
// The process in a German desktop's locale (decimal comma, "." groups
// thousands), with the separators the start reads from it: what a test does
// under it must give what it gives on a US desktop.
#include "foundation/core/Globals.h"

#include <array>
#include <clocale>
#include <string>

namespace zolt::test {

class GermanDesktop {
public:
    GermanDesktop()
    {
        const char* now = std::setlocale(LC_ALL, nullptr);
        m_previous = now ? now : "C";
        m_available = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        m_seps = {LocaleDecimalPoint, LocaleGroupSeparator, DecimalSep, ThousandsSep};
        LocaleDecimalPoint = DecimalSep = ",";
        LocaleGroupSeparator = ThousandsSep = ".";
    }
    ~GermanDesktop()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        LocaleDecimalPoint = m_seps[0];
        LocaleGroupSeparator = m_seps[1];
        DecimalSep = m_seps[2];
        ThousandsSep = m_seps[3];
    }
    GermanDesktop(const GermanDesktop&) = delete;
    GermanDesktop& operator=(const GermanDesktop&) = delete;
    //! False when the machine has no German locale (scripts/test makes it).
    bool Available() const { return m_available; }

private:
    std::string m_previous;
    bool m_available = false;
    std::array<std::string, 4> m_seps;
};

} // namespace zolt::test
