#pragma once
// Control indices of the miscellaneous-items window.

namespace zolt::MiscItems {

//! Columns of MSFlexGrid1(0): item number, identifier, value.
struct Col {
    enum : int { Item = 0, IDName = 1, Data = 2 };
};
//! The one grid of the MSFlexGrid1 array.
inline constexpr int ItemsGrid = 0;
//! Widths of the fixed-length fields.
inline constexpr int IDNameLength = 32, DataLength = 128, ItemCount = 64;

} // namespace zolt::MiscItems
