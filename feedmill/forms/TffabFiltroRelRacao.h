#pragma once
// The list reports of the mill screen: "ffabFiltroRelRacao" prints each list (ingredients,
// nuclei, rations, formulas, purchases, sales, production, consumption) through its template,
// chosen by the list id and the options; "ffabFiltroRelData" is the variant with a period only.
// The mill screen hands the list id ("vdItemIDRelatorio"), its period ("dtInicial", "dtFinal"),
// the product kind ("vdFlagTabela") and its filter ("cdProduto", "cdEntidade", "flAtivo").
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <QDate>

class QGroupBox;
class TRelatorio;
class TfrmFiltrosRel;
class TvdBitBtn;
class TvdDate;
class TvdLabel;
class TvdQuery;
class TvdStaticText;

class TffabFiltroRelBasicos : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TffabFiltroRelBasicos(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QString TituloRelatorio, TextoPeriodo;
    bool MostraPeriodoRel = true;
    int IdRelatorio() const { return m_id; }
    virtual void SetIdRelatorio(int id) { m_id = id; }
    void SetModelo(const QString& modelo) { SetArquivoRelatorio(modelo); }

    // The entity caption of the template (empty: the template's own).
    virtual QString TextoEntidade() const { return {}; }
    virtual void ConfiguraTela() {}
    // Binds the loaded template before it prints.
    virtual void AntesDeImprimir(TRelatorio& relatorio);
    // Prints the open query with the chosen template.
    void ImprimeConsulta(TvdQuery& consulta);

protected:
    int m_id = 0;
    bool m_configurada = false;
    void showEvent(QShowEvent* e) override;
};

class TffabFiltroRelLancamentos : public TffabFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TffabFiltroRelLancamentos(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* daInicial = nullptr;
    TvdLabel* lbAte = nullptr;
    TvdDate* daFinal = nullptr;
    TfrmFiltrosRel* frmFiltrosRel = nullptr;
    QWidget* pnTitulo = nullptr;
    TvdRadioGroup* rgTipoRel = nullptr;
    TvdBitBtn* btLimparFiltro = nullptr;
    // The frame's product and group key fields ("cdIngrediente", "cdNucleo", "cdRacao"; "cdGrupoIngrediente", "cdGrupoRacao").
    QString CampoProduto = QStringLiteral("cdRacao"), CampoGrupo = QStringLiteral("cdGrupoRacao");

    void SetIdRelatorio(int id) override;
    void ConfiguraTela() override;
    virtual void PosicionaControles();
    void rgTipoRelClick();
    void LimpaFiltro();
    void ExecutaRelatorio() override;
    // The dialog's height follows the frame's.
    void frmFiltroRelResize();

protected:
    // What ExecutaRelatorio read: the period and the frame.
    QDate m_inicio, m_fim;
    QString m_produto, m_entidade, m_grupo, m_ativo;
    bool m_tipoSemClique = false;
};

class TffabFiltroRelRacao : public TffabFiltroRelLancamentos {
    Q_OBJECT
public:
    explicit TffabFiltroRelRacao(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdRadioGroup* rgSituacao = nullptr;

    void ConfiguraTela() override;
    void PosicionaControles() override;
    void ExecutaRelatorio() override;
    QString TextoEntidade() const override;
    void AntesDeImprimir(TRelatorio& relatorio) override;
};

class TffabFiltroRelData : public TffabFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TffabFiltroRelData(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    QGroupBox* gbData = nullptr;
    TvdDate* daInicial = nullptr;
    TvdDate* daFinal = nullptr;
};
