#pragma once
// The range editor: two to six consecutive ranges of a value (cycle, age, weight...) of one set
// of `evdConfigIntervalo`. The creating screen calls Configura before showing it; its reads,
// checks and writes are ui/forms/ConfigIntervalos.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QList>

class QLabel;
class QSlider;
class TvdMoney;
class TvdConnection;

class TfvdConfigIntervalos : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdConfigIntervalos(TvdConnection& conexao, QWidget* dono = nullptr);
    // The set's type code, the value's caption, the number kind (0, 1, 2 decimals) and its unit.
    void Configura(const QString& tipo, const QString& titulo, int tipoNumero, const QString& sufixo);

    QSlider* TrackBar1 = nullptr;
    QLabel* lbTitulo = nullptr;
    QList<TvdMoney*> moFaixaFinal;    // rows 1 to 5
    QList<TvdMoney*> moFaixaInicial;  // rows 2 to 5, then the open row's start
    QList<QLabel*> lbLinhas;          // the caption of each row, the open one last

protected:
    void btConfirmarClick() override;

private:
    void CarregaFaixas();
    void TrackBar1Change();
    void recalculaInicios();
    QList<double> finais() const;

    TvdConnection& m_conexao;
    QString m_tipo, m_titulo, m_sufixo;
    int m_tipoNumero = 0;
};
