#pragma once
// Registration of a female entering the breeding herd: a gilt, a sow with farrowings behind
// her or a sow bought pregnant (who gets the covering her farrowing will need). The writes
// and checks are TmrCustomSQL's (mrSQLCadMatriz.cpp); the form proposes dates from the
// farm's goals and keeps the typed values between insertions.
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/forms/IFormEventoMatriz.h"

class TvdEdit;
class TvdDate;
class TvdMoney;
class TvdSearch;
class TvdStaticText;
class TvdRadioGroup;
class TvdPanel;
class TvdBitBtn;
class TGroupBox;
class QLabel;

class TfmrCadMatrizIAE : public TfmrFormConfirmarCancelarCadFase, public IFormEntradaMatriz {
    Q_OBJECT
public:
    explicit TfmrCadMatrizIAE(QWidget* parent = nullptr);

    TvdRadioGroup* rgTipoFemea = nullptr;
    TvdStaticText *stId1, *stId2, *stNota, *stCiclo, *Statictext5, *stdtNascimento, *stCobertura, *stPeso, *Statictext7,
        *Statictext2, *Statictext1, *stObs, *stSala, *stBaia;
    TvdEdit *edId1, *edId2, *edObs, *edBaia;
    TvdSearch *seNota, *seRaca, *seEntidade, *seSala;
    TvdMoney *nuCiclos, *PesoEntrada, *vlCompra;
    TvdDate *daEntrada, *daNascimento, *daCobertura;
    QLabel *lbIdade, *lbCobertura;
    TvdBitBtn *btFichaNota, *btCiclo, *btInfo;
    TvdPanel* pnLocalizacao = nullptr;
    TvdRadioGroup* rgMotivoEntrada = nullptr;
    TGroupBox* gbCiclo = nullptr;

    // 0 gilt, 1 sow, 2 sow bought pregnant.
    int TipoFemea() const;
    void SetPermiteAlterarEntrada(bool permite) override { m_permiteAlterarEntrada = permite; }

    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    virtual void AjustaTela();
    virtual void GravaCoberturaCompra(const QString& cdMatriz);
    virtual void PosicionaLocalizacao();

    void rgTipoFemeaClick();
    void nuCiclosExit();
    void daEntradaExit(TvdDate* sender);
    void edId1Exit();
    void PesoEntradaExit();
    void btCicloClick();
    void btInfoClick();
    void btFichaNotaClick();
    // The note-total question first: "Não" leaves the form as it is.
    void btConfirmarClick() override;
    // Multiplier edition: the breed of a sow already covered stays.
    bool PermiteAlterarRaca();
    bool ValidaPeriodoNaAlteracao() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    TmrCustomSQL::TCadastroMatriz cadastro() const;
    TmrCustomSQL::TMetasCadMatriz metas() const;
    bool saindoParaCancelar() const;
    void recusa(QWidget* foco, const QString& mensagem, const QStringList& valores = {});
    void ajustaPesquisaSala();
    bool podeIncluirEm(const QString& tela) const;

    int m_larguraCheia = 0;
    int m_cicloAjustado = -1;
    int m_cicloGravado = 0;
    QString m_estadoGravado;
    double m_vlCompraGravado = 0;
    bool m_reposicaoInterna = false;
    bool m_permiteAlterarEntrada = true;
    QDate m_ultimaEntrada;
    QString m_entradaGravada;
    QString m_racaGravada, m_notaGravada;
};
