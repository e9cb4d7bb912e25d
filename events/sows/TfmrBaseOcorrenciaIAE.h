#pragma once
// The common base of the occurrence forms of sows and boars (death, discard, pre-cull,
// reproductive losses, gilt heat, skipped heat): the kind of animal (female or boar, hidden
// where only sows are entered), the animal lookup and the date, the animal's history for the
// form's operation code with the events around the record, and the date checks in their
// order (a refused date emptied or kept as the check says). Each form gives its operation
// code, event name and what it adds.
#include "data/herd/EventosMatriz.h"
#include "data/herd/HistoricoOcorrencia.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class TvdDate;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrBaseOcorrenciaIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrBaseOcorrenciaIAE(QWidget* parent = nullptr);

    TvdRadioGroup* raTipo = nullptr;  // 0 female, 1 boar
    TvdStaticText* stId1 = nullptr;
    TvdSearch* seAnimal = nullptr;
    TvdStaticText* stdaOcorrencia = nullptr;
    TvdDate* daOcorrencia = nullptr;

    THistoricoOcorrencia Historico;
    bool PreDescarte = false;

    // The occurrence type ('1' death ... '9' pre-cull), the history's operation code.
    QChar OperacaoOcorrencia() const { return m_operacao; }
    // The event's name in the messages.
    virtual QString NomeEvento() const;
    // 'M' female, 'R' boar.
    QChar FlAnimal() const;
    // The chosen animal's key; empty when none.
    QString CdAnimal();
    // The field of the chosen animal's row; empty when none.
    QString CampoAnimal(const QString& campo);

    void SetaInfoTabela() override;
    void PreparaTela() override;

    // Resets the history state and, with an animal chosen, reads its history (events up to
    // today, or tomorrow where the form says so) and finds the events around the record.
    void CarregaHistorico();
    // The date checks; a refusal shows its message, empties the date where the check says so,
    // focuses it and aborts. Nothing while Cancelar has the focus or the date or the animal
    // is empty.
    virtual void ValidaDatas();
    // Holds the days from `inicio` to the date against the row (nmTela, nmCampo; cdFase -1:
    // any phase): outside the permitted range refused, outside the acceptable range the date
    // label marked. A missing row (or no declared field) stops with its message.
    void ValidaIntervalo(const QString& nmTela, int fase, const TLimiteLido* campo, const QDate& inicio,
                         const QString& eventoInicio, const QString& eventoFim, const QString& animal);
    // The pre-cull mark of the chosen female (mode I).
    void MarcaPreDescarte();
    // The key of the record altered or excluded; -1 in mode I.
    int ChaveRegistro();
    // The record's column (modes A and E); empty when NULL.
    QString CampoRegistro(const QString& campo);
    // A cause registered from the cause lookup: a new cause of deaths (or discards) of the
    // animal kind chosen here, those choices fixed.
    void ConfiguraCadastroCausa(QWidget* form, bool morte);
    // The cause lookup on the second row, registering deaths (or discards) of the kind chosen.
    void CriaCampoCausa(TvdSearch*& se, TvdStaticText*& st, bool morte);
    // The animal lookup of the kind chosen: females through the sow list (the standard columns
    // and `colunasExtra`; `ordemMatrizes`, when given, closes their SQL), boars that are not
    // semen through the boar list; the label follows the kind.
    void ConfiguraPesquisaOcorrencia(const TmrCustomSQL::TFiltroMatrizesSelecao& matrizes, TFiltroReprodutores reprodutores,
                                     const QStringList& colunasExtra = {}, const QString& ordemMatrizes = {});
    // Where the next row of controls goes.
    int LinhaControle(int n) const;

protected:
    void FormCreate() override;
    void SetOperacaoOcorrencia(QChar op) { m_operacao = op; }
    // Events up to tomorrow (death, discard, pre-cull) or up to today.
    void SetHistoricoAteAmanha(bool v) { m_ateAmanha = v; }
    // The female's entry date is a check of its own (not for gilt heats).
    void SetChecaEntrada(bool v) { m_checaEntrada = v; }
    bool SaindoParaCancelar() const;

private:
    QChar m_operacao = QLatin1Char('1');
    bool m_ateAmanha = false;
    bool m_checaEntrada = true;
};
