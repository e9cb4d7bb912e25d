#pragma once
// Registration of a male of the breeding herd or of a semen batch (a row of emrReprodutor
// marked as semen). The writes and checks are TmrCustomSQL's (mrSQLCadReprodutor.cpp); a
// semen is retired by deactivation, which frees its identification for a new batch.
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class TvdEdit;
class TvdDate;
class TvdMoney;
class TvdSearch;
class TvdStaticText;
class TvdRadioGroup;
class TvdPanel;
class TvdBitBtn;
class TvdCheckBox;
class QLabel;

class TfmrCadReprodutorIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadReprodutorIAE(QWidget* parent = nullptr);

    TvdRadioGroup* raTipo = nullptr;
    TvdStaticText *stId1, *stId2, *stNota, *Statictext5, *vdStaticText1, *stPeso, *stValor, *Statictext2, *Statictext1;
    TvdEdit *edId1, *edId2;
    TvdSearch *seNota, *seRaca, *seEntidade;
    TvdMoney *PesoEntrada, *vlCompra;
    TvdDate *daEntrada, *daNascimento;
    QLabel* lbIdade = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    TvdPanel *pnTipoMacho, *pnSemenDesativado;
    TvdRadioGroup* rgTipoMacho = nullptr;
    TvdCheckBox* ckNaoUtilizado = nullptr;

    bool Semen() const;

    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    bool ValidaPeriodoNaAlteracao() override;
    void PreparaTela() override;
    // The layout of a male or of a semen.
    virtual void AjustaTipoReprodutor();
    virtual bool MostraDataNascimentoSemen() { return false; }
    // The form's height from its visible panels, and the age label beside the birth date.
    virtual void PosicionaIdade();
    // Re-stacks the visible rows and panels; their total height.
    virtual int AjustaAlturaPaineis();

    void raTipoClick();
    void daEntradaExit(TvdDate* sender);
    void edId1Exit();
    void PesoEntradaExit();
    void vlCompraChange();
    void ckNaoUtilizadoClick();
    void seNotavdAfterLookup();
    void btFichaNotaClick();
    // The note-total question first: "Não" leaves the form as it is.
    void btConfirmarClick() override;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    TmrCustomSQL::TCadastroReprodutor cadastro() const;
    bool saindoParaCancelar() const;
    void recusa(QWidget* foco, const QString& mensagem, const QStringList& valores = {});
    QString termoMacho() const;

    bool m_reposicaoInterna = false;
    bool m_preenchendo = false;
    double m_vlCompraGravado = 0;
    QString m_entradaGravada, m_notaGravada, m_racaGravada, m_situacaoGravada;
};
