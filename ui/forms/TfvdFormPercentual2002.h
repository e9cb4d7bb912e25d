#pragma once
// The progress dialog of long operations: a gauge, the percentage and a Cancelar button.
// Once cancelled it stays cancelled: Incrementa raises the silent abort and Continua answers false.
#include "ui/forms/TfvdFormBase2002.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class TvdBitBtn;

class TfvdFormPercentual2002 : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormPercentual2002(QWidget* parent = nullptr);
    // Stays on top of every window and has no owner.
    static TfvdFormPercentual2002* CreateNoTopo();

    QLabel* stTitulo = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* lbPercentual = nullptr;
    TvdBitBtn* btCancelar = nullptr;
    QLabel* stStatus = nullptr;

    void SetMaximo(int n);
    void SetPosicao(int n);
    void Incrementa(int& contador);
    void IncrementaGauge();
    bool Continua();
    bool PodeContinuar() const { return m_continua; }
    // n * 100 / total as "0,00%" (0 when the total is 0).
    static QString TextoPercentual(double n, double total);

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Cancela() { m_continua = false; }
    double m_total = 1.0;
    bool m_continua = true;
};

// A wait window without Cancelar over work the user cannot stop, closed and freed however the
// work ends. Shown at once with a known step count, or at the first step reported.
class TJanelaAguarde {
public:
    TJanelaAguarde(QWidget* dono, const QString& titulo, int passos = 0);
    ~TJanelaAguarde();
    TJanelaAguarde(const TJanelaAguarde&) = delete;
    TJanelaAguarde& operator=(const TJanelaAguarde&) = delete;
    void Posicao(int passo);
    void Posicao(int passo, int total);
    // What is being done, shown as the window's title line.
    void Etapa(const QString& texto);
    // Closes it before the scope ends (the work is done, what follows is not).
    void Fecha();

private:
    QPointer<TfvdFormPercentual2002> m_janela;
};
