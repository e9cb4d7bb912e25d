#pragma once
// The herd analysis centre ("Central de Análise"): the analysis frame with the farm's phase
// buttons, a tree of graphs per phase and, per graph id, the builders the graph families
// register (set-up, period, grouped and drill-down condition). Opening recomputes the work
// tables the graphs read for the screen period behind a progress dialog. What it decides
// without a window is graphs/catalogue/CatalogoGraficosManejo.
#include "graphs/base/fvdGraficoBase2009.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class TfvdFormPercentual2002;
class TfmrGrafManejoNovo;
class TvdRadioGroup;

// The builders of one graph of the catalogue; any may be empty.
struct TConstrutoresGrafico {
    std::function<void(TfmrGrafManejoNovo&)> configura;  // analysis options and category buttons
    std::function<void(TfmrGrafManejoNovo&)> periodo;    // fills qyGrafPeriodo and shows the period graph
    std::function<void(TfmrGrafManejoNovo&)> agrupado;   // fills qyGrafAgrupado and shows the grouped graph
    std::function<void(TfmrGrafManejoNovo&)> filtro;     // the Condicao of the filter just added
};
// A family registers its builders by phase and graph id; phase 3 stands for every growing phase
// (3 to 6) with the id's last digit (1 "Entradas" .. 7 "Estoque").
// The builders it replaces are returned.
TConstrutoresGrafico RegistraConstrutoresGrafico(int fase, int id, TConstrutoresGrafico construtores);
// Null when the graph has none.
const TConstrutoresGrafico* ConstrutoresGrafico(int fase, int id);
// What the growing-phase period builders need set before them (DefineComplementoPeriodo); the
// one it replaces is returned.
std::function<void(TfmrGrafManejoNovo&)> DefineComplementoPeriodo(std::function<void(TfmrGrafManejoNovo&)> complemento);

class TfmrGrafManejoNovo : public TfvdGraficoBase2009 {
    Q_OBJECT
public:
    explicit TfmrGrafManejoNovo(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfmrGrafManejoNovo() override;

    int FaseSelecionada = -1;
    QString NomeFase;
    QString TextoMedia, TextoTotal;
    bool TelaCarregada = false;
    bool EstoqueCompletoGerado = false;
    QWidget* BotaoLote = nullptr;
    // The progress dialog while the centre's data are recomputed; null otherwise.
    QPointer<TfvdFormPercentual2002> FormPercentual;

    QAbstractButton *btPrimeiro = nullptr, *btReproducao = nullptr, *btMaternidade = nullptr, *btPreCreche = nullptr, *btCreche = nullptr,
                    *btRecria = nullptr, *btTerminacao = nullptr;
    TvdRadioGroup *rgOpcaoEstoque = nullptr, *rgOpcaoDesempenho = nullptr;
    QCheckBox *cbHospital = nullptr, *cbIDCExclusivo = nullptr;
    QLabel* pnEstoque = nullptr;
    QWidget* pnFuncionario = nullptr;
    QRadioButton *rbParticipExclusiva = nullptr, *rbParticipMista = nullptr;
    QMenu *PopupMenuRepCio = nullptr, *PopupMenuNasc = nullptr, *PopupMenuPrimiparas = nullptr, *PopupMenuSegundoParto = nullptr,
          *PopupMenuFuncionario = nullptr;
    TvdQuery* qyAux = nullptr;
    TvdQuery* qyAux2 = nullptr;

    // The phase button of that tag (null when none).
    QAbstractButton* BotaoFase(int fase) const;
    // The left margin of the phase bar.
    int MargemFases() const;
    void TraduzMenus();
    void MontaBarraPeriodo(bool comSemanaBanda);
    void AdicionaCamposPeriodo();
    void ConfiguraPainelOpcoes();
    void ConfiguraPainelDesempenho(bool mostra);
    bool ConsideraHospital() const;
    void AdicionaCategoriaGranja();
    // The analysis options of a set-up: the list replaced and item 0 chosen, no graph rebuilt.
    void DefineOpcoesIndices(const QStringList& opcoes);
    // The farm goal colour of an average: higher is better unless `menorMelhor`.
    QColor RetornaCorMedia(int tipoMeta, bool menorMelhor, double valor) const;
    // The analysis option changed: both graphs built again.
    void cbOpcoesIndicesChange();
    void rgOpcaoDesempenhoClick();
    void rgOpcaoEstoqueClick();
    void cbIDCExclusivoClick();
    void cbHospitalClick();
    void SelecionaBotaoPadrao(QWidget* barra, int tag) override;
    // The number of steps of a recomputation.
    virtual int RetornaNumeroEtapas() const;
    // The number the next cross table will take; a grouped builder that fills one takes it.
    int NumeroCruzamento() const { return SequenciaCruzamento; }
    int ProximaTabelaCruzada() { return SequenciaCruzamento++; }

protected:
    void CarregaRelatorios() override;
    void GrupoMudou() override;
    void ConfiguraTelaGrafico() override;
    void AtualizaGraficos() override;
    void MontaGraficoPeriodo() override;
    void MontaGraficoAgrupado() override;
    void MontaFiltroCategoria() override;
    // A lot or a sow of the grouped graph opens its card instead of filtering.
    void FiltraCategoria(TSerieGrafico* serie, int indice) override;
    void TreeView1Change() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The work tables the centre's queries read, for the screen period; advances the dialog.
    virtual void RecalculaDadosCentral();

private:
    void criaBotoesFase();
    void criaOpcoes();
    void criaMenus();
    void FormShow();
    bool m_mostrada = false;
};
