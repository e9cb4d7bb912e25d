#pragma once
// The main window: connects to the database when it is created.
#include <QMainWindow>

class TfmrMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmrMenu(QWidget* dono = nullptr);
};
