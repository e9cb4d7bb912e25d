#pragma once
// The breeds the performance report compares: at most five of the breeds some sow has. The
// selection lives in the dialog only (names in Lista, codes in ListaCodigos, in the same order);
// no table is written. The opener gives the codes already chosen and reads both lists after OK.
#include "reports/pickers/TfvdFormSeleciona.h"

class TfmrRelSelecionaRacas : public TfvdFormSeleciona {
    Q_OBJECT
public:
    static constexpr int kLimite = 5;

    explicit TfmrRelSelecionaRacas(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    // Opens the picker modally over `dono` on the codes chosen. Confirmed: the chosen codes and
    // names replace them and the answer is true; cancelled: both stay as they were.
    static bool Seleciona(QWidget* dono, QStringList& codigos, QStringList& nomes);

    // The opener's input: the codes chosen, separated by "," (no trailing one), and their number.
    QString CodigosRacas;
    int QuantidadeRacas = 0;

    QListWidget* ListaCodigos = nullptr;
    QLabel* lbAviso = nullptr;

    // The codes text the breed list marks by: one " <code>, " piece per chosen breed.
    const QString& TextoCodigos() const { return m_texto; }
    QStringList Codigos() const;
    QStringList Nomes() const { return ItensLista(); }

    void ConfiguraTabelas() override;
    void IniciaTransacao() override {}
    void CancelaTransacao() override {}
    void ConfirmaTransacao() override {}
    void CarregaDisponiveis(TvdQuery& query) override;
    void CarregaSelecionados(TvdQuery&) override {}
    void AtualizaListas() override;
    void EnviaSelecionado() override;

    void Envia();
    void Retorna();
    void RetornaTodas();

protected:
    void FormShow() override;

private:
    void pintaTotal(bool limite);
    void reabre(const QString& nome);

    QString m_texto;
};
