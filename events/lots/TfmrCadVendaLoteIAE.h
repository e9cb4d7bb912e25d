#pragma once
// The sale of a load of animals taken from one or more lots of the phase: the lots of the load
// are rows of a grid filled through an entry panel (lot, room, quantity, cause, weight), the
// load shares one date, buyer, invoice, value, total weight, GTA and carcass typing. Each row
// becomes one sale movement pointing to the load record; the balance offered for a lot already
// in the load discounts what its rows take. Every new operation is virtual so that customer
// variants can replace it.
#include "data/herd/LinhasVendaLote.h"
#include "events/lots/TfmrCadCompraVendaBaseIAE.h"

#include <QAbstractTableModel>
#include <memory>

class QTableView;
class TEscopoGranja;
class TGroupBox;
class TvdCheckBox;
class TvdRadioButton;
class TvdRadioGroup;
class TvdTime;
class TvdEdit;

// The grid's view of the load's rows (only the visible ones).
class TModeloLinhasVendaLote : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloLinhasVendaLote(TLinhasVendaLote& linhas, QObject* parent = nullptr);
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The field shown in a column.
    static QString Campo(int coluna);
    static int Coluna(const QString& campo);
    void Atualiza();

private:
    TLinhasVendaLote& m_linhas;
};

class TfmrCadVendaLoteIAE : public TfmrCadCompraVendaBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadVendaLoteIAE(QWidget* parent = nullptr);
    ~TfmrCadVendaLoteIAE() override;

    TvdRadioGroup* rgTipoVenda = nullptr;
    TGroupBox* gbTipoVenda = nullptr;
    TvdRadioButton *rbVendaExterna = nullptr, *rbVendaGranjaMirel = nullptr;
    TvdStaticText* stCausa = nullptr;
    TvdSearch* seCausa = nullptr;
    TvdCheckBox* cbPeso = nullptr;
    TvdBitBtn* btAddAnimal = nullptr;
    QLabel* pnbtAddHint = nullptr;
    QTableView* gridLote = nullptr;
    TvdBitBtn *btEditar = nullptr, *btExcluir = nullptr;
    QLabel *lqtAnimais = nullptr, *lbPesoTotal = nullptr;
    TvdStaticText* stPesoTotal = nullptr;
    TvdMoney* PesoTotal = nullptr;
    TvdStaticText *stGranja = nullptr, *stLoteDestino = nullptr, *stSalaLote2 = nullptr;
    TvdSearch *seGranja = nullptr, *seLoteDestino = nullptr, *seSalaLote2 = nullptr;
    TvdPanel* pnLocalizacaoLote2 = nullptr;
    TvdCheckBox* cbGTA = nullptr;
    TvdStaticText* stdaCarrega = nullptr;
    TvdDate* daCarrega = nullptr;
    TGroupBox *gbGTA = nullptr, *gbRetiradaRacao = nullptr, *gbTipificacao = nullptr;
    TvdEdit* edtGTA = nullptr;
    TvdDate *daGTA = nullptr, *daRetirada = nullptr;
    TvdTime* hrRetirada = nullptr;
    TvdMoney *pesoCarcaca = nullptr, *peCarneMagra = nullptr, *peBonificacao = nullptr, *moEspToucinho = nullptr;

    // The rows of the load (the grid's data set).
    TLinhasVendaLote cdsGLote;
    TModeloLinhasVendaLote* ModeloLote() const { return m_modelo; }
    // The selected visible row; -1 when none.
    int LinhaAtual() const;
    void PosicionaLinha(int visivel);

    QChar OperacaoAbertura() const { return m_operacaoAbertura; }
    QString CargaAnimal() const { return m_cdCargaAnimal; }
    int PesoIndividual() const { return m_pesoIndividual; }
    QChar TipoVenda() const { return m_tipoVenda; }
    bool EditandoLinha() const { return m_editandoLinha; }
    double PrecoPorKg() const { return PrecoKg; }

    // ---- overrides of the bases, in their order ----
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    QString PegaValorChave() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreparaTela() override;
    void AposBloquearAlteracao() override;
    bool TemLote() override;
    QString PegaCodigoLote() override;
    QString PegaNomeLote() override;
    void ConfiguraLocalizacaoLote() override;
    void CalculaSaldoLote() override;
    int PegaCodigoTipo() override { return cdFase == 6 ? 7 : 6; }
    void PreencheEntidadePadrao() override;
    void ValidaPesoMedio(double media) override;

    // ---- new operations, in order ----
    virtual void DefinePesoIndividual(int modo);
    virtual void DefinePesoMedioUnico(bool mesmaMedia);
    virtual void ConfiguraTipoLeitao();
    virtual void ConfiguraPesquisaLote(bool paraInclusao);
    virtual void LimpaLinhaLote();
    // Asked before a new row is appended ('I') and for each stored row loaded (the opening
    // mode); 0 or less refuses a new row.
    virtual int ValidaLinhaLote(const QString& cdLote, const QString& nmLote, const QString& cdSala, const QString& cdMovAnimais,
                                QChar operacao);
    virtual void AposAdicionarLote() {}
    virtual void GravaCompraOutraGranja();
    virtual void ExcluiCompraOutraGranja(const QString& cdMovAnimais2);
    virtual void InsereCompraOutraGranja();
    virtual void SincronizaCheckPeso();
    virtual void LeCheckPeso();
    virtual void ConfiguraCamposPeso();
    virtual void RemoveLinhaLote();
    virtual void CarregaLinhaLote();
    virtual void GravaLinhaLote();
    virtual QString MontaNomeOperacao();
    virtual bool VerificaOutrasGranjas();
    virtual bool UsaTipificacaoCarcaca();
    virtual bool UsaLocalizacaoLote();
    virtual bool GranjaUsaLocalizacao();
    // The weight and value of the row being saved as SQL literals ("NULL" when none).
    virtual void PegaValorPesoLinha(QString& peso, QString& valor);
    virtual void PegaValoresGTA(QString& gta, QString& dataGTA, QString& dataCarrega, QString& dataRetirada, QString& horaRetirada);
    virtual void ExcluiItemVenda();
    virtual void AposGravarItemVenda() {}
    virtual void AntesGravarItemVenda() {}
    virtual void PreencheDadosCarga(TvdQuery& carga);
    virtual void PreencheLinhaLote(TvdQuery& movimento);

    // ---- sale to another farm of the database ----
    // Re-checks a destination lot after its purchase was removed or replaced: refused (with
    // the lot and farm named) when its animals were used by later movements.
    void ValidaLoteDestino(QChar modo, const QString& cdEmpresa, const QString& cdSala, const QString& cdLote, const QString& cdFase);
    // The destination-lot lookup of the farm, with that farm's hospital setting.
    void ConfiguraPesquisaLoteDestino(const QString& situacoes, const QString& cdEmpresa, bool incluiHospital);
    QString PegaFaseDestino();
    void seGranjavdAfterLookup();
    void seLoteDestinovdAfterLookup();
    bool OutrasGranjas() const { return m_outrasGranjas; }
    // The purchase paired with a sale row, as stored.
    struct TParceiroVenda {
        bool existe = false;
        QString cdFase, cdEmpresa, cdLote, cdSala;
    };
    TParceiroVenda LeParceiro(const QString& cdMovAnimais2);

    // ---- handlers ----
    // Virtual: a customer's form lays the invoice, buyer and value out its own way after them.
    virtual void rgTipoVendaClick();
    virtual void rbVendaExternaClick();
    void rbVendaGranjaMirelClick();
    void seLotevdAfterLookupVenda();
    void seLotevdOnClear();
    void seNotavdAfterLookupVenda();
    void seCausaExit();
    void seCausavdOnAfterCreateForm(QObject* sender, QWidget* form);
    void PesoExitVenda();
    void PesoTotalChange();
    void PesoTotalExit();
    void cbPesoClick();
    void cbGTAClick();
    void btAddAnimalClick();
    void btAddAnimalEnter();
    void btAddAnimalExit();
    void btEditarClick();
    void btExcluirClick();
    void btConfirmarClick() override;
    void gridLoteDblClick();
    // True when the key was the grid's (every key pressed in the grid is).
    bool gridLoteKeyDown(int tecla);
    void daMovimentacaoEnter();
    void daMovimentacaoExit() override;

    // The balance less the other rows of the same lot and room (from the row being saved
    // while a save runs); used by CalculaSaldoLote and by the customer variants.
    void DescontaQuantidadesGrid();

    // The total quantity: the aggregate, or the value frozen while a save runs.
    int QuantidadeTotal() const;
    void AtualizaTotais();
    void AtualizaPesoTotal();
    void AtualizaBotaoAdicionar();

protected:
    void FormCreate() override;
    void FormShow() override;
    // The lot's balance on the quantity row: beside the lot it ran into the load's values.
    void PosicionaSaldo() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    QChar m_operacaoAbertura = QLatin1Char('I');
    QString m_cdCargaAnimal;
    int m_pesoIndividual = 0;
    QChar m_tipoVenda = QLatin1Char('N');
    bool m_editandoLinha = false;
    bool m_gravando = false;
    int m_qtdTotalCongelada = 0;
    int m_linhaGravando = -1;  // visible row being saved
    QString m_campoCausa = QStringLiteral("flLeitao");
    QString m_chaveLog;
    bool m_contaAbate = false;
    bool m_outrasGranjas = false;
    QString m_faseDestino;
    QString m_ultimaCompra;
    // The farm as it was when the form was created.
    QString m_empresaInicial, m_filtroInicial, m_spsInicial;
    QDate m_dataAoEntrar;
    QDate m_dataCarregada;  // the stored load's sale date
    bool m_dataArmada = false;

private:
    // The buying farm made current while a lot or room is registered from its lookups.
    std::unique_ptr<TEscopoGranja> m_escopoCadastro;
    void montaLayout();
    void trocaOperacao(QChar op);
    QString salaDoPainel() const;
    QString nomeSalaDoPainel();
    TModeloLinhasVendaLote* m_modelo = nullptr;
};
