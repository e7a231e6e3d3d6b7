#pragma once
// The keys that windows with several edited tables give each table: Delete
// empties the current cell and the selected block, Ctrl+X, Ctrl+C and Ctrl+V
// cut, copy and paste through the window's own buffers (one cell per table,
// one block for the whole window), never through the desktop clipboard.
// The arrow keys typed into the open editor stay in its text.
#include "platform/GridCellEditor.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/ToolGrid.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace zolt {

struct BlockBuffer;

class ArrayGridKeys {
public:
    //! The editor's CurrentGrid follows the table that takes a Ctrl key.
    explicit ArrayGridKeys(GridCellEditor& editor);
    ~ArrayGridKeys();

    //! Gives table `index` the keys.  fitCell cuts a pasted cell, alone or
    //! in a block, to what its column holds (empty: no cut).
    void Attach(int index, MSFlexGrid& grid, std::function<QString(int col, const QString&)> fitCell = {});

    //! The keys themselves (also for tests): true when the key was handled.
    bool KeyDown(int index, int keyCode, int shift);

private:
    GridCellEditor& m_editor;
    std::map<int, MSFlexGrid*> m_grids;
    std::map<int, QString> m_cell;  //!< one-cell buffer per table
    std::map<int, std::function<QString(int, const QString&)>> m_fit;
    std::unique_ptr<BlockBuffer> m_block; //!< the window's block buffer
    bool m_blockCopied = false;
};

} // namespace zolt
