#pragma once
// A farrowing of a gestating sow: the emrParto row linked to her last mating, the piglets
// born alive entering the farrowing unit (or, with none born alive, the automatic weaning),
// and her new state. Checks the gestation length per farrowing type (a normal farrowing in
// the premature range becomes premature by itself), the duration, the counts and weights.
// The writes are TmrCustomSQL's (mrSQLPartos.cpp, mrSQLCadParto.cpp); the decisions without
// a window are in PartoRegras.
#include "data/herd/TiposRebanho.h"
#include "events/sows/TfmrBaseMatrizIAE.h"

#include <QDate>
#include <QTime>
#include <functional>

class QLabel;
class TGroupBox;
class TvdBitBtn;
class TvdComboBox;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdRadioButton;
class TvdTime;

class TfmrCadPartoIAE : public TfmrBaseMatrizIAE {
    Q_OBJECT
public:
    explicit TfmrCadPartoIAE(QWidget* parent = nullptr);

    TvdDate* daPrevisao = nullptr;
    TvdStaticText* stPrevisao = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TvdStaticText *stDataInicioParto = nullptr, *stHoraInicioParto = nullptr, *stDataFimParto = nullptr, *stHoraFimParto = nullptr;
    TvdDate *daInicioParto = nullptr, *daFimParto = nullptr;
    TvdTime *hiInicioParto = nullptr, *hiFimParto = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TvdStaticText *stVivo = nullptr, *stNatimorto = nullptr, *stMumificado = nullptr, *stMortoAoNascer = nullptr;
    TvdMoney *nuVivo = nullptr, *nuNatimorto = nullptr, *nuMumificado = nullptr, *nuMortoAoNascer = nullptr;
    TvdStaticText *stPeso = nullptr, *stPesoLeitao = nullptr;
    TvdMoney *PesoLeitegada = nullptr, *PesoLeitao = nullptr;
    TvdStaticText *stLeitoesAbaixo = nullptr, *stLeitoesEntre = nullptr, *stLeitoesAcima = nullptr;
    TvdMoney *moNuLeitoesAbaixo = nullptr, *moNuLeitoesEntre = nullptr, *moNuLeitoesAcima = nullptr;
    TGroupBox* rgTipoParto = nullptr;
    TvdRadioButton *rbNormal = nullptr, *rbInduzido = nullptr, *rbDistocico = nullptr, *rbPrematuro = nullptr,
                   *rbPrematuroDistocico = nullptr, *rbInduzidoDistocico = nullptr;
    TvdStaticText *stPesoMatriz = nullptr, *stEspessura = nullptr;
    TvdMoney *PesoMatriz = nullptr, *EspessuraToucinhoMatriz = nullptr;
    TvdComboBox* cbScoreCorporal = nullptr;
    TvdStaticText *stFuncionario = nullptr, *stSala = nullptr, *stBaia = nullptr, *stObs = nullptr;
    TvdSearch *seFuncionario = nullptr, *seSala = nullptr;
    TvdEdit *edBaia = nullptr, *edObs = nullptr;
    TvdBitBtn* btCalc = nullptr;
    QLabel* lbAvisoDesmame = nullptr;

    // The farrowing type, 1..6 (the checked button).
    int TipoParto() const;
    void SetTipoParto(int tipo);
    // True in mode I until the first farrowing is saved: the start date follows the mating.
    bool AutoData() const { return m_autoData; }

    // Shows and places the weight classes by the farm's settings and integrator.
    virtual void ConfiguraCamposLeitoes();
    // The covering of this farrowing: the sow's last (not a nurse one) in mode I, else the record's.
    virtual QString RetornaCoberturaParto();
    // The question before changing a maternity stock count dated on or after `inicio`.
    virtual bool ConfirmaAcertoEstoque(TvdQuery& query, const QDate& inicio);

    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void seMatrizvdAfterLookup(QObject* sender) override;

    // Handlers, public so that tests leave a field as the user does.
    void btConfirmarClick() override;
    void daInicioPartoExit(bool doInicio = true);
    void daFimPartoExit();
    void GroupBox1Exit();
    void rgTipoPartoEnter();
    void rgTipoPartoExit();
    void rbNormalClick();
    // `origem`: the field left (nuVivo, either weight, or null when run by the confirm).
    void PesoLeitegadaExit(QWidget* origem);
    void nuNatimortoExit();
    void nuMumificadoExit();
    void nuMortoAoNascerExit();
    void moNuLeitoesAbaixoExit();
    void PesoMatrizExit();
    void EspessuraToucinhoMatrizExit();

protected:
    void FormCreate() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool saindoParaCancelar() const;
    void recusa(QWidget* foco, const QString& mensagem, const QStringList& valores = {});
    void validaGestacao();
    void validaContagem(TvdMoney* campo, TvdStaticText* rotulo, const TLimiteLido& linha, const QString& unidade);
    bool leLimites(const TLimiteLido& campo, TLimitesValidacao& l);
    TParto parto();
    void pintaTipos();
    bool classesVisiveis() const;
    int somaClasses() const;
    void posicionaCalc();
    // A handler run by a focus change: a refusal has shown its message already.
    void protegido(const std::function<void()>& passo);

    bool m_autoData = false;
    bool m_dentroTipo = false;
    int m_vivosGravados = 0;
    QDate m_inicioGravado, m_fimGravado;
    QString m_cdMovAnimais, m_cobertura, m_ciclo;
    QDate m_dtCobertura;
    QString m_salaCobertura, m_baiaCobertura;
    int m_alturaProjeto = 0;
};
