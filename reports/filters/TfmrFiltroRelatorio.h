#pragma once
// The listing of the herd management hub's event grids: for the hub's tree item, a period, up
// to three lookups, an animal option, the sale types and the ordering; prints the item's
// listing on its template. What it decides without a window is in ListagemManejo.
#include "reports/filters/ListagemManejo.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <QPointer>

class QAction;
class QMenu;
class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdQuery;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
class TRelatorio;

// A template's date in the current calendar mode: "-" and "." read as "/", an empty text kept;
// an unreadable date is shown and raised.
QString FormataDataCalendario(const QString& texto);

class TfmrFiltroRelatorio : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
    // Set by the hub after it creates the dialog.
    Q_PROPERTY(int vdItemID MEMBER ItemID)
    Q_PROPERTY(QString Titulo MEMBER Titulo)
    Q_PROPERTY(QString Fase MEMBER Fase)
    Q_PROPERTY(QString CaptionData READ CaptionData WRITE SetCaptionData)
public:
    explicit TfmrFiltroRelatorio(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfmrFiltroRelatorio() override;

    TGroupBox* gbDados = nullptr;
    TvdStaticText* stData = nullptr;
    TvdDate* daInicial = nullptr;
    TvdDate* daFinal = nullptr;
    TvdStaticText* stConsulta[3] = {};
    TvdSearch* seConsulta[3] = {};
    TvdRadioGroup* rgOpcao = nullptr;
    TGroupBox* gbTipoVenda = nullptr;
    TvdCheckBox* cbNormal = nullptr;
    TvdCheckBox* cbDesclassificado = nullptr;
    TvdCheckBox* cbAutoConsumo = nullptr;
    TvdCheckBox* cbDoacao = nullptr;
    TvdRadioGroup* rgOrdenar = nullptr;
    TvdBitBtn* btLimpar = nullptr;
    TvdStaticText* stLimpar = nullptr;
    QMenu* pmCalendario = nullptr;
    QAction* calGregoriano = nullptr;
    QAction* calCorrido = nullptr;

    // Fields of the dialog.
    TTipoListagemManejo TipoRelatorio = TTipoListagemManejo::Nenhuma;
    QString ArquivoRelatorio;
    QPointer<TvdCheckBox> CheckBoxExtra;
    int ItemID = 0;
    QString Titulo;
    QString Fase = QStringLiteral("0");
    QString SituacoesLote;

    QString CaptionData() const;
    void SetCaptionData(const QString& c);

    virtual void PosicionaComponentes();
    virtual void ConfiguraFiltros();
    virtual void MontaRelatorio(TvdQuery& query);
    virtual void MontaRelatorioMorteMaternidade(TvdQuery& query);
    void MontaRelatorioMaesDeLeite(TvdQuery& query, const QString& cdMatriz);
    void MontaRelatorioMovMaternidade(TvdQuery& query, const QString& cdDoadora, const QString& cdReceptora);
    void ExecutaRelatorio() override;

    void btLimparClick();
    void rgOpcaoClick();
    void calGregorianoClick();
    void calCorridoClick();

    // Template callbacks.
    QString eventoGetTituloRelatorio() const { return Titulo; }
    QString eventoGetSubTituloRelatorio() const;
    QString eventoGetPeriodoRelatorio() const;
    QString eventoGetNomeIdentificacaoPrincipal() const;
    QString eventoGetNomeReprodutor() const;
    QString eventoGetTextIdentificacao() const;

    // What the last print passed (tests read it).
    struct TUltimaConsulta {
        QString fase, tiposVenda, ordem, modelo;
        int ordemIndice = -1;
        int tipoOuFase = -1;
    };
    const TUltimaConsulta& UltimaConsulta() const { return m_ultima; }
    TNomesListagem Nomes() const;
    // Binds the callbacks the listing templates name.
    void LigaEventos(TRelatorio& r) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ConfiguraPesquisa(int indice, const TPesquisaConfigurada& p);
    QString Codigo(TPesquisaListagem tipo, int ocorrencia = 0) const;
    QDate Inicio() const;
    QDate Fim() const;

    TConfigListagemManejo m_config;
    TPesquisaListagem m_tipos[3] = {};
    TUltimaConsulta m_ultima;
    bool m_configurado = false;
};
