#pragma once
// The mating of a sow or gilt: one covering with up to six services (natural mount or
// insemination), as many as the farm performs per heat. A new covering moves the sow to
// gestation (a lactating one stays lactating), opens her cycle, records her room and, for
// a sow mated again, her return to heat. The writes are TmrCustomSQL's
// (mrSQLCadCobertura.cpp), the rules without a window in CoberturaRegras.
#include "events/sows/CoberturaRegras.h"
#include "events/sows/TfmrBaseMatrizIAE.h"
#include "data/herd/mrCustomSQL.h"

#include <array>

class QLabel;
class TGroupBox;
class TvdCheckBox;
class TvdComboBox;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdTime;

class TfmrCadCoberturaIAE : public TfmrBaseMatrizIAE {
    Q_OBJECT
public:
    explicit TfmrCadCoberturaIAE(QWidget* parent = nullptr);
    ~TfmrCadCoberturaIAE() override;

    // One service row: date, hour, boar or semen, employee and the I.A. box.
    struct TLinhaServico {
        TvdDate* data = nullptr;
        TvdTime* hora = nullptr;
        TvdSearch* reprodutor = nullptr;
        TvdSearch* funcionario = nullptr;
        TvdCheckBox* ia = nullptr;
    };
    TGroupBox* gbMontas = nullptr;
    std::array<TLinhaServico, CoberturaRegras::kMaximoServicos> Servicos;
    // Row 1, under the names the rest of the system knows.
    TvdDate* daCobertura = nullptr;
    TvdTime* hiCobertura = nullptr;
    TvdSearch* seReprodutor = nullptr;
    TvdSearch* seFuncionario = nullptr;
    TvdCheckBox* cbIA = nullptr;
    TvdStaticText *stDataCobertura = nullptr, *stHora = nullptr, *stReprodutor = nullptr, *stFuncionario = nullptr, *stIA = nullptr;

    TvdEdit* edObs = nullptr;
    TvdMoney* PesoMatriz = nullptr;
    TvdMoney* EspessuraToucinhoMatriz = nullptr;
    TvdComboBox* cbScoreCorporal = nullptr;
    TvdDate* PrevisaoParto = nullptr;
    TvdSearch* seSala = nullptr;
    TvdEdit* edBaia = nullptr;
    TvdSearch* seGrupoCobertura = nullptr;
    TvdCheckBox* cbFicha = nullptr;
    TvdStaticText *stObs = nullptr, *stPesoMatriz = nullptr, *stEspessuraToucinhoMatriz = nullptr, *stPrevisaoParto = nullptr,
                  *stSala = nullptr, *stBaia = nullptr, *stGrupoCobertura = nullptr;
    QLabel *lbCiclo = nullptr, *lbRepeticaoCio = nullptr, *lbDadosRepCio = nullptr, *lbLactante = nullptr,
           *lbAvisoAlteracao = nullptr;
    TvdQuery qyMontas;

    // The sow is mated again while counted gestating, or after a registered return to heat.
    bool RepeticaoCio() const { return m_repeticaoCio; }
    bool PrimeiroCiclo() const { return m_ciclo == 1; }
    int CicloCobertura() const { return m_ciclo; }
    // Service rows the farm uses.
    int ServicosMostrados() const { return m_servicosMostrados; }

    void SetaInfoTabela() override;
    void CarregaParametrosValidacao() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    void seMatrizvdAfterLookup(QObject* sender) override;
    void daCoberturaExit();
    // Service k (2..6); in mode A the later ones are checked too.
    void ValidaDataCobertura(int k);
    // Entering the date of service k (2..6).
    void daCoberturaEnter(int k);
    // A boar (or semen) chosen on service row k (1..6).
    void seReprodutorvdAfterLookup(int k);
    void PesoMatrizExit();
    void EspessuraToucinhoMatrizExit();

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void criaServicos();
    void ignoraRepeticaoPropria();
    void criaCampos();
    void dispoeCampos();
    void configuraPesquisas();
    void mostraServicos(int n);
    bool saindoParaCancelar() const;
    [[noreturn]] void recusa(QWidget* foco, const QString& mensagem, const QStringList& valores = {});
    TLimitesValidacao limites(const QString& nmCampo);
    void validaPresencaReprodutor(int k);
    void validaObrigatorios();
    TmrCustomSQL::TCoberturaMatriz cobertura();
    QString codigo(TvdSearch* s, const char* campo) const;
    void limpaServico(int k, bool tudo);

    bool m_repeticaoCio = false;
    int m_ciclo = 0;
    int m_servicosMostrados = CoberturaRegras::kMaximoServicos;
    int m_alturaProjeto = 0;
    QDate m_dtEntrada, m_dtNascimento;
    int m_nuCiclosMatriz = 0;
    QString m_estadoMatriz;
    QDate m_coberturaGravada;
    bool m_salaMaternidade = false;  // the room lookup lists maternity rooms
};
