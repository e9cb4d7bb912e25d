#pragma once
// The grid filters of the mill screen's lists: the saved period of the user's efabFiltroBasico
// row of the farm, and (TffabFiltroMovLancamentos) the product, entity, group and active box of
// the filter frame. The mill screen opens "ffabFiltroMovRacao" with the list id ("vdItemID") and
// the product kind ("vdTipoProduto": "I", "N", "R" or "A") and reads the row again after an OK.
#include "ui/forms/TfvdFiltroBaseData.h"

class TfrmFiltrosRel;

class TffabFiltroBaseData : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TffabFiltroBaseData(QWidget* parent = nullptr);

    int IdRelatorio() const { return m_id; }
    virtual void SetIdRelatorio(int id) { m_id = id; }

    virtual void PreencheFiltros() {}
    virtual void GravaFiltro() = 0;
    virtual void ConfiguraTipo() = 0;
    void ValidaFiltro() override;
    void DefineTabelaFiltro() override;
    void CarregaFiltro() override;
    void GravaFiltroComplementar() override { GravaFiltro(); }
    // The saved period back on the controls, then the frame.
    void CarregaPeriodo();
    virtual void AjustaTelaRelatorio() {}

protected:
    void FormShow() override;
    int m_id = 0;
};

class TffabFiltroMovLancamentos : public TffabFiltroBaseData {
    Q_OBJECT
public:
    explicit TffabFiltroMovLancamentos(QWidget* parent = nullptr);

    TfrmFiltrosRel* frmFiltrosRel = nullptr;
    // The columns of the kind: product (also the lookup's key), active flag and group.
    QString CampoProduto, CampoAtivo, CampoGrupo;

    void SetIdRelatorio(int id) override;
    void AjustaTelaRelatorio() override;
    void PreencheFiltros() override;
    void GravaFiltro() override;
    void LimpaCampos() override;
    void ConfiguraTipo() override {}
};

class TffabFiltroMovRacao : public TffabFiltroMovLancamentos {
    Q_OBJECT
public:
    explicit TffabFiltroMovRacao(QWidget* parent = nullptr);
    // "I", "N", "R" or "A".
    QChar Tipo = QLatin1Char('R');
    void ConfiguraTipo() override;
};
