#pragma once
// The card of one sow, opened from the herd screen's card button and the graphs' sow
// drill-down: the sow, the optional sections kept in Sistema.ini [TelaFiltroFichaMatriz], and
// the report centre's card template with the report centre's callbacks and data-set names.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <memory>

class TGroupBox;
class TvdCheckBox;
class TvdLabel;
class TvdSearch;
class TEventosRelManejo;
class TRelatorio;

// The seven options of the card as they are kept.
struct TOpcoesFichaMatriz {
    bool doisUltimosPartos = false;
    bool historicoVacinacao = false;
    bool previsaoVacinacao = false;
    bool espacoLeitoes = false;
    bool espacoManejo = true;
    bool morteMaternidade = false;
    bool infoAdicional = false;
};

// The options of Sistema.ini [TelaFiltroFichaMatriz]: the defaults when the section is missing
// or empty; otherwise "S" ticks a box, and an empty MorteMaternidade ticks it too.
TOpcoesFichaMatriz LeOpcoesFichaMatriz();
void GravaOpcoesFichaMatriz(const TOpcoesFichaMatriz& o);

class TfmrFiltroRelFichaMatriz : public TfmrFiltroRelBasicos {
    Q_OBJECT
    // What an opener that knows the card only by class name sets before it shows.
    Q_PROPERTY(QString MatrizPreSelecionada MEMBER MatrizPreSelecionada)
    Q_PROPERTY(bool TodasSituacoes MEMBER TodasSituacoes)
public:
    explicit TfmrFiltroRelFichaMatriz(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfmrFiltroRelFichaMatriz() override;

    TGroupBox* gbMatriz = nullptr;
    TvdLabel* stMatriz = nullptr;
    TvdSearch* seMatriz = nullptr;
    TGroupBox* gbOpcoes = nullptr;
    TvdCheckBox* cbFichaMatriz2UltPartos = nullptr;
    TvdCheckBox* cbFichaMatrizVacinacao = nullptr;
    TvdCheckBox* cbFichaMatrizVacinacaoPrev = nullptr;
    TvdCheckBox* cbFichaMatrizEspacoLeitoes = nullptr;
    TvdCheckBox* cbFichaMatrizManejo = nullptr;
    TvdCheckBox* cbFichaMatrizMorteMaternidade = nullptr;
    TvdCheckBox* ckFichaMatrizInfoAdicional = nullptr;

    QString MatrizPreSelecionada;  // cdMatriz
    bool TodasSituacoes = false;   // the lookup offers dead and sold sows too

    // The sow list of the lookup, by first identification, gilts included: sows in the herd
    // ('A', 'D') or, with `todas`, every situation.
    static void SelecaoMatrizes(QStringList& sql, bool todas);
    TOpcoesFichaMatriz Opcoes() const;
    void MostraOpcoes(const TOpcoesFichaMatriz& o);

    // The preselected sow, once the dialog shows.
    Q_INVOKABLE void FormShow();
    void FormCloseQuery();
    void ExecutaRelatorio() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::shared_ptr<TEventosRelManejo> m_eventos;
    bool m_mostrado = false;
};
