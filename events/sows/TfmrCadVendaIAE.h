#pragma once
// The sale of sows and boars as one load: one date, buyer, invoice, value, weight, GTA and
// feed withdrawal, and the grid of the animals sold, each entered in a small panel (kind,
// animal, cull cause, exit weight) and checked against its history before it joins the grid.
// The save writes the load, one sale per animal with its automatic cull, and the animal's exit
// with "@n" after its identification; taking a stored animal out undoes its sale. The sharing
// of weight and value and the history walk are in VendaMatrizRegras, the writes in
// data/herd/VendaMatriz.
#include "events/sows/TfmrBaseOcorrenciaIAE.h"
#include "events/sows/VendaMatrizRegras.h"

class QLabel;
class QTableWidget;
class TGroupBox;
class TvdBitBtn;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdPanel;
class TvdTime;

class TfmrCadVendaIAE : public TfmrBaseOcorrenciaIAE {
    Q_OBJECT
public:
    explicit TfmrCadVendaIAE(QWidget* parent = nullptr);

    // The sale date is the base's date field under its own name.
    TvdDate* daVenda = nullptr;
    TvdStaticText* stdaVenda = nullptr;
    TvdStaticText *stCausa = nullptr, *stPeso = nullptr, *vdStaticText1 = nullptr, *stNota = nullptr, *stValor = nullptr,
                  *stdaCarrega = nullptr, *stPesoTotal = nullptr, *stGTA = nullptr, *stdaGTA = nullptr, *stdaRetirada = nullptr,
                  *sthrRetirada = nullptr;
    TvdSearch *seCausa = nullptr, *seEntidade = nullptr, *seNota = nullptr;
    TvdMoney *PesoSaida = nullptr, *moValor = nullptr, *PesoTotal = nullptr;
    TvdDate *daCarrega = nullptr, *daGTA = nullptr, *daRetirada = nullptr;
    TvdTime* hrRetirada = nullptr;
    TvdEdit* edtGTA = nullptr;
    TvdCheckBox* cbPeso = nullptr;
    TGroupBox *gbAtencao = nullptr, *GroupBox1 = nullptr, *gbGTA = nullptr, *gbRetiradaRacao = nullptr;
    QLabel *lbAtencao = nullptr, *lbObs1 = nullptr, *lbObs2 = nullptr, *lqtAnimais = nullptr;
    TvdBitBtn *btFichaNota = nullptr, *btAddAnimal = nullptr, *btEditar = nullptr, *btExcluir = nullptr;
    TvdPanel* pnbtAddHint = nullptr;
    QTableWidget* gridAnimal = nullptr;

    // cdsAnimais and cdsAnimaisExcluidos.
    TAnimaisVenda Animais;
    // Set by a customer variant: removing an animal from a sale leaves its occurrences and row.
    int FlagVariante = 0;
    // The kind written to emrVenda.flTipo and the occurrence type of the cause list; a customer
    // variant changes both.
    QChar TipoVenda = QLatin1Char('N');
    QString TipoOcorrenciaCausa = QStringLiteral("2");
    // 0 the panel adds an animal, 1 it edits the selected row.
    int EdicaoLinha = 0;
    TAnteriorVenda Anterior;  // of the animal in the panel
    QString cdCargaAnimal;

    enum Coluna { cBrinco = 0, cSexo, cCausa, cPeso, cColunas };

    QString PegaNomeTela() override { return QStringLiteral("fmrCadVendaIAE"); }
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void CarregaParametrosValidacao() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    QString PegaValorChave() override;
    QString NomeEvento() const override;

    virtual void raTipoClick();
    virtual QChar PegaTipoSaida() { return QLatin1Char('V'); }
    virtual QString PegaSituacoesAnimal();
    // The cull of an animal not culled yet; `dtSaida` and `cdOcorrencia` come back as SQL values.
    virtual void GravaOcorrenciaAutomatica(QString& dtSaida, const QString& cdAnimal, QChar flAnimal, const QDate& data,
                                           const QString& cdCausa, QString& cdOcorrencia);
    virtual void AlteraOcorrenciaAutomatica(QString& dtSaida, const QString& cdAnimal, QChar flAnimal, const QDate& data,
                                            const QString& cdCausa);
    virtual void AtualizaSaidaAnimal(const QString& id1, const QString& situacao, const QString& dtSaida, const QString& pesoSaida);

    void seAnimalvdAfterLookup();
    void seAnimalvdOnLookupError(bool& mostraMensagem);
    void seCausavdAfterLookup();
    void seNotavdAfterLookup();
    void seNotavdOnAfterCreateForm(QWidget* form);
    void btFichaNotaClick();
    void moValorChange();
    void cbPesoClick();
    void PesoSaidaExit();
    void btAddAnimalClick();
    void btEditarClick();
    void btExcluirClick();
    void daVendaEnter();
    void daVendaExit();
    void btConfirmarClick() override;

    // The panel emptied for the next animal.
    void LimpaPainel();
    // The date against the animal's previous event.
    void ValidaDataAnterior();
    // The interval from the sow's last covering for a loss cause.
    void ValidaIntervaloPerda();
    // The withdrawal period of the animal's vaccines at the date; "Não" aborts.
    void ValidaCarencia(QChar flAnimal, const QString& cdAnimal, const QDate& data);
    // The selected grid row; -1 when none.
    int LinhaAtual() const;
    void PosicionaLinha(int linha);

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The animal and cause lookups of the kind chosen.
    void configuraPesquisas();
    void carregaCausas(bool somenteAtivas);
    QString cdCausa();
    void atualizaGrade();
    void atualizaBotaoAdd();
    void atualizaQuantidade();
    void gravaAnimal(int linha);
    void excluiAnimal(const TAnimalVenda& a);
    void gravaLogVenda(QChar operacao, const QString& cdVenda);
    bool editandoVendaGravada() const;

    QDate m_dataEntrada;       // of the date field, when the user entered it
    bool m_temDataEntrada = false;
    double m_valorAbertura = 0;  // the value when the load was opened
    QString m_ultimaVenda;
    QChar m_operacaoVenda = QLatin1Char('I');
    bool m_gravando = false;
};
