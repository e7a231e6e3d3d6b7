#pragma once
#include <QMainWindow>

//! The main window of the modeller.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
};
