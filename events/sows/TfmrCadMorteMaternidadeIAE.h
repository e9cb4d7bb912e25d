#pragma once
// Deaths of piglets of one lactating sow's litter: one maternity exit ('O', phase 2) tied to
// the farrowing. The quantity is bounded by what the litter holds, and after the write the
// litter is replayed day by day (no day may go negative), which also settles the sow's state.
// The weaning form opens it for the sow being weaned (a preset sow) and reads MorteIncluida.
#include "data/herd/MatrizLactanteController.h"
#include "data/herd/PerguntasMaternidade.h"
#include "data/herd/TiposRebanho.h"
#include "events/sows/TfmrBaseMatrizIAE.h"

class TvdDate;
class TvdMoney;
class TvdTime;

class TfmrCadMorteMaternidadeIAE : public TfmrBaseMatrizIAE {
    Q_OBJECT
public:
    explicit TfmrCadMorteMaternidadeIAE(QWidget* parent = nullptr);

    TvdStaticText *stData = nullptr, *stQuantidade = nullptr, *stCausa = nullptr, *stFuncionario = nullptr, *stHora = nullptr;
    TvdDate* daMovimentacao = nullptr;
    TvdMoney* qtAnimais = nullptr;
    TvdSearch *seCausa = nullptr, *seFuncionario = nullptr;
    TvdTime* Hora = nullptr;
    QLabel *lbIdade = nullptr, *lbSaldo = nullptr, *lbAviso = nullptr;

    THistoricoMatrizLactante HistoricoLactante;
    // A sow preset by the opener ("-1": none); set before PreparaTela.
    QString cdMatrizFixa = QStringLiteral("-1");
    // True once a death was inserted during the form's life.
    bool MorteIncluida = false;
    // The question when the litter ends without piglets (the dialog; tests answer it).
    TPerguntaMatrizSemLeitoes PerguntaSemLeitoes;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    virtual void AjustaAltura();

    void seMatrizvdAfterLookup(QObject* sender) override;
    void daMovimentacaoExit();
    void ValidaDataMorte();
    void btConfirmarClick() override;
    void btInfoClickMorte();
    // The cause form opened by the cause lookup registers a piglet death cause.
    void seCausavdOnAfterCreateForm(QObject* sender, QWidget* form);

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool saindoParaCancelar() const;
    void listaFuncionarios(const QString& incluido);
    TMorteMaternidade morte() const;

    int m_alturaProjeto = 0;
    QString m_cdParto;  // the farrowing of the record edited
    QString m_chave;    // the record's own key (modes A and E)
};
