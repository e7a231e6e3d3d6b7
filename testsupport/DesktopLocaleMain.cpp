// The main of every GoogleTest program: the process takes the locale its
// environment names, as the toolkit gives it to the program at start, so
// that the suite run under a decimal-comma desktop checks that no number is
// read or written in the desktop's form.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
