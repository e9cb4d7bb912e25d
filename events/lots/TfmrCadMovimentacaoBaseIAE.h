#pragma once
// The base of every entry form that moves animals of a lot of growing pigs (deaths,
// purchases, sales and other exits, transfers): the lot and location lookups with the lot's
// balance, the date kept inside the lot's life in the phase, the quantity against the
// balance, the lot's age against the screen's limits, the withdrawal question on sales, and
// the save that is proven by replaying the lot's stock (a day below zero rolls it all back).
// Subclasses set the movement letter and operation name in PreparaTela before calling it,
// and add their values in PegaValoresMovimento after the inherited ones.
#include "data/herd/TiposRebanho.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

#include <QDate>
#include <functional>

class QLabel;
class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdPanel;
class TvdSearch;
class TfvdFormPreview2002;
class TvdStaticText;

// The values of the movement row. Codes are digits or "NULL"; the date, quantity and numbers
// are typed, the writer quotes them.
struct TValoresMovimento : TMovimentoAnimais {
    QString cdEmpresa;
};

class TLimiteLido;

class TJanelaGrafico;
class TfmrCadMovimentacaoBaseIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadMovimentacaoBaseIAE(QWidget* parent = nullptr);

    TvdStaticText *stLote = nullptr, *stData = nullptr, *stQuantidade = nullptr, *stLocalizacao = nullptr;
    TvdSearch *seLote = nullptr, *seSalaLote = nullptr;
    TvdDate* daMovimentacao = nullptr;
    TvdMoney* qtAnimais = nullptr;
    TvdPanel* pnLocalizacaoLote = nullptr;
    QLabel *lbSaldo = nullptr, *lbSaldo2 = nullptr, *lbSaldo3 = nullptr;
    TvdBitBtn *btRel = nullptr, *btGrafico = nullptr, *btCalc = nullptr;
    // Tests replace how the lot card's preview is shown (the default runs it modally).
    std::function<void(TfvdFormPreview2002&)> MostraPreviewFicha;
    // Tests replace how the lot mortality chart is shown (the default runs it modally).
    std::function<void(TJanelaGrafico&)> MostraJanelaGrafico;

    // Set by the subclass before the inherited PreparaTela.
    QChar TipoMovimento = QLatin1Char('O');
    QString NomeOperacao;
    double PrecoKg = 0;
    QDate DataMediaNascimento;  // of the lot chosen

    // The stored row (modes A and E).
    struct TArmazenado {
        QString cdMovAnimais, cdLote, cdLote2, cdFase, cdNota, cdEntidade, cdSalaLote;
        QDate dtMovimentacao;
        int qtAnimais = 0;  // signed as stored
    } Armazenado;

    // The virtual operations, in their order.
    virtual void PegaValoresMovimento(TValoresMovimento& v);
    virtual void ExcluiMovimento();
    virtual bool TemLote();
    virtual QString PegaCodigoLote();
    virtual QString PegaNomeLote();
    virtual QString PegaCodigoSalaLote(bool padraoNulo);
    virtual void PosicionaSaldo();
    virtual void AposIncluirMovimento(const QString&) {}
    virtual void AposAlterarMovimento(const QString&) {}
    virtual void AposExcluirMovimento(const QString&) {}
    virtual void ConfiguraLocalizacaoLote();
    virtual void AtualizaSaldo();
    virtual void CalculaSaldoLote();
    virtual void LimpaSaldo();
    virtual void AjustaFaseMaternidade();
    virtual bool ValidaQuantidadeDisponivel(const QString& cdLote, const QString& cdFase);
    // Whether the confirm check compares the quantity with the lot's balance; a variant that
    // tests the stock once the movement is written turns it off there.
    virtual bool ConfereSaldoNaConfirmacao() { return true; }

    int GetSaldo() const { return m_saldo; }
    void SetSaldo(int s) { m_saldo = s; }
    bool GetSelecionaSalaUnica() const { return m_salaUnica; }
    void SetSelecionaSalaUnica(bool v) { m_salaUnica = v; }
    // The phase the movement is written in: the default phase, or the designated lookup's.
    int DefineFaseMovimento();
    int FasePadrao = -1;
    TvdSearch* PesquisaFase = nullptr;

    void VerificaPeriodoCarenciaVacina(const QString& cdFase, const QString& cdLote, const QDate& data);
    bool MovimentoAlterado();
    QString AcrescentaQuantidadeDisponivel(const QString& mensagem, int quantidade);
    void ImprimeFichaLote(const QString& cdLote, const QString& cdFase);
    void MostraGraficoMortalidade(const QString& cdLote, const QString& cdFase, const QString& nmLote);

    // The lot-has-animals check of AtualizaSaldo.
    void AposBloquearAlteracao() override;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    QString ProximoCodigo() override { return {}; }
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;

    void seLotevdAfterLookup();
    void seLotevdOnLookupError(bool& mostraMensagem);
    void seSalaLotevdAfterLookup() { AtualizaSaldo(); }
    virtual void daMovimentacaoExit();
    virtual void qtAnimaisExit();
    void btRelClick();
    void btGraficoClick();

    // The lot of the stored row (modes A and E), read before the controls are filled: the
    // subclasses list that lot alone. "-1" when there is none.
    QString LoteArmazenado();
    // Positions the screen's validation parameters on the field; false when the screen has
    // no row for it (then no limit applies).
    bool PosicionaParametro(const TLimiteLido& campo);
    // The farm's fixed lot of phases 7 and 9, "" for the others.
    QString LoteFixoDaFase() const;
    // Rows of the form's main panel: a label and its control on the next free row.
    int ProximaLinha() const { return m_y; }
    TvdStaticText* AdicionaLinha(const char* nome, const QString& texto, QWidget* campo, int alturaExtra = 0);

protected:
    void FormCreate() override;
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;
    bool saindoParaCancelar() const;
    // True for the letters whose quantity leaves the lot.
    static bool ESaida(QChar tipo) { return QStringLiteral("FLMORSV").contains(tipo); }
    QString faseTexto() const { return QString::number(cdFase); }
    // The balance message: positive balance "up to n", none the no-piglets message.
    void recusaQuantidade(bool naSaida);
    // The refusal of a change whose piglets later movements of the lot already used; the
    // caller throws after it.
    void MensagemLeitoesUsados(bool exclusao, const QDate& data, const QString& nomeLote);
    // The hub lists a transfer by its exit row: move the form's key from the entry row to it.
    void PosicionaNaSaida(const QString& cdEntrada);

private:
    void posicionaCalc();
    void configuraSalas(bool somentePositivos);
    int m_saldo = 0;
    bool m_salaUnica = true;
    int m_y = 0;
    bool m_localizacaoConfigurada = false;
};
