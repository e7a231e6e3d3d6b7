#pragma once
// Small side files of the program: the recent-files list ("QuickLoad.DAT"),
// the point-mode switch ("PointMode.dat") and the component index of older
// kernel files ("VMG_Ndx.dat").  Readers of their text and the list's writer.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

//! Entries of the recent-files list: the non-empty lines among the first ten,
//! trimmed, in file order (at most ten).
std::vector<std::string> ReadRecentFileList(std::string_view text);
//! The list's file: every entry (empty ones too) on a line of its own,
//! ended by CR LF.
std::string RecentFileListText(const std::vector<std::string>& entries);

//! The switch in the first value of the first line: a truth word ("True",
//! "False", any case, quotes allowed) or a number (0 false, any other true).
//! Anything else is false.
bool ReadPointModeFlag(std::string_view text);

//! The component index: pairs of 16-bit whole numbers (key, value) from the
//! third line on, items separated by commas, at most 71 pairs.
struct VMGIndexTable {
    int Count = 0;          //!< pairs read
    int DamagedEntry = 0;   //!< 1-based pair holding a number out of range; 0 when sound
    std::array<std::int16_t, 71> Keys{};
    std::array<std::int16_t, 71> Values{};
};
VMGIndexTable ReadVMGIndex(std::string_view text);
//! The value paired with key (keys ascending, as the shipped table keeps
//! them); 0 when it is absent.
int LookupInVMGIndex(const VMGIndexTable& t, int key);

} // namespace zolt
