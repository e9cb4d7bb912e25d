#pragma once
// The classification of a lot in one phase (the hub gives the phase), with a collapsible panel
// for the lot's figures in that phase; the panel's state is kept in Sistema.ini.
#include "events/sows/ClassificacaoLote.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class TvdBitBtn;
class TvdLabel;
class TvdPanel;
class TvdSearch;
class TvdStaticText;

class TfmrClassificacaoLoteIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrClassificacaoLoteIAE(QWidget* parent = nullptr);

    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;
    TvdStaticText* stClassificacao = nullptr;
    TvdSearch* seClassificacao = nullptr;
    TvdBitBtn* btInfo = nullptr;
    TvdPanel* pnInfoLote = nullptr;
    TvdLabel* lbTituloInfo = nullptr;

    TChavesClassificacao RetornaChaves();
    // The panel for a lot and the phase ("-9999": an empty panel).
    void CarregaInfoLote(const QString& cdLote, const QString& fase);
    QString LoteMostrado() const { return m_loteMostrado; }
    void btInfoClick();
    // A typed name the lookup did not find: the lot's own refusal when the farm has it.
    void seLotevdOnLookupError(bool& mostraMensagem);
    void seLotevdAfterLookup();

    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    void colapsa();
    void expande();
    QString m_loteMostrado;
    int m_larguraCheia = 0;
};
