#pragma once
// The pop-up month calendar of the date edit: 6 weeks of 7 days (Sunday first), each day
// showing its day of the month and the last three digits of its running-day number (the two
// swap places under the running-day calendar). Enter or a double click chooses, Esc leaves.
#include <QDate>
#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QToolButton;
class TCelulaCalendario;

class TfvdFormCalendario : public QDialog {
    Q_OBJECT
public:
    explicit TfvdFormCalendario(QWidget* parent = nullptr);

    void DefineData(const QDate& d);
    QDate DataAtual() const { return m_data; }
    void DefineTitulo(const QString& t);
    void MostraMes(int ano, int mes, int dia);
    void SelecionaCelula(int indice);
    void VoltaMes();
    void AdiantaMes();
    QDate DataDaCelula(int indice) const { return m_datas.value(indice); }
    int CelulaSelecionada() const;
    QString TextoGrande(int indice) const;
    QString TextoPequeno(int indice) const;

    QComboBox* cbMes = nullptr;
    QComboBox* cbAno = nullptr;
    QToolButton* btVoltaMes = nullptr;
    QToolButton* btAdiantaMes = nullptr;
    QToolButton* btFechar = nullptr;
    QLabel* lbTitulo = nullptr;
    QLabel* stOperacaoTela = nullptr;
    QLabel* lbDiaDeHoje = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void MudaMesPorCombo();
    QDate m_data;
    QVector<QDate> m_datas;
    QVector<TCelulaCalendario*> m_celulas;
    bool m_atualizando = false;
};
