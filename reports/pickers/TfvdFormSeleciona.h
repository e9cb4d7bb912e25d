#pragma once
// The two-list picker: the rows of a source table on the left, the chosen ones in their
// order on the right. Every send, return and move is written at once into the selection
// table, inside one transaction on the shared connection that lasts as long as the dialog:
// Confirmar commits it (a failed commit is shown and the dialog ends as cancelled),
// Cancelar or closing it in any other way rolls it back. The statements themselves, each
// limited to the current farm's rows, are GrupoSelecao's (data/reports/GrupoSelecao.h).
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "data/reports/GrupoSelecao.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <memory>

class QLabel;
class QListWidget;
class TvdBitBtn;
class TvdDBGrid;
class TfvdFormPercentual2002;

class TfvdFormSeleciona : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    // Without a connection, the program's shared one.
    explicit TfvdFormSeleciona(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);
    ~TfvdFormSeleciona() override;

    TvdDBGrid* Grid1 = nullptr;
    QListWidget* Lista = nullptr;
    QLabel* pnEntradaTitulo = nullptr;
    QLabel* pnSelecionadas = nullptr;
    QLabel* lbTotalDisponivel = nullptr;
    QLabel* lbTotalSel = nullptr;
    TvdBitBtn* btEnviar = nullptr;
    TvdBitBtn* btEnviarTodos = nullptr;
    TvdBitBtn* btVoltar = nullptr;
    TvdBitBtn* btVoltarTodos = nullptr;
    TvdBitBtn* btcima = nullptr;
    TvdBitBtn* btBaixo = nullptr;
    TvdQuery Query;   // available rows
    TvdQuery Query2;  // chosen rows
    TvdQuery qyAux;   // commands and look-ups

    void SetTabelaOrigem(const QString& v) { m_tabelas.tabelaOrigem = v; }
    void SetTabelaSelecao(const QString& v) { m_tabelas.tabelaSelecao = v; }
    void SetCampoDescricao(const QString& v) { m_tabelas.campoDescricao = v; }
    void SetCampoCodigo(const QString& v) { m_tabelas.campoCodigo = v; }
    void SetCampoCodigoSelecao(const QString& v) { m_tabelas.campoCodigoSelecao = v; }
    void SetCampoDescricaoSelecao(const QString& v) { m_tabelas.campoDescricaoSelecao = v; }
    void SetLimiteSelecao(int v) { m_tabelas.limite = v; }
    const GrupoSelecao::TTabelasSelecao& Tabelas() const { return m_tabelas; }

    // The operations a picker may replace, in this order.
    virtual void IniciaTransacao();
    virtual void CancelaTransacao();
    virtual void ConfirmaTransacao();
    virtual void EnviaSelecionado();
    virtual void InsereSelecionado(qint64 codigo, int ordem);
    virtual void ConfiguraTabelas();
    virtual void CarregaDisponiveis(TvdQuery& query);
    virtual void CarregaSelecionados(TvdQuery& query);
    virtual void EnviaTodos();
    virtual void AtualizaListas();
    virtual void RetiraSelecionado(qint64 codigo);
    virtual void TrocaOrdem(TvdQuery& query, int ordem, qint64 codigoVizinho, int passo);

    // Moves Query2 to the first chosen row whose "descricao", translated, is the text.
    bool LocalizaDescricaoTraduzida(const QString& texto);

    // The buttons' work (a double click on the grid sends, on the list returns).
    void btEnviarClick();
    void btVoltarClick();
    virtual void btEnviarTodosClick();
    void btVoltarTodosClick();
    void btcimaClick();
    void btBaixoClick();

    // The captions of Lista, in order.
    QStringList ItensLista() const;
    // True while the dialog holds its transaction.
    bool TransacaoAberta() const { return m_transacao && m_transacao->Aberta(); }
    TvdConnection* Conexao() const { return m_conexao; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void btConfirmarClick() override;
    void btCancelarClick() override;

    // Lays the two lists and their buttons out from `topo`, `altura` pixels high.
    void PosicionaListas(int topo, int altura);
    // The grid's current row, with Query on it; -1 when there is none.
    int LinhaAtual();
    // Moves the grid to the first row whose field has the value (text, case ignored).
    bool PosicionaGrade(const QString& campo, const QString& valor);
    void ReabreDisponiveis();
    void ReabreSelecionados();
    void PreencheLista();
    void AdicionaItem(const GrupoSelecao::TItemSelecao& item);
    // "Total: n" (or the picker's own words).
    virtual QString TextoTotal(int n) const;
    void AtualizaTotais();
    // Runs a button's work: hourglass, errors shown as the program shows them.
    void Executa(const std::function<void()>& trabalho);
    // The progress window of send-all; `maximo` steps.
    TfvdFormPercentual2002* CriaProgresso(int maximo);

private:
    void numeraComProgresso();
    void ordena(int passo);

    TvdConnection* m_conexao = nullptr;
    GrupoSelecao::TTabelasSelecao m_tabelas;
    std::unique_ptr<TEscopoTransacao> m_transacao;
};
