#pragma once
// "Mapeamento de Rações Compradas": the cooperative's delivered feed split over the farm's phases
// and a leftover, row by row, then turned into the feed mill's movements on confirmation. The
// rows waiting for mapping, or a month already mapped, reopened. The window's work is one
// transaction from its opening to its confirmation or cancellation, on a database connection of
// its own, so that what other windows save meanwhile is theirs alone. The splits, checks and
// writes are customers/ulmbrook/UlmbrookMapeamento, without a window.
#include "customers/ulmbrook/UlmbrookMapeamento.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <memory>
#include <vector>

class QComboBox;
class QSpinBox;
class QTableView;
class TEscopoTransacao;
class TModeloMapeamentoRacao;
class TvdConnection;
class TvdMoney;
class TvdRadioGroup;

class TfcusUlmbrookMapeamentoRacao : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfcusUlmbrookMapeamentoRacao(QWidget* parent = nullptr);
    ~TfcusUlmbrookMapeamentoRacao() override;

    QComboBox* cbMes = nullptr;
    QSpinBox* edAno = nullptr;
    TvdRadioGroup* rgRacoes = nullptr;
    TvdBitBtn* btFiltrar = nullptr;
    QTableView* gridRacao = nullptr;
    TvdLabel* lbSituacao = nullptr;
    TvdLabel* lbData = nullptr;
    TvdLabel* lbRacao = nullptr;
    TvdLabel* lbQuantidade = nullptr;
    TvdBitBtn* btConfirmarQuantidade = nullptr;

    TvdMoney* Edit(TCampoDivisao campo) const { return m_edits[campo]; }
    TvdLabel* Rotulo(TCampoDivisao campo) const { return m_rotulos[campo]; }

    bool ModoMapeadas() const { return m_modoMapeadas; }
    bool Alterado() const { return m_alterado; }
    const std::vector<TLinhaMapeamento>& Linhas() const { return m_linhas; }
    int LinhaAtual() const { return m_atual; }
    // The window's own connection and whether its transaction is open.
    TvdConnection* Conexao() const { return m_conexao.get(); }
    bool TransacaoAberta() const;

    // "Filtrar": the rows of the mode chosen (unsaved confirmed rows are asked about first).
    void Filtra();
    void SelecionaLinha(int linha);
    void AtualizaPainelQuantidades();
    // "Confirmar" of the panel: the split of the current row, checked and kept.
    void ConfirmaQuantidade();
    // A phase caption clicked: the whole quantity to that phase, when it is open.
    void CliqueFase(TCampoDivisao campo);
    void FocaPrimeiroCampo();
    // True when the window may go on (nothing unsaved, or the user let it go: rolled back).
    bool DesfazAlteracoes();
    // "C&onfirmar Mapeamento".
    void ConfirmaMapeamento();

protected:
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;
    void btCancelarClick() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void iniciaTransacao();
    void encerraTransacao();
    int primeiraNaoMapeada() const;
    std::unique_ptr<TvdConnection> m_conexao;
    std::unique_ptr<TEscopoTransacao> m_transacao;
    std::vector<TLinhaMapeamento> m_linhas;
    TModeloMapeamentoRacao* m_modelo = nullptr;
    TvdMoney* m_edits[dvQuantos] = {};
    TvdLabel* m_rotulos[dvQuantos] = {};
    int m_atual = -1;
    bool m_modoMapeadas = false;
    bool m_alterado = false;
    int m_mes = 0;
    int m_ano = 0;
};
