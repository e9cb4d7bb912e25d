#pragma once
// The sow picker: the two-list picker over the farm's sow-card group (emrGrupoFichaMatriz),
// with a search of the herd by reproductive state, day or date ranges, room and breed, a
// look-up of one sow, and send-all of a whole search result.
#include "data/reports/mrSQLSelecaoMatrizes.h"
#include "reports/pickers/TfvdFormSeleciona.h"

class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdEdit;
class TvdRadioButton;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrRelSelecionaMatrizes : public TfvdFormSeleciona {
    Q_OBJECT
public:
    explicit TfmrRelSelecionaMatrizes(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    // Opens the picker modally over `dono`. Confirmed: the group's items ("1:  <sow>", in
    // order) replace `listaMatrizes` and the answer is true; cancelled: the list stays as it was.
    static bool SelecionaParaFicha(QWidget* dono, QStringList& listaMatrizes);

    TvdRadioGroup* rgEstadoReprodutivo = nullptr;
    TGroupBox* gbFiltro = nullptr;
    TvdEdit* edDiaIni = nullptr;
    TvdEdit* edDiaFim = nullptr;
    TvdRadioButton* rb1 = nullptr;
    TvdRadioButton* rb2 = nullptr;
    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TvdSearch* seSala = nullptr;
    TvdSearch* seRaca = nullptr;
    TvdBitBtn* btLocalizar = nullptr;
    TGroupBox* gbLocalizar = nullptr;
    TvdSearch* seMatriz = nullptr;
    TvdCheckBox* cbIncluiLeitoas = nullptr;

    // The search state: state, room, breed, ranges, gilts only, without gilts, only active.
    const TmrSQLSelecaoMatrizes::TFiltroSelecao& Filtro() const { return m_filtro; }
    int AlturaProjetada() const { return m_alturaProjetada; }

    void ConfiguraTabelas() override;
    void CarregaDisponiveis(TvdQuery& query) override;
    void CarregaSelecionados(TvdQuery& query) override;
    void EnviaSelecionado() override;

    // A click on the radio group, on btLocalizar or on cbIncluiLeitoas.
    void Pesquisa();
    // A click on rb1 or rb2: the four range values read again by the checked kind.
    void LeFiltros();
    // Leaving one range edit (or clearing a date): that value read again.
    void LeValor(QWidget* edit);
    // After a look-up in seMatriz.
    void seMatrizAfterLookup();
    // Send-all of the search result (replaces the base send-all).
    void btEnviarTodosClick() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    QString TextoTotal(int n) const override;

private:
    void btEnviarTodosMatrizes();
    void configuraPesquisaMatriz();
    void posiciona();
    QString termoMarras() const;

    TmrSQLSelecaoMatrizes::TFiltroSelecao m_filtro;
    int m_alturaProjetada = 0;
    TvdStaticText* stDiaIni = nullptr;
    TvdStaticText* stDiaFim = nullptr;
    TvdStaticText* stDtInicial = nullptr;
    TvdStaticText* stDtFinal = nullptr;
    TvdStaticText* stSala = nullptr;
    TvdStaticText* stRaca = nullptr;
    TvdStaticText* stMatriz = nullptr;
};
