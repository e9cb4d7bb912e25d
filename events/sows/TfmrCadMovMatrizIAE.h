#pragma once
// A sow's room and pen: the single form moves the sow chosen in the herd screen's location
// list; the group form moves the lactating sows of a room marked one by one. The room goes
// on the sow and on the row of the phase event that placed her (mrSQLLocalizacaoMatriz.cpp).
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class TGroupBox;
class TvdDBGrid;
class TvdEdit;
class TvdSearch;
class TvdStaticText;
class QLabel;

class TfmrCadMovMatrizIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadMovMatrizIAE(QWidget* parent = nullptr);

    TvdStaticText *stMatriz, *stSala, *stBaiaAtual, *stNovaSala, *stBaia;
    TvdSearch *seMatriz, *seSalaAtual, *seNovaSala;
    TvdEdit *edBaiaAtual, *edNovaBaia;
    TGroupBox *gbAtencao, *gbNova;

    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void seSalavdOnAfterCreateForm(QWidget* form);

protected:
    // Whether the record's sow is gestating (her mating row moves with her).
    bool MatrizGestante();
    QString CodigoPesquisa(TvdSearch* s, const char* campo) const;
};

class TfmrMovMatrizGrupoIAE : public TfmrCadMovMatrizIAE {
    Q_OBJECT
public:
    explicit TfmrMovMatrizGrupoIAE(QWidget* parent = nullptr);
    ~TfmrMovMatrizGrupoIAE() override;

    TvdDBGrid* vdDBGrid1 = nullptr;
    TvdQuery qyAux;
    QLabel *lbTotalDisponivel, *lbMarcadas;

    void LimpaCampos() override {}
    void PreencheCampos() override {}
    // Moves rows of other tables: no key of its own to draw nor to log.
    QString ProximoCodigo() override { return {}; }
    void GravaDados() override;
    void PreparaTela() override;

    // Empties the work table and lists the lactating sows of the current room and pen.
    void Reabre();
    void seSalaAtualvdAfterLookup();
    void seMatrizvdAfterLookup();

protected:
    void FormCreate() override;

private:
    void abreGrade(const QString& cdMatrizAtual = {});
    QString m_tabela;
};
