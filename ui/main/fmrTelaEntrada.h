#pragma once
// The splash shown while the database is prepared; freed once the main window shows.
#include <QColor>
#include <QWidget>

class QLabel;

class TfvdTelaEntrada : public QWidget {
    Q_OBJECT
public:
    explicit TfvdTelaEntrada(QWidget* dono = nullptr);
    virtual QColor CorTextoEntrada() const { return QColor(0xE8, 0xEB, 0xF0); }
    QLabel* imgMirel;
    QLabel* lbTextoEntrada;

protected:
    void showEvent(QShowEvent* e) override;
};

class TfmrTelaEntrada : public TfvdTelaEntrada {
    Q_OBJECT
public:
    explicit TfmrTelaEntrada(QWidget* dono = nullptr) : TfvdTelaEntrada(dono) {}
    QColor CorTextoEntrada() const override { return QColor(42, 99, 232); }
};
