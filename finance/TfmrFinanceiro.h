#pragma once
// "Lançamentos" of the finance: the farm's payables ("Despesas") and receivables ("Receitas"),
// one row per entry or instalment, late open entries in red, open ones in blue, paid in black.
// From here the entries are added, altered and deleted (not those of a note, which belong to
// the note), payments confirmed, the list filtered (saved per farm and user) and the listing
// printed. What it decides lives in finance/TelaFinanceiro, without a window.
#include "finance/TelaFinanceiro.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

#include <functional>

class QLabel;
class TvdDBGrid;
class TvdSpeedButton;

class TfvdFinanceiro : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TfvdFinanceiro(QWidget* parent = nullptr);

    TvdBitBtn* btReceitas = nullptr;  // Botao1 is "Despesas"
    TvdBitBtn* btPendencias = nullptr;  // "Pendências do manejo": hidden until it is built
    TvdBitBtn* spPagar = nullptr;
    TvdBitBtn* spFichaNota = nullptr;
    TvdBitBtn* btFuturas = nullptr;
    TvdSpeedButton* btPagarInvisivel = nullptr;
    TvdPanel* pnLegenda = nullptr;
    QLabel *shPreto = nullptr, *shAzul = nullptr, *shVermelho = nullptr;
    TvdLabel *lbPreto = nullptr, *lbAzul = nullptr, *lbVermelho = nullptr;
    TvdLabel* lbImportante = nullptr;
    TvdLabel* lbNotaGeral = nullptr;

    TvdDBGrid* Grade() const;
    // "S" Despesas, "E" Receitas, "M" the pending group.
    QString Tipo() const;
    const TEstadoFiltroFinanceiro& Filtro() const { return m_filtro; }
    QString EntidadeFiltro() const { return m_cdEntidade; }
    QDate InicioEfetivo() const { return m_inicioEfetivo; }
    QDate FimEfetivo() const { return m_fimEfetivo; }

    // ---- operations of the screen, in their order -----------------------------------------------
    virtual void MostraDescricaoFiltro(int tag);
    virtual QString TextoPeriodo(const QDate& inicio, const QDate& fim) { return TextoPeriodoLancamentos(inicio, fim); }
    virtual int ColunaEntidade() { return 4; }
    virtual void CarregaMovimentos();
    virtual void LeFiltro(QWidget* formFiltro);

    // ---- overrides of the base --------------------------------------------------------------------
    void PosicionaTela() override;
    void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) override;
    void PreparaFiltro(QObject* sender, QWidget* formFiltro) override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    void LimpaFiltro() override;
    void AtualizaDados() override;
    int PosicaoTitulo() override;
    void CarregaItens() override;
    void GuardaPeriodo() override;
    void PeriodoPadrao() override;
    bool TemFiltro() override;

    // A click on the title of the designed column `coluna`: the entity column asks for an
    // entity and narrows the list; a marked column loses its mark and the list widens again.
    void gridDadosTitleClick(int coluna);
    // Asks for the entity of the column filter; false when cancelled. Tests answer in its place.
    std::function<bool(QString& cdEntidade)> EscolheEntidade;
    // The pay button follows the current row: shown only on an open entry.
    void AtualizaBotaoPagar();
    void btPagarInvisivelClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void DispoeControles() override;
    virtual bool Suino() const { return false; }
    virtual QString PrefixoFormularios() const { return QStringLiteral("fvd"); }
    bool GrupoFinanceiro() const;  // Despesas or Receitas
    bool escolheEntidadePadrao(QString& cdEntidade);
    // Refuses the change of an entry of a note (the message names the note).
    bool VerificaNota(QChar modo);

    TEstadoFiltroFinanceiro m_filtro;
    QString m_cdEntidade;
    QDate m_inicioEfetivo, m_fimEfetivo;

private:
    void criaControles();
    void configuraGrade();
    void mostraLegenda(bool visivel);
};

// The swine screen adds "Pendências do manejo": the herd, pharmacy, store and feed-mill purchases
// and sales still without a note or a form of payment, per kind (what it decides lives in
// finance/PendenciasFinanceiras). Register opens the form the item was recorded in; take out
// leaves it without financial data.
class TfmrFinanceiro : public TfvdFinanceiro {
    Q_OBJECT
public:
    explicit TfmrFinanceiro(QWidget* parent = nullptr);

    TvdDBGrid* gridPendencia = nullptr;
    TvdBitBtn* spExcluirPend = nullptr;
    TvdSpeedButton* btExcluirPendInvisivel = nullptr;

    int ColunaEntidade() override { return 5; }
    void CarregaMovimentos() override;
    bool TemFiltro() override;
    void AtualizaDados() override;
    void CarregaItens() override;
    void LeFiltro(QWidget* formFiltro) override;
    void LimpaFiltro() override;

    // The pending list's load and where it was written (0: none).
    int CargaPendencias() const { return m_carga; }
    bool CargaDaFabrica() const { return m_cargaFabrica; }
    bool ListaDaFabrica() const;
    // The pending group's register and take-out buttons.
    void spPagarClickPendencia();
    void spExcluirPendClick();
    // Shows the take-out button only on a row still pending.
    void AtualizaBotaoExcluirPend();

protected:
    bool Suino() const override { return true; }
    QString PrefixoFormularios() const override { return QStringLiteral("fmr"); }
    void FormCreate() override;
    void FormClose() override;

private:
    void carregaPendencias();
    void descartaCarga();
    void mostraLegendaPendencias();
    void mostraFiltroPendencias();
    QString valorLinhaPendencia(const char* campo) const;
    int m_carga = 0;
    bool m_cargaFabrica = false;
};
