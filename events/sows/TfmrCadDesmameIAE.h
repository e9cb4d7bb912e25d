#pragma once
// The weaning of one lactating sow: how many piglets leave her into which lot (normal,
// partial or null weaning), with their weight, the litter's received, donated and dead
// piglets, the sow's data and where she and the lot go. The writes are TmrCustomSQL's
// (RegistraDesmame, ExcluiDesmameRegistrado in mrSQLDesmameEntrada.cpp).
#include "data/herd/DesmameEntrada.h"
#include "events/sows/CadDesmameIAEController.h"
#include "events/sows/TfmrBaseMatrizIAE.h"

class QComboBox;
class TGroupBox;
class TvdDate;
class TvdEdit;
class TvdMoney;

class TfmrCadDesmameIAE : public TfmrBaseMatrizIAE {
    Q_OBJECT
public:
    explicit TfmrCadDesmameIAE(QWidget* parent = nullptr);

    TvdStaticText *stDataDesmame = nullptr, *stPrevisao = nullptr, *stRecebido = nullptr, *stDoado = nullptr, *stMorto = nullptr,
                  *stJahDesmamado = nullptr, *stDesmamado = nullptr, *stPesoLeitegada = nullptr, *stPesoLeitao = nullptr,
                  *stLote = nullptr, *stSalaLote = nullptr, *stSala = nullptr, *stBaia = nullptr, *stObsLote = nullptr,
                  *stPesoMatriz = nullptr, *stEspessura = nullptr, *stScore = nullptr, *stObs = nullptr;
    TvdDate *daDesmame = nullptr, *daPrevisao = nullptr;
    TGroupBox* gbDesmamados = nullptr;
    TvdMoney *nuRecebido = nullptr, *nuDoado = nullptr, *nuMorto = nullptr, *nuJahDesmamado = nullptr, *nuDesmamado = nullptr,
             *nuDesclassificado = nullptr, *PesoLeitegada = nullptr, *PesoLeitao = nullptr, *PesoMatriz = nullptr,
             *EspessuraToucinhoMatriz = nullptr;
    TvdSearch *seLote = nullptr, *seSalaLote = nullptr, *seSala = nullptr;
    TvdEdit *edBaia = nullptr, *ebObsLote = nullptr, *edObs = nullptr;
    QComboBox* cbScoreCorporal = nullptr;
    TvdBitBtn *btLeitao = nullptr, *btCriaLoteEspecial = nullptr, *btLote = nullptr, *btFichaLote = nullptr, *btCalc = nullptr;
    TvdPanel *pnLocalizacaoLote = nullptr, *pnLocalizacao = nullptr;
    QLabel *lbDesmame = nullptr, *lbSaldoLote = nullptr, *lbVivos = nullptr, *lbSaldo = nullptr, *lbMaeDeLeite = nullptr,
           *lbAvisoLote = nullptr;

    // The litter of the chosen sow.
    QString cdParto, cdCobertura;
    QDate dtParto, dtMediaNascimento;
    double PesoMedioNascimento = 0;
    int nuVivo = 0, SaldoDesmame = 0;
    int RecebidoMinimo = 0, DoadoMinimo = 0;  // what the movements recorded
    QString SalaAtualMatriz;
    QChar TipoDesmame = QLatin1Char('N');  // 'N' normal, 'P' partial, '0' null
    bool PrimeiraMatriz = false;
    bool MaeDeLeite = false;
    int FaseInicialLote = 0;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    virtual void CarregaDadosParto(bool mantemDigitados = false);
    // The weaning-entries report of the chosen lot: one row per weaning into it, and its totals.
    virtual void AbreDadosFormacaoLote();
    TvdQuery qyFormacaoLote, qyFormacaoLoteTotais;

    void seMatrizvdAfterLookup(QObject* sender) override;
    void daDesmameExit();
    void ValidaDataDesmame();
    void nuRecebidoExit(TvdMoney* sender);
    void nuDesmamadoExit(bool saiuDoCampo);
    void PesoLeitegadaExit();
    void AtualizaTipoDesmame();
    void seLotevdAfterLookup();
    // Creates or selects the lot named by week and year; `silencioso` never refuses.
    void CriaLoteSemana(bool silencioso);
    // With the tattoo integrator, in its language: a crossed litter without tattooed piglets
    // asks before weaning; "No" clears the sow and aborts.
    void PerguntaTatuagens();
    void btCriaLoteEspecialClick();
    void btLeitaoClick();
    void btLoteClick();
    void btFichaLoteClick();
    void btConfirmarClick() override;
    TContagemDesmame Contagem() const;

protected:
    void FormCreate() override;

private:
    bool saindoParaCancelar() const;
    bool pesoPorLeitegada() const;
    void recusa(QWidget* foco, const QString& mensagem, const QStringList& valores = {});
    void leParto(const QString& condicao);
    void listaLotes(bool todos);
    TGravacaoDesmame gravacao();
    void zeraContagens();

    QChar m_tipoAnterior = QLatin1Char('N');
    QString m_chave;
    int m_desmamadoGravado = 0;
    QString m_cdMovGravado, m_cdLoteGravado, m_salaLoteGravada;
    QDate m_dtGravado;
    bool m_parcialGravado = false;
    bool m_registroSemSala = true;
    int m_alturaProjeto = 0;
};
