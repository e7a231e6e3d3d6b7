#pragma once
// What the tool windows' edited tables share: the shape of their key
// filters, their dialog frame and the move after Enter.
#include "platform/GridKeyRules.h"
#include "platform/MSFlexGrid.h"

#include <QDialog>
#include <QKeyEvent>
#include <QString>
#include <functional>

namespace zolt {

//! The text the length rules of the tool windows' tables measure: the
//! editor's whole text (a selected part included) when the cell is the
//! table's last-typed cell, else nothing, so that a cell opened on a long
//! stored value takes a first key.
QString MeasuredText(const GridKeyInput& in);

//! The key filter of the tool windows' tables: Backspace always passes; another key
//! passes when allowed(key, reference) says so, the reference being the
//! text of the cell being edited (MeasuredText).  A key that passes makes
//! the cell the last-typed cell.
GridKeyVerdict ToolGridKey(const GridKeyInput& in, int key,
                           const std::function<bool(int key, const QString& reference)>& allowed);

//! The frame of the tool windows: object name, caption, a fixed dialog
//! frame without minimise and maximise buttons, Tahoma, the owner's icon.
void SetUpToolDialog(QDialog& d, const QString& name, const QString& caption, QWidget* owner);

//! Takes Escape away from a dialog whose Escape neither closes it nor
//! presses a button: true (the key accepted) for Escape.
bool SwallowEscape(QKeyEvent* e);
//! A dialog without a cancel button: Escape, typed anywhere in it, neither
//! closes it nor presses a button (its title bar's close still does).
void KeepOpenOnEscape(QDialog& d);

//! Sizes the table to show all its rows and columns without scrolling.
void FitGridToCells(MSFlexGrid& g);
//! Widens or narrows the table, at its height, to show every column whole
//! beside the vertical scroll bar its rows need.
void FitGridWidthToColumns(MSFlexGrid& g);

//! Enter in the editor of the tool windows with grid arrays: the next column, from the last
//! column to column firstCol of the next row; from the last row to the first
//! data row when wrap is set, else nowhere.
void MoveRightThenDown(MSFlexGrid& g, int firstCol, bool wrap);

} // namespace zolt
