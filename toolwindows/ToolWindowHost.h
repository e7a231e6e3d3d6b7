#pragma once
// What a tool window reads from, and tells, the main window that opened it.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace zolt {

struct ModelSession;

//! The model session of the main window that `owner` is or belongs to; null
//! when there is none.  The tool windows work on its kernel and records.
ModelSession* MainWindowSession(QWidget* owner);

//! The text of the main window's Text1(i); empty when owner is not the
//! main window or has no such box.
std::function<QString(int)> MainWindowText(QWidget* owner);
//! The text of the main window's Combo1(i).
std::function<QString()> MainWindowComboText(QWidget* owner, int i);
//! The entries of the main window's load-step list.
QStringList MainWindowLoadSteps(QWidget* owner);
//! The main window's last choice of limit checks (SelectedChecksMask);
//! null when owner is not the main window.
std::int32_t* MainWindowSelectedChecks(QWidget* owner);
//! Marks the main window's model as changed.
std::function<void()> MarkModelChanged(QWidget* owner);

} // namespace zolt
