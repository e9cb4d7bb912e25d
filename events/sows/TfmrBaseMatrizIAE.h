#pragma once
// The common base of the entry forms that record an event of one sow (mating, farrowing,
// piglet death, weaning): the sow lookup that loads her history and remembers the events
// around the one being entered or edited, the explanation of a refused sow, the pre-cull
// warning on her label, and the collapsible panel of her lifetime indices (open or closed
// per form in Sistema.ini). Subclasses set the operation code in SetaInfoTabela.
#include "core/herd/OrdemEventos.h"
#include "data/herd/PercursoHistorico.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"
#include "ui/forms/IFormEventoMatriz.h"

#include <QHash>

class QLabel;
class TvdBitBtn;
class TvdLabel;
class TvdPanel;
class TvdSearch;
class TvdStaticText;

class TfmrBaseMatrizIAE : public TfmrFormConfirmarCancelarCadFase, public IFormHistoricoMatriz {
    Q_OBJECT
public:
    explicit TfmrBaseMatrizIAE(QWidget* parent = nullptr);
    ~TfmrBaseMatrizIAE() override;

    TvdSearch* seMatriz = nullptr;
    TvdStaticText* stMatriz = nullptr;
    TvdBitBtn* btInfo = nullptr;
    TvdPanel* pnInfoMatriz = nullptr;
    TvdLabel* vdLabel1 = nullptr;  // the panel's title
    TvdQuery qyInfo;
    // The sow's history: the form's own query, or the one the hub handed over (not owned).
    TvdQuery* qyDadosMatriz = nullptr;

    // The events around the one being entered (previous) or edited (previous and next); an
    // invalid date means none.
    TEventoVizinho OperacaoAnterior, OperacaoPosterior;
    int cdOperacaoAnterior = -1;
    // Mode I: the form's own operation code; mode A: the code of the sow's latest event.
    QChar UltimaOperacao;
    bool PreDescarte = false;

    // "C" mating, "P" farrowing, "O" piglet death, "D" weaning: set in SetaInfoTabela.
    QChar OperacaoMatriz() const { return m_operacaoMatriz; }
    void SetOperacaoMatriz(QChar op) { m_operacaoMatriz = op; }
    // Off when the hub already read the record's history into the query it handed over.
    bool RecarregaHistorico() const { return m_recarregaHistorico; }
    void SetRecarregaHistorico(bool v) override { m_recarregaHistorico = v; }
    // The hub's history query in place of the form's own; null gives the own one back.
    void SetHistoricoMatriz(TvdQuery* historico) override;
    // The history as last walked.
    const THistoricoMatriz& Historico() const { return m_historico; }
    // The sow the panel shows ("-1": none).
    QString MatrizInfo() const { return m_matrizInfo; }
    int LarguraProjeto() const { return m_largura; }

    // Fills the panel with the sow's indices; "-1" empties it.
    virtual void CarregaInfoMatriz(TvdQuery& dados, const QString& cdMatriz);
    // Days in gestation of the sow a farrowing lookup refused (0..255).
    virtual quint8 PegaDiasGestacao();

    void LimpaCampos() override;
    void PreparaTela() override;

    // Runs after every lookup of seMatriz; subclasses call it first in their own.
    virtual void seMatrizvdAfterLookup(QObject* sender);
    void seMatrizvdOnLookupError(QObject* sender, bool& mostraMensagem);
    void btInfoClick();
    // "dd-mm-yy" or "dd.mm.yyyy" as a short date in the farm's calendar mode; a text that
    // is no date shows its message and aborts.
    QString eventoFormataDataCalendario(const QString& texto);

    // The value labels of the panel, by the column they show.
    QLabel* ValorInfo(const QString& coluna) const { return m_valores.value(coluna.toLower()); }

protected:
    void FormCreate() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;
    // The sow a farrowing lookup refused, while PegaDiasGestacao runs.
    int MatrizRecusada() const { return m_matrizRecusada; }

private:
    void montaPainel();
    // CarregaInfoMatriz on qyInfo; a failure is logged and leaves the panel empty.
    void mostraInfo(const QString& cdMatriz);
    void posicionaBotaoInfo();
    void centraliza();
    void marcaPreDescarte(const QString& flag, int cdMatriz);
    void pintaValores();
    void aplicaHistorico(const TOperacoesVizinhas& v);

    TvdQuery m_historicoProprio;
    THistoricoMatriz m_historico;
    QHash<QString, QLabel*> m_valores;
    QChar m_operacaoMatriz;
    bool m_recarregaHistorico = true;  // from construction, so a hub may clear it before the form is prepared
    QString m_matrizInfo = QStringLiteral("-1");
    int m_largura = 0, m_altura = 0;
    int m_matrizRecusada = -1;
};
