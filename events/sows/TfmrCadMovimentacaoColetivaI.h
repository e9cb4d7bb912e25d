#pragma once
// The collective piglet movement: the lactating sows of a room or of a range of lactation
// days with their litter balance; the user types each sow's new balance or the difference,
// and one confirm writes a one-sided maternity movement per changed sow (a donation with no
// receiving litter, a reception with no donor), replays each litter and logs each movement
// under its own code. Any refusal rolls the whole entry back. The typing rules are
// TGradeMovimentacaoColetiva's.
#include "data/herd/MatrizLactanteController.h"
#include "events/sows/MovimentacaoColetivaRegras.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class QTableWidget;
class TGroupBox;
class TvdDate;
class TvdMoney;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrCadMovimentacaoColetivaI : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadMovimentacaoColetivaI(QWidget* parent = nullptr);

    TGroupBox *gbFiltro = nullptr, *gbMatrizes = nullptr;
    TvdStaticText *stDataMovimentacao = nullptr, *stSala = nullptr, *stDias = nullptr, *stDiasE = nullptr, *stDiasFim = nullptr,
                  *stMatriz = nullptr, *stTotais = nullptr;
    TvdDate* daMovimentacao = nullptr;
    TvdSearch *seSalaAtual = nullptr, *seMatriz = nullptr;
    TvdMoney *moDiasLInicial = nullptr, *moDiasLFinal = nullptr;
    TvdRadioGroup* rgTipoDigitacao = nullptr;
    TvdMoney *moSaldoAnterior = nullptr, *moSaldoAtual = nullptr, *moSaldoDiferenca = nullptr;
    QTableWidget* gridMatrizes = nullptr;

    TGradeMovimentacaoColetiva Grade;

    // Grid columns.
    enum Coluna { cMatriz = 0, cDataParto, cDias, cVivos, cMortos, cJasDesmamados, cSaldo, cSaldoNovo, cDiferenca, cObs, cColunas };

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;

    void CarregaMatrizes();
    void LimpaFiltrosSalvos();
    // Reloads when a filter changed; after typing it asks first ("No" restores the filters
    // and aborts).
    void VerificaFiltro();
    void AtualizaAvisoDiferenca();
    void rgTipoDigitacaoClick();
    void seMatrizvdAfterLookup();
    void daMovimentacaoExit();
    // The value typed into the typed column of a row, as the grid's editor hands it over.
    void DigitaValor(int linha, int valor);
    // Delete on a row: 0 in the typed column.
    void ZeraLinha(int linha);

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool saindoParaCancelar() const;
    void mostraLinha(int i);
    void mostraTotais();
    QString m_diasInicial, m_diasFinal, m_sala;  // the filter of the last load
    bool m_carregando = false;
};
