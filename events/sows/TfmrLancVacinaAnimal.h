#pragma once
// A vaccine or medicine given to sows or boars of the breeding herd: the candidates are
// listed in the work table Vacinacao under this window's own in-use key, the user marks
// them in the grid or by identification, and the save writes the pharmacy's use row and one
// row per marked animal sharing the quantity (mrSQLVacinacaoAnimal.cpp).
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class TGroupBox;
class TvdBitBtn;
class TvdDate;
class TvdDBGrid;
class TvdEdit;
class TvdMoney;
class TvdPanel;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
class QLabel;

class TfmrLancVacinaAnimal : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrLancVacinaAnimal(QWidget* parent = nullptr);
    ~TfmrLancVacinaAnimal() override;

    TvdRadioGroup* raTipo = nullptr;
    TvdStaticText *stVacina, *stLancamento, *stQuantidade, *stLoteVacina, *stValidade, *stAnimal, *stInicial, *stFinal;
    TvdSearch *seVacina, *seAnimal;
    QLabel *lbUnidade, *lbMarcados, *lbDica;
    TvdDate *daLancamento, *daValidadeVacina, *dtInicial, *dtFinal;
    TvdMoney* qtVacina = nullptr;
    TvdEdit* edLoteVacina = nullptr;
    TGroupBox *gbFiltro, *gbAnimais;
    TvdBitBtn* btLocalizar = nullptr;
    TvdPanel* pnTitulo = nullptr;
    QLabel* lbTitulo = nullptr;
    TvdDBGrid* Grid1 = nullptr;
    TvdQuery qyAnimais;

    enum TTipoAnimal { Matrizes = 0, Reprodutores = 1, Nenhum = 2 };
    int TipoAnimal() const;
    QString ChaveEmUso() const { return m_emUso; }

    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    virtual void InsereMatrizesTabelaAuxiliarVacinacao();
    void InsereReprodutoresTabelaAuxiliar();
    void AbreListaAnimais(const QString& cdAnimalAtual = {});
    void AtualizaTitulos();
    void AtualizaContador();
    int ContaMarcados();

    void raTipoClick();
    void btLocalizarClick() { raTipoClick(); }
    void seVacinavdAfterLookup();
    void seAnimalvdAfterLookup();
    void daLancamentoExit(TvdDate* sender);
    void Grid1TitleClick(int coluna);
    // A click on the grid's mark column.
    void MarcaLinha(int linha);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    void posiciona();
    QString codigo(TvdSearch* s, const char* campo) const;
    QString m_emUso;
    QString m_ordem;
    QString m_tipoProduto = QStringLiteral("V");
    QString m_termoMatriz, m_termoMatrizes, m_termoMacho, m_termoMachos;
};
