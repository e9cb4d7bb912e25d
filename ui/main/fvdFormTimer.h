#pragma once
// The timed closing: a small window that counts the seconds down and then ends the program,
// rolling back what the main connection left open. Closing it by hand ends the program too.
#include "ui/forms/TfvdFormBase2002.h"

#include <QTimer>
#include <functional>

class QLabel;
class TvdConnection;

// One second of the count: what to show, whether the window comes to the front, whether it closes.
struct TPassoContagem {
    int mostrado = 0;
    bool trazFrente = false;
    bool fecha = false;
};
// The count goes down by one per second; every multiple of 5 brings the window to the front; 0 closes it.
TPassoContagem PassoContagem(int& tempo);

class TfvdFormTimer : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormTimer(QWidget* dono = nullptr);
    ~TfvdFormTimer() override;

    int Tempo = 30;  // seconds left; set before Inicia
    void Inicia();
    void FTimerTimer();

    QLabel* lbTitulo;
    QLabel* lbTempo;
    QTimer FTimer;
    // The connection rolled back and closed when the window closes (the main one by default).
    TvdConnection* Conexao = nullptr;
    // Ends the program; tests replace it.
    std::function<void()> OnEncerrar;

protected:
    void FormClose() override;
    void done(int r) override;

private:
    void finaliza();
    bool m_finalizado = false;
};
