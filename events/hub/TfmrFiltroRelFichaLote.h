#pragma once
// The lot card dialog: one lot of a phase (the hub gives both), the kind of card (summary,
// complete, stock movements) and its options, kept in Sistema.ini [TelaFiltroFichaLote]; the
// cost work tables are rebuilt once per dialog when financial information is asked for; the
// index callbacks colour a figure by its goal.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TGroupBox;
class TvdCheckBox;
class TvdLabel;
class TvdSearch;
class TRelatorio;
struct TComponenteImpresso;

// The five lot indices of the card and how they compare with their goal.
enum class TIndiceFichaLote { GPD = 0, IdadeSaida = 1, PesoSaida = 2, Mortalidade = 3, ConversaoAlimentar = 4 };

// The colour (a colour value, 0 black) of an index value of the phase against the farm's goal
// of kind phase × 10 + index: daily gain and exit weight at or above the goal take CorAcimaMeta,
// age at exit, mortality and feed conversion at or above it take CorAbaixoMeta.
int CorIndiceFichaLote(TIndiceFichaLote indice, int fase, double valor);

// "Ficha do Lote", and for phases 3 to 6 " - " and the phase's name.
QString TituloFichaLote(int fase);

extern const QString kMsgLoteVazioFicha;

class TfmrFiltroRelFichaLote : public TfmrFiltroRelBasicos {
    Q_OBJECT
    // What an opener that knows the card only by class name sets.
    Q_PROPERTY(int Fase MEMBER Fase)
    Q_PROPERTY(QString LotePreSelecionado MEMBER LotePreSelecionado)
public:
    explicit TfmrFiltroRelFichaLote(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TGroupBox* gbLote = nullptr;
    TvdSearch* seLote = nullptr;
    TGroupBox* gbOpcoes = nullptr;
    TvdCheckBox* ckTarefas = nullptr;
    TvdCheckBox* ckInfoFinanceiras = nullptr;
    TvdCheckBox* ckFichaLoteInfoAdicional = nullptr;
    TGroupBox* gbConfigFichaLote = nullptr;
    TvdLabel* Label8 = nullptr;
    TvdBitBtn* btConfigCamposFichaLote = nullptr;

    // Set by the opener before the dialog shows.
    int Fase = 0;
    QString LotePreSelecionado;
    bool CustosCalculados() const { return m_custosCalculados; }

    virtual QString PegaModeloCompleto() const { return QStringLiteral("mrFichaLoteCompleta.rtm"); }
    virtual QString PegaModeloResumido() const { return QStringLiteral("mrFichaLoteResumida.rtm"); }
    virtual QString PegaModeloMovimentacao() const { return QStringLiteral("mrFichaLoteDeMovimentacao.rtm"); }
    virtual int PegaOpcaoDesempenho() const { return 0; }
    QString ModeloEscolhido() const;

    // The lot list for the phase, the preselected lot and the kept options.
    Q_INVOKABLE void FormShow();
    // Writes the options back.
    void FormCloseQuery();
    void seLotevdOnLookupError(bool& mostraMensagem);
    void ExecutaRelatorio() override;
    // The callbacks the card templates name.
    void RegistraEventos(TRelatorio& r) const;

protected:
    // Rebuilds the cost work tables (feed kinds, vaccine and material costs).
    virtual void RecalculaCustos();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_custosCalculados = false;
    bool m_mostrado = false;
};
