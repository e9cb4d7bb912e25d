#pragma once
// The splash shown while the database is prepared; freed once the main window shows.
#include <QColor>
#include <QWidget>

class QLabel;
class QProgressBar;

class TfvdTelaEntrada : public QWidget {
    Q_OBJECT
public:
    explicit TfvdTelaEntrada(QWidget* dono = nullptr);
    virtual QColor CorTextoEntrada() const { return QColor(0xE8, 0xEB, 0xF0); }
    QLabel* imgMirel;
    QLabel* lbTextoEntrada;
    // Long work before the main window (the first database, the update scripts): what is being
    // done, step and percentage, painted at once.
    void MostraProgresso(int feitos, int total, const QString& texto);
    QLabel* lbProgresso;
    QProgressBar* pbProgresso;

protected:
    void showEvent(QShowEvent* e) override;
};

class TfmrTelaEntrada : public TfvdTelaEntrada {
    Q_OBJECT
public:
    explicit TfmrTelaEntrada(QWidget* dono = nullptr) : TfvdTelaEntrada(dono) {}
    QColor CorTextoEntrada() const override { return QColor(42, 99, 232); }
};
